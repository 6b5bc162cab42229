// A place to draw: 3-D edges and gradient fills.
#include "platform/gui/Canvas.h"

#include <QPainter>

#include "platform/gui/CanvasPaint.h"

namespace qm {

namespace {

struct TEdgeColors {
  TColor topLeft;
  TColor bottomRight;
};

// The colours of one layer of an edge, outer or inner, raised or sunken.
bool LayerColors(uint32_t edge, bool outer, uint32_t flags, TEdgeColors& out) {
  const uint32_t raised = outer ? BDR_RAISEDOUTER : BDR_RAISEDINNER;
  const uint32_t sunken = outer ? BDR_SUNKENOUTER : BDR_SUNKENINNER;
  if (!(edge & (raised | sunken))) return false;
  if (flags & BF_MONO) {
    const TColor c = outer ? clWindowFrame : clWindow;
    out = {c, c};
  } else if (flags & BF_FLAT) {
    const TColor c = outer ? clBtnShadow : clBtnFace;
    out = {c, c};
  } else if (edge & raised) {
    out = outer ? TEdgeColors{cl3DLight, cl3DDkShadow} : TEdgeColors{clBtnHighlight, clBtnShadow};
  } else {
    out = outer ? TEdgeColors{clBtnShadow, clBtnHighlight} : TEdgeColors{cl3DDkShadow, cl3DLight};
  }
  return true;
}

}  // namespace

QRect TCanvas::DrawEdge(const QRect& rect, uint32_t edge, uint32_t flags) {
  QRect inner = rect;
  for (bool outer : {true, false}) {
    TEdgeColors colors;
    if (!LayerColors(edge, outer, flags, colors)) continue;
    if (inner.isEmpty()) break;
    const int l = inner.left(), t = inner.top(), w = inner.width(), h = inner.height();
    // Top-left lines stop one short of the far corner, which the bottom-right lines own.
    if (flags & BF_TOP) FillRect(QRect(l, t, w - 1, 1), colors.topLeft);
    if (flags & BF_LEFT) FillRect(QRect(l, t, 1, h - 1), colors.topLeft);
    if (flags & BF_BOTTOM) FillRect(QRect(l, t + h - 1, w, 1), colors.bottomRight);
    if (flags & BF_RIGHT) FillRect(QRect(l + w - 1, t, 1, h), colors.bottomRight);
    inner.adjust(flags & BF_LEFT ? 1 : 0, flags & BF_TOP ? 1 : 0, flags & BF_RIGHT ? -1 : 0,
                 flags & BF_BOTTOM ? -1 : 0);
  }
  if (flags & BF_MIDDLE) FillRect(inner, flags & BF_MONO ? clWindow : clBtnFace);
  return flags & BF_ADJUST ? inner : rect;
}

void TCanvas::GradientFill(const QRect& rect, TColor from, TColor to, bool vertical) {
  if (rect.isEmpty()) return;
  const QColor a = ToQColor(from), b = ToQColor(to);
  const int steps = vertical ? rect.height() : rect.width();
  TCanvasPaint paint(*this, TRop2::CopyPen);
  // One band per pixel, so that the first and the last band carry the two colours exactly.
  for (int i = 0; i < steps; ++i) {
    auto mix = [&](int p, int q) { return steps > 1 ? p + (q - p) * i / (steps - 1) : p; };
    const QColor c(mix(a.red(), b.red()), mix(a.green(), b.green()), mix(a.blue(), b.blue()));
    if (vertical)
      paint->fillRect(QRect(rect.left(), rect.top() + i, rect.width(), 1), c);
    else
      paint->fillRect(QRect(rect.left() + i, rect.top(), 1, rect.height()), c);
  }
}

}  // namespace qm
