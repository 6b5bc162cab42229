// The palette's cells, hot tracking and painting.
#include "ui/ColorPaneFloatWindow.h"

#include <QApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QWindow>

#include "platform/gui/Canvas.h"
#include "ui/ColorPane.h"
#include "ui/FadeEffect.h"
#include "ui/ListGuard.h"

namespace qm {

// Stored colours: blue in the high byte, so 0x0000FF is red.
const std::array<TColor, 40> TColorPaneFloatWindow::kColors = {
    0x000000, 0x003399, 0x003333, 0x003300, 0x663300, 0x800000, 0x993333, 0x333333,  //
    0x000080, 0x0066FF, 0x008080, 0x008000, 0x808000, 0xFF0000, 0x996666, 0x808080,  //
    0x0000FF, 0x0099FF, 0x00CC99, 0x669933, 0xCCCC33, 0xFF6633, 0x800080, 0x999999,  //
    0xFF00FF, 0x00CCFF, 0x00FFFF, 0x00FF00, 0xFFFF00, 0xFFCC00, 0x663399, 0xC0C0C0,  //
    0xCC99FF, 0x99CCFF, 0x99FFFF, 0xCCFFCC, 0xFFFFCC, 0xFFCC99, 0xFF99CC, 0xFFFFFF,
};

TColorPaneFloatWindow::TColorPaneFloatWindow(TColorPane* pane, bool byClick)
    : QWidget(pane, Qt::Popup | Qt::FramelessWindowHint), pane_(pane), mouseDown_(byClick) {
  setAttribute(Qt::WA_OpaquePaintEvent);
  setAttribute(Qt::WA_DeleteOnClose);
  setAttribute(Qt::WA_ShowWithoutActivating);
  setFixedSize(kWidth, kHeight);
  setMouseTracking(true);
  hot_ = CellOfColor(pane->Color());
}

TColorPaneFloatWindow::~TColorPaneFloatWindow() { CancelFade(this); }

QPoint TColorPaneFloatWindow::CellOfColor(TColor color) {
  for (size_t i = 0; i < kColors.size(); ++i)
    if (kColors[i] == color) return QPoint(int(i % kColumns), int(i / kColumns));
  return QPoint(0, kOtherRow);
}

QPoint TColorPaneFloatWindow::CellAt(QPoint point) {
  const int x = point.x() - kOrigin;
  const int y = point.y() - kOrigin;
  if (x < 0 || x >= kColumns * kCell || y < 0 || y >= kRows * kCell) return QPoint(-1, -1);
  const int row = y / kCell;
  // The whole "Other Color..." row is one cell.
  return QPoint(row == kOtherRow ? 0 : x / kCell, row);
}

QRect TColorPaneFloatWindow::CellRect(QPoint cell) {
  if (cell.y() == kOtherRow) return QRect(kOrigin, kOrigin + kOtherRow * kCell, kColumns * kCell, kCell);
  return QRect(kOrigin + cell.x() * kCell, kOrigin + cell.y() * kCell, kCell, kCell);
}

void TColorPaneFloatWindow::SetHotCell(QPoint cell) {
  if (cell.y() == kOtherRow) cell.setX(0);
  if (hotValid_ && cell == hot_) return;
  hot_ = cell;
  hotValid_ = true;
  update();
}

void TColorPaneFloatWindow::MoveHot(int dx, int dy) {
  // On the "Other Color..." row the column is remembered as 0; wrapping keeps to the grid.
  const int column = (hot_.x() + dx + kColumns) % kColumns;
  const int row = (hot_.y() + dy + kRows) % kRows;
  SetHotCell(QPoint(column, row));
}

void TColorPaneFloatWindow::SetMouseDown(bool down) {
  if (down == mouseDown_) return;
  mouseDown_ = down;
  update();
}

void TColorPaneFloatWindow::Open(QPoint position) {
  move(position);
  // Fading needs a compositing manager, which IsFadeAvailable asks for.
  const bool fade = QApplication::isEffectEnabled(Qt::UI_FadeMenu) && IsFadeAvailable();
  if (fade) SetWindowAlpha(this, 0);
  show();
  if (!fade) return;
  fading_ = true;
  FadeInWindow(this);
  SetFadeEndProc(this, &TColorPaneFloatWindow::FadeEnded, 0);
}

void TColorPaneFloatWindow::FadeEnded(QWidget* wnd, intptr_t data) {
  ClearLayeredProc(wnd, data);
  if (auto* self = dynamic_cast<TColorPaneFloatWindow*>(wnd)) {
    self->fading_ = false;
    self->update();
  }
}

void TColorPaneFloatWindow::Track(QPoint point) {
  if (fading_) return;
  const QPoint cell = CellAt(point);
  if (cell.x() >= 0) SetHotCell(cell);
}

void TColorPaneFloatWindow::mousePressEvent(QMouseEvent* event) {
  const QPoint at = event->position().toPoint();
  if (rect().contains(at)) {
    SetMouseDown(true);
    Track(at);
    return;
  }
  // A press outside closes the palette and then reaches the window under it, as if the palette
  // had not been there; a press on the pane only closes it. The replay is ours on every
  // platform (some leave it to the pop-up), so Qt's own stays off.
  setAttribute(Qt::WA_NoMouseReplay);
  const QPoint global = event->globalPosition().toPoint();
  const bool onPane = pane_->rect().contains(pane_->mapFromGlobal(global));
  close();
  if (!onPane) ReplayPress(global, event->button(), event->buttons(), event->modifiers());
}

void TColorPaneFloatWindow::ReplayPress(QPoint global, Qt::MouseButton button, Qt::MouseButtons buttons,
                                        Qt::KeyboardModifiers modifiers) {
  QWidget* below = QApplication::widgetAt(global);
  if (!below) return;
  // Windows behind a modal dialog hear nothing.
  QWidget* modal = QApplication::activeModalWidget();
  if (modal && below->window() != modal) return;
  QWindow* window = below->window()->windowHandle();
  if (!window) return;
  const QPointF local = window->mapFromGlobal(QPointF(global));
  // Sent at once, so that it comes before the release still to come.
  QMouseEvent press(QEvent::MouseButtonPress, local, local, QPointF(global), button, buttons, modifiers);
  QCoreApplication::sendEvent(window, &press);
}

void TColorPaneFloatWindow::mouseMoveEvent(QMouseEvent* event) { Track(event->position().toPoint()); }

void TColorPaneFloatWindow::mouseReleaseEvent(QMouseEvent* event) {
  if (event->button() != Qt::LeftButton) return;
  const QPoint at = event->position().toPoint();
  const bool swallow = swallowRelease_;
  swallowRelease_ = false;
  SetMouseDown(false);
  if (rect().contains(at)) {
    // Anywhere on the palette, its frame too, the hot cell is the choice.
    ListGuard("colour", [&] { pane_->Choose(); });
    return;
  }
  if (!swallow) close();
}

void TColorPaneFloatWindow::keyPressEvent(QKeyEvent* event) {
  if (!pane_->HandleKey(event)) QWidget::keyPressEvent(event);
}

void TColorPaneFloatWindow::hideEvent(QHideEvent* event) {
  QWidget::hideEvent(event);
  CancelFade(this);
  pane_->PaletteClosed(this);
}

void TColorPaneFloatWindow::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  TCanvas canvas(painter);
  const QRect all = rect();
  canvas.FillRect(all, clBtnFace);
  canvas.DrawEdge(all, EDGE_RAISED, BF_RECT);
  for (int i = 0; i < int(kColors.size()); ++i) {
    const QRect cell = CellRect(QPoint(i % kColumns, i / kColumns)).adjusted(3, 3, -3, -3);
    canvas.FrameRect(cell, clBtnShadow);
    canvas.FillRect(cell.adjusted(1, 1, -1, -1), kColors[size_t(i)]);
  }
  const QRect other = CellRect(QPoint(0, kOtherRow));
  painter.setPen(ToQColor(clBtnText));
  painter.setFont(font());
  painter.drawText(other, Qt::AlignCenter, QStringLiteral("Other Color..."));
  if (hotValid_) {
    const QRect hot = CellRect(hot_);
    if (mouseDown_ && !fading_)
      canvas.DrawEdge(hot, EDGE_SUNKEN, BF_RECT);
    else
      canvas.DrawEdge(hot, BDR_RAISEDINNER, BF_RECT);
  }
}

}  // namespace qm
