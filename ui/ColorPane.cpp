// The colour pane: its swatch, its keys, and opening and choosing from its palette.
#include "ui/ColorPane.h"

#include <QColorDialog>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>

#include "platform/gui/Canvas.h"
#include "ui/ColorPaneFloatWindow.h"
#include "ui/ListGuard.h"

namespace qm {

TColorPane::TColorPane(QWidget* parent) : QWidget(parent) {
  // Qt erases no background for an opaque widget, so paintEvent has to fill the whole rectangle
  // itself.
  setAttribute(Qt::WA_OpaquePaintEvent);
  setFocusPolicy(Qt::StrongFocus);
  resize(16, 16);
}

TColorPane::~TColorPane() {
  // As a child widget the palette would go with the pane anyway; here it goes while the pane's
  // members still exist.
  if (floatWindow_) delete floatWindow_.data();
}

void TColorPane::SetColor(TColor color) {
  // Setting the same colour again is silent, so an OnChange handler may set the colour it has just
  // read without starting a loop.
  if (color == color_) return;
  color_ = color;
  update();
  if (OnChange) OnChange();
}

// For a 16 x 16 pane with its corner at (100, 50), paRight gives (116, 50) and paCenter (100, 66);
// paLeft goes left by the palette's own width.
QPoint TColorPane::PalettePosition() const {
  const QPoint corner = mapToGlobal(QPoint(0, 0));
  switch (alignment_) {
    case TPopupAlignment::paLeft: return corner - QPoint(TColorPaneFloatWindow::kWidth, 0);
    case TPopupAlignment::paRight: return corner + QPoint(width(), 0);
    case TPopupAlignment::paCenter: break;
  }
  return corner + QPoint(0, height());
}

void TColorPane::Toggle(bool byClick) {
  if (floatWindow_) {
    Choose();
    return;
  }
  floatWindow_ = new TColorPaneFloatWindow(this, byClick);
  floatWindow_->Open(PalettePosition());
}

void TColorPane::ClosePalette() {
  if (!floatWindow_) return;
  TColorPaneFloatWindow* window = floatWindow_;
  // Cleared before close(), which hides the palette and so calls PaletteClosed: that call then
  // finds no match and does nothing. The palette deletes itself on closing.
  floatWindow_ = nullptr;
  window->close();
  update();
}

void TColorPane::PaletteClosed(TColorPaneFloatWindow* window) {
  // Only the current palette may clear the pointer; a late call from an earlier one must not make
  // the pane forget a newer one.
  if (floatWindow_ == window) {
    floatWindow_ = nullptr;
    update();
  }
}

void TColorPane::Choose() {
  if (!floatWindow_) return;
  // Both values are copied out now, because ClosePalette gives up the palette they come from.
  const bool valid = floatWindow_->HotValid();
  const QPoint hot = floatWindow_->HotCell();
  // The palette goes first: the owner's colour dialog must not open under its pointer grab.
  ClosePalette();
  if (!valid) return;
  if (hot.y() == TColorPaneFloatWindow::kOtherRow) {
    if (OnClickOtherBtn) OnClickOtherBtn();
  } else {
    // The table runs row by row, the reverse of CellOfColor. The "Other Color..." row is dealt
    // with first because it has no entry there.
    SetColor(TColorPaneFloatWindow::kColors[size_t(hot.y() * TColorPaneFloatWindow::kColumns + hot.x())]);
  }
}

bool TColorPane::HandleKey(QKeyEvent* event) {
  // Shift and the keypad flag are not in this mask, so Enter on the keypad works too.
  if (event->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier)) return false;
  switch (event->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
    case Qt::Key_Space: ListGuard("colour pane", [&] { Toggle(false); }); return true;
    case Qt::Key_Escape:
      // With no palette open Escape is not taken, so it goes on to the parent and can still close
      // a dialog.
      if (!floatWindow_) return false;
      ClosePalette();
      return true;
    default: break;
  }
  if (!floatWindow_) return false;
  switch (event->key()) {
    case Qt::Key_Left: floatWindow_->MoveHot(-1, 0); return true;
    case Qt::Key_Right: floatWindow_->MoveHot(1, 0); return true;
    case Qt::Key_Up: floatWindow_->MoveHot(0, -1); return true;
    case Qt::Key_Down: floatWindow_->MoveHot(0, 1); return true;
    default: return false;
  }
}

void TColorPane::keyPressEvent(QKeyEvent* event) {
  if (HandleKey(event))
    event->accept();
  else
    QWidget::keyPressEvent(event);
}

void TColorPane::mousePressEvent(QMouseEvent* event) {
  QWidget::mousePressEvent(event);
  if (event->button() != Qt::LeftButton) return;
  // Without this check Toggle would take the press as a choice of the hot cell.
  if (floatWindow_) {
    ClosePalette();
    return;
  }
  setFocus(Qt::MouseFocusReason);
  ListGuard("colour pane", [&] { Toggle(true); });
}

void TColorPane::focusInEvent(QFocusEvent* event) {
  QWidget::focusInEvent(event);
  update();
}

void TColorPane::focusOutEvent(QFocusEvent* event) {
  QWidget::focusOutEvent(event);
  // The palette's own opening moves the focus to it; any other loss closes it.
  if (event->reason() != Qt::PopupFocusReason) ClosePalette();
  update();
}

void TColorPane::changeEvent(QEvent* event) {
  QWidget::changeEvent(event);
  if (event->type() == QEvent::EnabledChange) update();
}

void TColorPane::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  TCanvas canvas(painter);
  QRect area = rect();
  canvas.FillRect(area, clBtnFace);
  if (hasFocus()) {
    canvas.FrameRect(area, cl3DDkShadow);
    // The focus frame takes one pixel on each side: in a 16 x 16 pane the colour fills 14 x 14
    // pixels without the focus and 12 x 12 with it.
    area.adjust(1, 1, -1, -1);
  }
  canvas.DrawEdge(area, BDR_SUNKENOUTER, BF_RECT);
  canvas.FillRect(area.adjusted(1, 1, -1, -1), isEnabled() ? color_ : clBtnFace);
}

bool PickOtherColor(QWidget* owner, TColor& color) {
  QColorDialog dialog(ToQColor(color), owner);
  dialog.setOption(QColorDialog::DontUseNativeDialog);
  // The caller's colour is written only after OK, so a cancelled dialog leaves it as it was.
  if (dialog.exec() != QDialog::Accepted) return false;
  color = FromQColor(dialog.selectedColor());
  return true;
}

}  // namespace qm
