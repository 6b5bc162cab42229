// How the tab strip paints itself into its image: the band behind the tabs, the page edge, each
// tab as a raised frame with chamfered outer corners, its image and caption, the focus frame,
// and the inverted drop mark. The light falls from the top left.
#include <QIcon>
#include <QPainter>

#include <algorithm>
#include <initializer_list>
#include <vector>

#include "platform/gui/Canvas.h"
#include "platform/gui/ImageList.h"
#include "ui/FakeTab.h"

namespace qm {

namespace {

// A rectangle by its four edges, right and bottom exclusive, as the drawing rules count.
struct TEdges {
  // With R and B exclusive, {0, 0, 10, 5} covers columns 0 to 9 and rows 0 to 4.
  int L = 0, T = 0, R = 0, B = 0;
  QRect Rect() const { return QRect(L, T, R - L, B - T); }
};

// The kinds of tab frame: the selected tab's neighbours leave out the edge it covers.
constexpr int kPlain = 0;
constexpr int kBeforeSelected = 1;
constexpr int kAfterSelected = 2;
constexpr int kSelected = 3;

void Line(TCanvas& canvas, TColor color, std::initializer_list<QPoint> points) {
  canvas.SetPen(color);
  canvas.Polyline(std::vector<QPoint>(points));
}

std::u16string_view Utf16(const QString& text) {
  // The view borrows the string's buffer, so the string must outlive it unchanged. PaintContents
  // keeps its caption in a local for that reason.
  return {reinterpret_cast<const char16_t*>(text.utf16()), static_cast<size_t>(text.size())};
}

}  // namespace

const QImage& TCustomFakeTab::PaintedImage() {
  // The image is a cache: a paint event that finds it clean and of the right size just copies it
  // to the widget.
  if (dirty_ || image_.size() != size()) Paint();
  return image_;
}

void TCustomFakeTab::paintEvent(QPaintEvent*) {
  const QImage& image = PaintedImage();
  QPainter painter(this);
  painter.drawImage(0, 0, image);
}

void TCustomFakeTab::Paint() {
  // Cleared before the painting, so that a dirty_ set by an owner's handler meanwhile survives and
  // brings another paint.
  dirty_ = false;
  if (image_.size() != size()) {
    image_ = QImage(size(), QImage::Format_RGB32);
    // Out of memory leaves nothing to draw into; the next paint tries again.
    if (image_.isNull()) {
      dirty_ = true;
      return;
    }
  }
  // A widget of 0 by 0 matches the size of a null image, skips the allocation above and stops
  // here.
  if (image_.isNull()) return;
  TCanvas canvas(image_);
  PaintBand(canvas);
  PaintTabs(canvas);
  // The mark goes on last, over the finished tabs. From here on dropIndex_ >= 0 means that the
  // image contains the mark, which ShowDropMark relies on.
  if (dropIndex_ >= 0) InvertDropMark();
}

// Covers every row or column of the image, since a new QImage starts with undefined pixels. For
// tabs on top with d = 20, rows 0 to 17 are the band, 18 and 19 the page edge, and the page starts
// at 20.
void TCustomFakeTab::PaintBand(TCanvas& canvas) const {
  const int w = width(), h = height(), d = stripDepth_;
  switch (tabPosition_) {
    case TTabPosition::Top:
      canvas.FillRect(TEdges{0, 0, w, d - 2}.Rect(), color_);
      Line(canvas, highLightColor_, {{0, d - 2}, {w, d - 2}});
      Line(canvas, lightColor_, {{0, d - 1}, {w, d - 1}});
      canvas.FillRect(TEdges{0, d, w, h}.Rect(), tabColor_);
      break;
    case TTabPosition::Bottom:
      canvas.FillRect(TEdges{0, h - d + 2, w, h}.Rect(), color_);
      // On this side the page edge faces away from the light, so its two lines are dark. With h =
      // 100 and d = 20 they are rows 81 and 80, and the band is rows 82 to 99.
      Line(canvas, darkShadowColor_, {{0, h - d + 1}, {w, h - d + 1}});
      Line(canvas, shadowColor_, {{0, h - d}, {w, h - d}});
      canvas.FillRect(TEdges{0, 0, w, h - d}.Rect(), tabColor_);
      break;
    case TTabPosition::Left:
      canvas.FillRect(TEdges{0, 0, d - 2, h}.Rect(), color_);
      Line(canvas, highLightColor_, {{d - 2, 0}, {d - 2, h}});
      Line(canvas, lightColor_, {{d - 1, 0}, {d - 1, h}});
      canvas.FillRect(TEdges{d, 0, w, h}.Rect(), tabColor_);
      break;
    case TTabPosition::Right:
      canvas.FillRect(TEdges{w - d + 2, 0, w, h}.Rect(), color_);
      Line(canvas, darkShadowColor_, {{w - d + 1, 0}, {w - d + 1, h}});
      Line(canvas, shadowColor_, {{w - d, 0}, {w - d, h}});
      canvas.FillRect(TEdges{0, 0, w - d, h}.Rect(), tabColor_);
      break;
  }
}

void TCustomFakeTab::PaintTabs(TCanvas& canvas) {
  if (tabCount_ == 0) return;
  const int w = width(), h = height(), d = stripDepth_;
  // The tab before the first one shown shows its last 2 pixels in the lead.
  const int first = scrollTabIndex_ > 0 ? std::min(scrollTabIndex_, tabCount_) - 1 : 0;
  // The width cancels out when the loop adds it back, so the partly hidden tab ends at kTabFrame -
  // kLead however wide it is. The std::min above keeps first within tabWidths_: with 5 tabs and a
  // scroll index of 7 it is 4.
  int along = scrollTabIndex_ > 0 ? -(tabWidths_[static_cast<size_t>(first)] + kLead) : kLead;
  const int end = LengthAlong();
  for (int i = first; i < tabCount_ && along < end; ++i) {
    const int from = along;
    along += tabWidths_[static_cast<size_t>(i)] + kTabFrame;
    // Each tab first gets the full depth of the strip, page edge included; selected and other tabs
    // are then trimmed differently.
    TEdges r;
    switch (tabPosition_) {
      case TTabPosition::Top: r = {from, 0, along, d}; break;
      case TTabPosition::Bottom: r = {from, h - d, along, h}; break;
      case TTabPosition::Left: r = {0, from, d, along}; break;
      case TTabPosition::Right: r = {w - d, from, w, along}; break;
    }
    const bool vertical = Vertical();
    if (i == tabIndex_) {
      // The selected tab stands 2 pixels longer at each end, over its neighbours' edges.
      TEdges wide = r;
      if (vertical) {
        wide.T -= 2;
        wide.B += 2;
      } else {
        wide.L -= 2;
        wide.R += 2;
      }
      // The frame keeps the full depth, so its fill covers the page edge and the selected tab runs
      // into the page. Only r, which places the contents, is trimmed below.
      PaintFrame(canvas, kSelected, wide.Rect());
      switch (tabPosition_) {
        case TTabPosition::Top: r.B -= 4; break;
        case TTabPosition::Bottom: r.T += 4; break;
        case TTabPosition::Left: r.R -= 4; break;
        case TTabPosition::Right: r.L += 4; break;
      }
    } else {
      // Other tabs lose 2 pixels on the outer side, which makes them lower than the selected one,
      // and 2 on the page side, which leaves the page edge visible.
      if (vertical) {
        r.L += 2;
        r.R -= 2;
      } else {
        r.T += 2;
        r.B -= 2;
      }
      // Tabs are painted in order: the selected tab covers the edge of the one before it, but the
      // one after it is painted on top and must leave that edge out itself. Without the test for
      // tabIndex_ >= 0, a strip with no selection (-1) would treat tab 0 as the one after it.
      const int kind = tabIndex_ >= 0 && i + 1 == tabIndex_   ? kBeforeSelected
                       : tabIndex_ >= 0 && i - 1 == tabIndex_ ? kAfterSelected
                                                              : kPlain;
      PaintFrame(canvas, kind, r.Rect());
    }
    // Steps inside the 2-pixel frame, which is open towards the page. For top tabs with d = 20,
    // the selected tab's contents get rows 2 to 15 and the others' rows 4 to 17: the same height,
    // 2 pixels further out.
    switch (tabPosition_) {
      case TTabPosition::Top: r = {r.L + 2, r.T + 2, r.R - 2, r.B}; break;
      case TTabPosition::Bottom: r = {r.L + 2, r.T, r.R - 2, r.B - 2}; break;
      case TTabPosition::Left: r = {r.L + 2, r.T + 2, r.R, r.B - 2}; break;
      case TTabPosition::Right: r = {r.L, r.T + 2, r.R - 2, r.B - 2}; break;
    }
    PaintContents(canvas, i, r.Rect());
  }
}

void TCustomFakeTab::PaintFrame(TCanvas& canvas, int kind, const QRect& rect) const {
  // QRect::right() and bottom() name the last pixel inside, so the exclusive edges are worked out
  // from the size.
  const int L = rect.left(), T = rect.top(), R = rect.left() + rect.width(), B = rect.top() + rect.height();
  const TColor hl = highLightColor_, li = lightColor_, dk = darkShadowColor_, sh = shadowColor_;
  switch (tabPosition_) {
    case TTabPosition::Top: {
      // Each lit side is an outer highlight line and an inner light one; the step from {L, T + 2}
      // to {L + 2, T} cuts the corner. The top belongs to this part, so the tab after the selected
      // one, which must not have the left side, draws its top separately.
      auto leftPart = [&] {
        Line(canvas, hl, {{L, B - 1}, {L, T + 2}, {L + 2, T}, {R - 2, T}});
        Line(canvas, li, {{L + 1, B - 1}, {L + 1, T + 2}, {L + 2, T + 1}, {R - 2, T + 1}});
      };
      auto rightPart = [&] {
        Line(canvas, dk, {{R - 2, T + 1}, {R - 1, T + 2}, {R - 1, B}});
        Line(canvas, sh, {{R - 2, T + 2}, {R - 2, B}});
      };
      switch (kind) {
        case kPlain: leftPart(); rightPart(); break;
        case kBeforeSelected: leftPart(); break;
        case kAfterSelected:
          Line(canvas, hl, {{L + 2, T}, {R - 2, T}});
          Line(canvas, li, {{L + 2, T + 1}, {R - 2, T + 1}});
          rightPart();
          break;
        default:
          // The sides end 1 or 2 pixels sooner than a plain tab's, since here B lies beyond the
          // page edge, and the sides have to meet that edge instead of crossing it.
          Line(canvas, hl, {{L, B - 2}, {L, T + 2}, {L + 2, T}, {R - 2, T}});
          Line(canvas, li, {{L + 1, B - 2}, {L + 1, T + 2}, {L + 2, T + 1}, {R - 2, T + 1}});
          Line(canvas, dk, {{R - 2, T + 1}, {R - 1, T + 2}, {R - 1, B - 2}});
          Line(canvas, sh, {{R - 2, T + 2}, {R - 2, B - 1}});
          break;
      }
      // The fill runs to B without a border, so on the selected tab it wipes out the page edge
      // between the two sides.
      canvas.FillRect(TEdges{L + 2, T + 2, R - 2, B}.Rect(), tabColor_);
      break;
    }
    case TTabPosition::Bottom: {
      auto firstPart = [&] {
        Line(canvas, hl, {{L, T}, {L, B - 3}, {L + 2, B - 1}});
        Line(canvas, li, {{L + 1, T}, {L + 1, B - 2}});
      };
      // The bottom is turned away from the light and so is drawn together with the right side.
      auto secondPart = [&] {
        Line(canvas, dk, {{R - 1, T}, {R - 1, B - 3}, {R - 3, B - 1}, {L + 1, B - 1}});
        Line(canvas, sh, {{R - 2, T}, {R - 2, B - 3}, {R - 3, B - 2}, {L + 1, B - 2}});
      };
      switch (kind) {
        case kPlain: firstPart(); secondPart(); break;
        case kBeforeSelected:
          firstPart();
          // secondPart would bring the right side as well, which the selected tab covers, so just
          // the bottom lines are drawn.
          Line(canvas, dk, {{L + 2, B - 1}, {R - 2, B - 1}});
          Line(canvas, sh, {{L + 2, B - 2}, {R - 2, B - 2}});
          break;
        case kAfterSelected: secondPart(); break;
        default:
          Line(canvas, hl, {{L, T + 2}, {L, B - 3}, {L + 2, B - 1}});
          Line(canvas, li, {{L + 1, T + 1}, {L + 1, B - 2}});
          Line(canvas, dk, {{R - 1, T + 2}, {R - 1, B - 3}, {R - 3, B - 1}, {L + 1, B - 1}});
          Line(canvas, sh, {{R - 2, T + 1}, {R - 2, B - 3}, {R - 3, B - 2}, {L + 1, B - 2}});
          break;
      }
      canvas.FillRect(TEdges{L + 2, T, R - 2, B - 2}.Rect(), tabColor_);
      break;
    }
    case TTabPosition::Left: {
      auto firstPart = [&] {
        Line(canvas, hl, {{R - 1, T}, {L + 2, T}, {L, T + 2}, {L, B - 2}});
        Line(canvas, li, {{R - 1, T + 1}, {L + 2, T + 1}, {L + 1, T + 2}, {L + 1, B - 2}});
      };
      auto secondPart = [&] {
        Line(canvas, dk, {{R - 1, B - 1}, {L + 2, B - 1}, {L, B - 3}});
        Line(canvas, sh, {{R - 1, B - 2}, {L + 1, B - 2}});
      };
      switch (kind) {
        case kPlain: firstPart(); secondPart(); break;
        case kBeforeSelected: firstPart(); break;
        case kAfterSelected:
          // firstPart would also draw the top side, where the selected tab lies, so the outer left
          // lines are drawn alone.
          Line(canvas, hl, {{L, T + 2}, {L, B - 2}});
          Line(canvas, li, {{L + 1, T + 2}, {L + 1, B - 2}});
          secondPart();
          break;
        default:
          Line(canvas, hl, {{R - 3, T}, {L + 2, T}, {L, T + 2}, {L, B - 2}});
          Line(canvas, li, {{R - 2, T + 1}, {L + 2, T + 1}, {L + 1, T + 2}, {L + 1, B - 2}});
          Line(canvas, dk, {{R - 3, B - 1}, {L + 2, B - 1}, {L, B - 3}});
          Line(canvas, sh, {{R - 2, B - 2}, {L + 1, B - 2}});
          break;
      }
      canvas.FillRect(TEdges{L + 2, T + 2, R, B - 2}.Rect(), tabColor_);
      break;
    }
    case TTabPosition::Right: {
      auto firstPart = [&] {
        Line(canvas, hl, {{L, T}, {R - 3, T}, {R - 1, T + 2}});
        Line(canvas, li, {{L, T + 1}, {R - 2, T + 1}});
      };
      auto secondPart = [&] {
        Line(canvas, dk, {{L, B - 1}, {R - 3, B - 1}, {R - 1, B - 3}, {R - 1, T + 1}});
        Line(canvas, sh, {{L, B - 2}, {R - 3, B - 2}, {R - 2, B - 3}, {R - 2, T + 1}});
      };
      switch (kind) {
        case kPlain: firstPart(); secondPart(); break;
        case kBeforeSelected:
          firstPart();
          // As with bottom tabs, the outer side belongs to secondPart; it is drawn alone to leave
          // out the lower side, which the selected tab covers.
          Line(canvas, dk, {{R - 1, T + 2}, {R - 1, B - 2}});
          Line(canvas, sh, {{R - 2, T + 2}, {R - 2, B - 2}});
          break;
        case kAfterSelected: secondPart(); break;
        default:
          Line(canvas, hl, {{L + 2, T}, {R - 3, T}, {R - 1, T + 2}});
          Line(canvas, li, {{L + 1, T + 1}, {R - 2, T + 1}});
          Line(canvas, dk, {{L + 2, B - 1}, {R - 3, B - 1}, {R - 1, B - 3}, {R - 1, T + 1}});
          Line(canvas, sh, {{L + 1, B - 2}, {R - 3, B - 2}, {R - 2, B - 3}, {R - 2, T + 1}});
          break;
      }
      canvas.FillRect(TEdges{L, T + 2, R - 2, B - 2}.Rect(), tabColor_);
      break;
    }
  }
}

void TCustomFakeTab::PaintContents(TCanvas& canvas, int index, QRect rect) {
  // An owner that draws the tabs gets the area inside the finished frame and draws everything in
  // it: image, caption and focus frame are all skipped.
  if (ownerDraw_) {
    DoDrawTab(canvas, index, rect, index == tabIndex_);
    return;
  }
  // Kept untouched for the focus frame, while r shrinks by the margins and the image.
  const TEdges whole{rect.left(), rect.top(), rect.left() + rect.width(), rect.top() + rect.height()};
  TEdges r = whole;
  const bool vertical = Vertical();
  if (vertical)
    r = {r.L + margin_, r.T + margin_ + 1, r.R - margin_, r.B - margin_ - 1};
  else
    r = {r.L + margin_ + 1, r.T + margin_, r.R - margin_ - 1, r.B - margin_};

  if (images_) {
    const int iw = images_->Width(), ih = images_->Height();
    const QIcon icon = images_->Icon(GetImageIndex(index));
    int x = 0, y = 0;
    // The image takes the end where the caption begins: the left of a horizontal tab, the bottom
    // of a left one, the top of a right one. With r.L = 10, an image 16 wide and a spacing of 4,
    // the caption starts at 30.
    if (!vertical) {
      x = r.L;
      y = (r.T + r.B - ih) / 2;
      r.L += iw + spacing_;
    } else if (tabPosition_ == TTabPosition::Left) {
      x = (r.L + r.R - iw) / 2;
      y = r.B - ih;
      r.B -= ih + spacing_;
    } else {
      x = (r.L + r.R - iw) / 2;
      y = r.T;
      r.T += ih + spacing_;
    }
    // A missing icon skips just the drawing. Its room is already taken from r, so captions line up
    // with those of tabs that have one.
    if (!icon.isNull() && iw > 0 && ih > 0)
      canvas.DrawImage(x, y, icon.pixmap(QSize(iw, ih), 1.0).toImage());
  }

  const std::string caption = GetTabCaption(index);
  if (!caption.empty()) {
    const QString text = QString::fromUtf8(caption.data(), static_cast<qsizetype>(caption.size()));
    // UpdateHot leaves hotIndex_ alone while tracking is off or the pointer is outside, so both
    // flags are tested again here.
    const bool hot = hotTrack_ && mouseInside_ && index == hotIndex_;
    canvas.SetBkMode(TBkMode::Transparent);
    canvas.SetTextColor(hot ? hotTrackColor_ : fontColor_);
    if (!vertical) {
      canvas.SetFont(font());
      const int textHeight = canvas.GetTextMetrics().Height;
      // Clipped to r, so that a caption too long for its tab does not run over the frame.
      canvas.TextOut(r.L, (r.T + r.B - textHeight) / 2, Utf16(text), {}, ETO_CLIPPED, r.Rect());
    } else if (rotatedFont_) {
      canvas.SetFont(rotatedFont_->Font, rotatedFont_->Escapement);
      const int textHeight = canvas.GetTextMetrics().Height;
      // Centred across the tab; the text runs up from the bottom of a left tab and down from the
      // top of a right one.
      const int inset = (r.R - r.L - textHeight) / 2;
      // The text starts at the top of its line, which faces left when it runs up and right when it
      // runs down; hence the inset counts from opposite edges. With r.L = 4, r.R = 18 and a text
      // height of 12 the inset is 1, giving x = 6 on a left tab and 16 on a right one.
      if (tabPosition_ == TTabPosition::Left)
        canvas.TextOut(r.L + 1 + inset, r.B - 2, Utf16(text));
      else
        canvas.TextOut(r.R - 1 - inset, r.T - 1, Utf16(text));
    }
  }

  if (index == tabIndex_ && hasFocus()) {
    // Along the strip the contents start 4 pixels inside the selected tab's longer frame. Growing
    // by 1 puts the focus frame at 3, one clear pixel from the 2-pixel edge; shrinking by 1 on the
    // outer side gives the same gap there.
    TEdges focus = whole;
    switch (tabPosition_) {
      case TTabPosition::Top: focus = {focus.L - 1, focus.T + 1, focus.R + 1, focus.B}; break;
      case TTabPosition::Bottom: focus = {focus.L - 1, focus.T, focus.R + 1, focus.B - 1}; break;
      case TTabPosition::Left: focus = {focus.L + 1, focus.T - 1, focus.R, focus.B + 1}; break;
      case TTabPosition::Right: focus = {focus.L, focus.T - 1, focus.R - 1, focus.B + 1}; break;
    }
    canvas.DrawFocusRect(focus.Rect());
  }
}

void TCustomFakeTab::ShowDropMark(int index, const QRect& rect) {
  // Must come before dropIndex_ changes. A pending repaint would otherwise draw the new mark
  // itself, and the inversion below would remove it again.
  PaintedImage();
  // Removes the old mark while dropRect_ still says where it is.
  if (dropIndex_ >= 0) InvertDropMark();
  dropIndex_ = index;
  if (index >= 0) {
    dropRect_ = rect;
    InvertDropMark();
  }
  // The image is already right, so it only has to be copied to the screen, without painting the
  // tabs again.
  update();
}

// A bar 4 pixels wide centred on the leading edge of the drop rectangle; a second inversion
// removes it.
void TCustomFakeTab::InvertDropMark() {
  if (image_.isNull()) return;
  TCanvas canvas(image_);
  const QRect& r = dropRect_;
  // The bar lies across the strip's direction: for a horizontal strip and a drop rectangle
  // starting at 40 it covers columns 38 to 41.
  if (Vertical())
    canvas.InvertRect(QRect(r.left(), r.top() - 2, r.width(), 4));
  else
    canvas.InvertRect(QRect(r.left() - 2, r.top(), 4, r.height()));
}

}  // namespace qm
