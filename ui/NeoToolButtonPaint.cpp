// How a tool button draws itself: its edges by state, the drop-down arrow, the separator line,
// and the picture and caption as its toolbar arranges them.
#include <QIcon>
#include <QPainter>
#include <QPixmap>

#include <array>

#include "platform/gui/Canvas.h"
#include "platform/gui/ImageList.h"
#include "ui/NeoToolBar.h"
#include "ui/NeoToolButton.h"

namespace qm {

namespace {

// The picture list a button in this state draws from.
TImageList* ChosenImages(const TCustomNeoToolBar& toolBar, bool enabled, bool hot) {
  TImageList* chosen = nullptr;
  if (!enabled)
    chosen = toolBar.DisabledImages();
  else if (hot)
    chosen = toolBar.HotImages();
  // Either special list may be null, in which case the normal list stands in. That one may be null
  // too, so the caller tests the result before it draws. A disabled button that is also hot goes
  // by the disabled branch.
  return chosen ? chosen : toolBar.Images();
}

}  // namespace

// Paints from back to front: edges first, then the check fill, then the picture and the caption
// over them. A change of order would let the fill cover the picture.
void TNeoToolButton::PaintTo(QPainter& painter) {
  TCanvas canvas(painter);
  const QRect whole = rect();
  const bool flat = toolBar_ && toolBar_->Flat();
  const uint32_t sunken = flat ? BDR_SUNKENOUTER : EDGE_SUNKEN;
  const uint32_t raised = flat ? BDR_RAISEDINNER : EDGE_RAISED;

  if (IsSeparatorStyle()) {
    // Only a divider draws its line on a raised toolbar. A separator there is an empty gap, while
    // on a flat toolbar both styles draw the line.
    if (style_ == TToolButtonStyle::Separator && !flat) return;
    if (toolBar_ && toolBar_->Style() == TNTBStyle::Vertical)
      canvas.DrawEdge(QRect(0, whole.height() / 2 - 1, whole.width(), 2), BDR_SUNKENOUTER, BF_TOP | BF_BOTTOM);
    else
      canvas.DrawEdge(QRect(whole.width() / 2 - 1, 0, 2, whole.height()), BDR_SUNKENOUTER, BF_LEFT | BF_RIGHT);
    return;
  }

  QRect face = whole;
  if (style_ == TToolButtonStyle::DropDown) {
    // The arrow part is what the widget has left beyond the button part. With a button part of 23
    // in a 34 wide widget, the face covers pixels 0 to 22 and the arrow part takes 11 from 23 on.
    const int buttonPart =
        toolBar_ ? toolBar_->ActualButtonWidth() : whole.width() - TCustomNeoToolBar::kDropDownArrowWidth;
    face.setWidth(buttonPart);
    const QRect arrow(buttonPart, 0, whole.width() - buttonPart, whole.height());
    if (dropdownPressed_)
      canvas.DrawEdge(arrow, sunken, BF_RECT);
    else if (!flat || mouseInControl_ || pressedLook_ || down_)
      canvas.DrawEdge(arrow, raised, BF_RECT);
    // The triangle moves one pixel right and down while the menu part is pressed. For an arrow
    // part at 23, 11 wide and 22 high, the unpressed points are (25, 10), (29, 10) and (27, 12).
    const int shift = dropdownPressed_ ? 1 : 0;
    const int cx = arrow.left() + arrow.width() / 2 + shift;
    const int cy = arrow.top() + arrow.height() / 2 - 1 + shift;
    const std::array<QPoint, 3> triangle{QPoint(cx - 3, cy), QPoint(cx + 1, cy), QPoint(cx - 1, cy + 2)};
    canvas.SetPen(clBtnText);
    canvas.SetBrush(clBtnText);
    canvas.Polygon(triangle);
  }

  int offset = 0;
  if (pressedLook_ || down_) {
    canvas.DrawEdge(face, sunken, BF_RECT);
    // The face takes the sunken edge when pressed or down, and this offset moves picture and
    // caption by the same pixel. A flat button at rest gets no edge at all.
    offset = 1;
  } else if (!flat || mouseInControl_) {
    canvas.DrawEdge(face, raised, BF_RECT);
  }
  if (style_ == TToolButtonStyle::Check && down_) {
    // The fill stays two pixels inside the face so that the edge just drawn remains visible.
    const QRect inner = face.adjusted(2, 2, -2, -2);
    if (marked_) {
      painter.fillRect(inner, ToQColor(clHighlight));
    } else {
      // The pattern brush paints only part of the pixels, so the face colour goes down first to
      // show between them.
      painter.fillRect(inner, ToQColor(clBtnFace));
      painter.fillRect(inner, QBrush(ToQColor(clBtnHighlight), Qt::Dense4Pattern));
    }
  }
  // The pictures, the caption setting and the font all come from the toolbar, so a button without
  // one ends with its edges.
  if (!toolBar_) return;

  const QRect content = face.translated(offset, offset);
  const int margin = TCustomNeoToolBar::kImageMargin;
  // Wider than the test for the edges: a button being tracked or with its drop-down pressed keeps
  // the hot picture even when the mouse is no longer over it.
  const bool hot = mouseInControl_ || tracking_ || dropdownPressed_;
  TImageList* images = ChosenImages(*toolBar_, isEnabled(), hot);
  // An index of -1, or one past the end of the chosen list, means no picture. The caption is then
  // placed as if there were none.
  const bool hasImage = images && imageIndex_ >= 0 && imageIndex_ < images->Count();
  QRect imageRect;
  if (hasImage) {
    const QSize size(images->Width(), images->Height());
    if (!toolBar_->ShowCaptions())
      imageRect = QRect(QPoint(content.left() + (content.width() - size.width()) / 2,
                               content.top() + (content.height() - size.height()) / 2),
                        size);
    else if (toolBar_->List())
      imageRect = QRect(QPoint(content.left() + margin, content.top() + (content.height() - size.height()) / 2), size);
    else
      imageRect = QRect(QPoint(content.left() + (content.width() - size.width()) / 2, content.top() + margin), size);
    // A disabled button drawn from another list than the disabled one takes the disabled look.
    const bool disabledLook = !isEnabled() && images != toolBar_->DisabledImages();
    // Disabled wins over marked here, though the highlight tint below is still laid over a marked
    // picture in both cases.
    const QPixmap pixmap =
        images->Icon(imageIndex_)
            .pixmap(size, disabledLook ? QIcon::Disabled : (marked_ ? QIcon::Selected : QIcon::Normal));
    painter.drawPixmap(imageRect.topLeft(), pixmap);
    if (marked_) {
      QColor blend = ToQColor(clHighlight);
      blend.setAlpha(96);
      painter.fillRect(imageRect, blend);
    }
  }
  if (!toolBar_->ShowCaptions() || caption_.empty()) return;

  QRect textRect;
  int flags = Qt::TextSingleLine | Qt::TextShowMnemonic;
  if (hasImage && toolBar_->List()) {
    // QRect::right() is the last pixel inside, hence the + 1. With a picture ending at 18, a
    // margin of 3 and content ending at 62, the text starts at 22, is 41 wide and ends exactly at
    // 62.
    textRect = QRect(imageRect.right() + 1 + margin, content.top(), content.right() - imageRect.right() - margin,
                     content.height());
    flags |= Qt::AlignLeft | Qt::AlignVCenter;
  } else if (hasImage) {
    // The text takes all the height left under the picture, down to the content's last pixel.
    textRect = QRect(content.left(), imageRect.bottom() + 1, content.width(), content.bottom() - imageRect.bottom());
    flags |= Qt::AlignHCenter | Qt::AlignTop;
  } else {
    textRect = content.adjusted(margin, margin, -margin, -margin);
    flags |= Qt::AlignHCenter | (toolBar_->List() ? Qt::AlignVCenter : Qt::AlignTop);
  }
  painter.setFont(toolBar_->font());
  painter.setPen(ToQColor(isEnabled() ? clBtnText : clGrayText));
  painter.drawText(textRect, flags, QString::fromStdString(caption_));
}

}  // namespace qm
