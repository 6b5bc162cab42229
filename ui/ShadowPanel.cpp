/*
 * Paints a rectangular face and, beside it, a shadow that fades into the background. The two
 * offsets drive the layout: FaceRect shrinks the widget by them, Realign turns the result into
 * contents margins for the children, and paintEvent moves the same face by the offsets to get the
 * shadow. Face and shadow together therefore fill the widget's extent. Colour and shade changes
 * only repaint, while offset and size changes must also go through Realign.
 */
#include "ui/ShadowPanel.h"

#include <algorithm>
#include <cstdlib>

#include <QPaintEvent>
#include <QPainter>
#include <QResizeEvent>

#include "platform/gui/Canvas.h"
#include "ui/ColorBlend.h"

namespace qm {

TShadowPanel::TShadowPanel(QWidget* parent) : QWidget(parent) {
  setAttribute(Qt::WA_OpaquePaintEvent);
  resize(185, 41);
  Realign();
}

void TShadowPanel::SetColor(TColor color) {
  if (color == color_) return;
  color_ = color;
  update();
}

void TShadowPanel::SetBackColor(TColor color) {
  if (color == backColor_) return;
  backColor_ = color;
  update();
}

void TShadowPanel::SetShadowColor(TColor color) {
  if (color == shadowColor_) return;
  shadowColor_ = color;
  update();
}

void TShadowPanel::SetHorzOffset(int32_t offset) {
  if (offset == horzOffset_) return;
  horzOffset_ = offset;
  Realign();
}

void TShadowPanel::SetVertOffset(int32_t offset) {
  if (offset == vertOffset_) return;
  vertOffset_ = offset;
  Realign();
}

void TShadowPanel::SetShade(int32_t shade) {
  // paintEvent divides by the shade, so it must not fall below 1.
  shade = std::max(shade, 1);
  if (shade == shade_) return;
  shade_ = shade;
  update();
}

// QRect edges are inclusive. At 185 x 41 with both offsets 8, the right edge goes from 184 to 176
// and the bottom from 40 to 32, a face of 177 x 33. A negative offset is subtracted from the left
// or top edge, which moves that edge inward.
QRect TShadowPanel::FaceRect() const {
  QRect face = rect();
  if (horzOffset_ > 0) face.setRight(face.right() - horzOffset_);
  if (horzOffset_ < 0) face.setLeft(face.left() - horzOffset_);
  if (vertOffset_ > 0) face.setBottom(face.bottom() - vertOffset_);
  if (vertOffset_ < 0) face.setTop(face.top() - vertOffset_);
  return face;
}

void TShadowPanel::Realign() {
  // The children's area is the face.
  const QRect face = FaceRect();
  // The - 1 matches the inclusive edges: 185 - 1 - 176 gives a right margin of 8.
  setContentsMargins(face.left(), face.top(), width() - 1 - face.right(), height() - 1 - face.bottom());
  update();
}

void TShadowPanel::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  Realign();
}

void TShadowPanel::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  TCanvas canvas(painter);
  const QRect whole = rect();
  // Without an offset the face covers the whole widget and hides any shadow.
  if (horzOffset_ == 0 && vertOffset_ == 0) {
    canvas.FillRect(whole, color_);
    return;
  }
  const QRect face = FaceRect();
  const QRect shadow = face.translated(horzOffset_, vertOffset_);
  const TColor back = ResolvedColor(backColor_);
  const TColor dark = ResolvedColor(shadowColor_);
  // The face is cut out of the clip, so the rings and the shadow's fill cannot paint over it.
  canvas.SetClipRegion(QRegion(whole) - face);
  // Rings from nearly the background outside to the shadow's colour inside.
  QRect ring = shadow;
  // With a shade of 5 the outermost ring takes 1/5 of the shadow colour and 4/5 of the background,
  // and the innermost, at i = 0, the pure shadow colour. A small shadow may run out of room first,
  // which the isEmpty test catches.
  for (int32_t i = shade_ - 1; i >= 0 && !ring.isEmpty(); --i) {
    TColor mixed = 0;
    for (int shift : {0, 8, 16})
      mixed |= ((ColorChannel(dark, shift) * static_cast<uint32_t>(shade_ - i) +
                 ColorChannel(back, shift) * static_cast<uint32_t>(i)) /
                static_cast<uint32_t>(shade_))
               << shift;
    canvas.FrameRect(ring, mixed);
    ring.adjust(1, 1, -1, -1);
  }
  if (!ring.isEmpty()) canvas.FillRect(ring, dark);
  // What remains is the area outside both rectangles, such as the two corners the shifted shadow
  // leaves open. The clip has to be cleared afterwards, or the face would not be painted.
  canvas.SetClipRegion(QRegion(whole) - face - shadow);
  canvas.FillRect(whole, backColor_);
  canvas.ClearClip();
  canvas.FillRect(face, color_);
}

}  // namespace qm
