// The virtual list: rows as a count, the top row and scroll bar, keys, mouse selection and
// auto-scrolling, and painting row by row into the client's image.
#include "ui/UnknownListBox.h"

#include <QApplication>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QResizeEvent>
#include <QWheelEvent>

#include <algorithm>
#include <cstdint>

#include "platform/gui/Canvas.h"
#include "platform/gui/Message.h"
#include "platform/gui/MouseCapture.h"
#include "platform/gui/ScrollBar.h"
#include "platform/gui/TickClock.h"
#include "platform/gui/WindowTimer.h"
#include "ui/ListGuard.h"
#include "ui/WheelStep.h"

namespace qm {

namespace {

// Taken off at each of the four sides, so LayOut subtracts it twice from the width and twice from
// the height.
constexpr int kSunkenBorder = 2;
constexpr int kWheelRows = 3;

}  // namespace

// The rows' area: it paints the list's image and hands the mouse to the list.
class TListClient : public QWidget {
public:
  explicit TListClient(TUnknownListBox& owner) : QWidget(&owner), owner_(owner) {
    // The image drawn in paintEvent covers the whole client, so Qt need not clear the background
    // first.
    setAttribute(Qt::WA_OpaquePaintEvent);
    setFocusPolicy(Qt::NoFocus);
    // Without tracking, moves arrive only while a button is held, and ChooseCursor would not be
    // reached.
    setMouseTracking(true);
  }

protected:
  bool event(QEvent* event) override {
    if (event->type() == TCaptureChangedEvent::EventType()) {
      // Capture passing to the client itself is no loss; anything else ends the drag.
      if (static_cast<TCaptureChangedEvent*>(event)->NewCapture() != this)
        ListGuard("capture", [&] { owner_.CaptureLost(); });
      return true;
    }
    return QWidget::event(event);
  }
  void paintEvent(QPaintEvent*) override {
    ListGuard("painting", [&] {
      const QImage& image = owner_.PaintClient();
      QPainter painter(this);
      painter.drawImage(0, 0, image);
    });
  }
  void mousePressEvent(QMouseEvent* event) override {
    ListGuard("mouse", [&] {
      owner_.ClientMousePress(event->position().toPoint(), event->button(), event->buttons(), event->modifiers());
    });
  }
  void mouseMoveEvent(QMouseEvent* event) override {
    ListGuard("mouse", [&] { owner_.ClientMouseMove(event->position().toPoint(), event->buttons()); });
  }
  void mouseReleaseEvent(QMouseEvent* event) override {
    ListGuard("mouse", [&] { owner_.ClientMouseRelease(event->position().toPoint(), event->button()); });
  }

private:
  TUnknownListBox& owner_;
};

TUnknownListBox::TUnknownListBox(QWidget* parent) : QWidget(parent) {
  // A click takes the focus through ClientMousePress, which leaves it with the editor: a focus
  // change would end the edit before the press could ask about it.
  setFocusPolicy(Qt::TabFocus);
  client_ = new TListClient(*this);
  scrollBar_ = new TScrollBar(Qt::Vertical, this);
  scrollBar_->hide();
  scrollBar_->OnScroll = TScrollBar::TScrollEvent(this, [](void* self, TScrollBar*, int code, int32_t track) {
    static_cast<TUnknownListBox*>(self)->Scroll(code, track);
  });
  // A hidden widget gets no resize event yet, so the layout is made by hand. ClientResized reaches
  // only the empty version of this class from here, as the derived part is not built yet. With the
  // border, 97 pixels leave 93 for rows: 5 whole rows of 16, 6 touched.
  resize(121, 97);
  LayOut();
  CountVisibleRows();
}

TUnknownListBox::~TUnknownListBox() {
  KillTimer(this, kAutoScrollTimerId);
  autoScrolling_ = false;
  // Capture held by another widget is left alone.
  if (TCaptureManager::Instance().GetCapture() == client_) TCaptureManager::Instance().ReleaseCapture();
}

QWidget* TUnknownListBox::Client() const { return client_; }

QRect TUnknownListBox::ClientRect() const { return QRect(0, 0, client_->width(), client_->height()); }

// isHidden tells what the list chose for the bar; isVisible would also be false while the list
// itself is not on screen.
bool TUnknownListBox::ScrollBarShown() const { return !scrollBar_->isHidden(); }

int TUnknownListBox::BorderWidth() const { return borderStyle_ == TListBorderStyle::Single ? kSunkenBorder : 0; }

void TUnknownListBox::SetItemCount(int32_t value) {
  SyncSize();
  if (value < 0 || value == itemCount_) return;
  itemCount_ = value;
  // With row 7 current, a new count of 5 clears the current row, while a count of 8 keeps it.
  const bool lost = itemIndex_ >= itemCount_;
  if (lost) {
    itemIndex_ = -1;
    ItemChanged();
  }
  // This may pull the top row back, so it comes before the kept row is shown again and ItemChanged
  // sees the final top.
  UpdateScrollBar();
  // The current row may now hold other data: show it afresh rather than commit an edit into it.
  if (!lost && itemIndex_ >= 0) ItemChanged();
  Invalidate();
}

void TUnknownListBox::SetItemIndex(int32_t value) {
  SyncSize();
  // Asked even when the row stays the same, so selecting the current row again also ends an edit.
  // A refusal leaves everything as it was. The row is not scrolled into view here; callers see to
  // that.
  if (!CommitEdit()) return;
  if (value < 0 || value >= itemCount_) value = -1;
  if (value == itemIndex_) return;
  itemIndex_ = value;
  ItemChanged();
  Invalidate();
}

int32_t TUnknownListBox::ClampTop(int32_t value) const {
  if (wholeRows_ >= itemCount_ || value < 0) return 0;
  // The last page stays full: with 20 rows and 5 whole ones visible the top stops at 15.
  return std::min(value, itemCount_ - wholeRows_);
}

void TUnknownListBox::SetTopIndex(int32_t value) {
  SyncSize();
  value = ClampTop(value);
  if (value == topIndex_) return;
  topIndex_ = value;
  scrollBar_->SetPosition(value);
  TopChanged();
  Invalidate();
}

void TUnknownListBox::SetItemHeight(int32_t value) {
  // Heights below 1 must stay out, because the row arithmetic divides by itemHeight_.
  if (value < 1 || value == itemHeight_) return;
  itemHeight_ = value;
  CountVisibleRows();
  Invalidate();
}

void TUnknownListBox::SetBorderStyle(TListBorderStyle style) {
  if (style == borderStyle_) return;
  borderStyle_ = style;
  LayOut();
  // The border is painted by the list itself, not by the client, so Invalidate would not redraw
  // it.
  update();
}

void TUnknownListBox::SetColor(TColor color) {
  if (color == color_) return;
  color_ = color;
  Invalidate();
}

void TUnknownListBox::UpdateView() {
  ItemChanged();
  Invalidate();
}

int32_t TUnknownListBox::ItemAtPos(QPoint clientPoint, bool existing) const {
  if (clientPoint.y() < 0 || clientPoint.y() >= client_->height()) return -1;
  // With rows of 16 and top row 3, y = 40 gives 40 / 16 + 3 = row 5. The sum is 64 bits wide so
  // that it cannot overflow.
  const int64_t row = int64_t{clientPoint.y()} / itemHeight_ + topIndex_;
  if (row < 0) return -1;
  if (row < itemCount_) return static_cast<int32_t>(row);
  // On an empty list both choices give -1.
  return existing ? -1 : itemCount_ - 1;
}

QRect TUnknownListBox::ItemRect(int32_t index) const {
  const int64_t top = (int64_t{index} - topIndex_) * itemHeight_;
  // Rows above the top get a negative position: row 2 with top row 5 and height 16 starts at -48.
  // The clamp keeps far rows within int, with room left to add the height.
  return QRect(0, static_cast<int>(std::clamp<int64_t>(top, -0x3FFFFFFF, 0x3FFFFFFF)), client_->width(), itemHeight_);
}

void TUnknownListBox::CountVisibleRows() {
  const int height = client_->height();
  const int32_t whole = height / itemHeight_;
  // Set before the early return, since a small change of height can alter the touched rows while
  // the whole ones stay the same.
  touchedRows_ = whole + (height > whole * itemHeight_ ? 1 : 0);
  if (whole == wholeRows_) return;
  wholeRows_ = whole;
  UpdateScrollBar();
}

void TUnknownListBox::UpdateScrollBar() {
  if (wholeRows_ < itemCount_) {
    if (topIndex_ > itemCount_ - wholeRows_) {
      topIndex_ = itemCount_ - wholeRows_;
      TopChanged();
    }
    scrollBar_->SetScrollInfo(0, itemCount_ - 1, wholeRows_, topIndex_, false);
    // LayOut can come back here through CountVisibleRows. The bar counts as shown by then, so the
    // nested call does not show it a second time.
    if (scrollBar_->isHidden()) {
      scrollBar_->show();
      LayOut();
    }
  } else {
    if (topIndex_ > 0) {
      topIndex_ = 0;
      TopChanged();
    }
    if (!scrollBar_->isHidden()) {
      scrollBar_->hide();
      LayOut();
    }
  }
}

void TUnknownListBox::SyncSize() {
  if (size() != laidOutSize_) LayOut();
}

void TUnknownListBox::LayOut() {
  // Recorded first, so that a SyncSize reached from the hooks below does not start another layout.
  laidOutSize_ = size();
  const int border = BorderWidth();
  const int barWidth = scrollBar_->isHidden() ? 0 : scrollBar_->sizeHint().width();
  const int clientHeight = std::max(0, height() - 2 * border);
  client_->setGeometry(border, border, std::max(0, width() - 2 * border - barWidth), clientHeight);
  scrollBar_->setGeometry(width() - border - barWidth, border, barWidth, clientHeight);
  // A hidden widget gets its resize events only when it is shown; the rows count now.
  if (client_->size() == clientSize_) return;
  // Stored before the rows are counted, because the count may show or hide the bar and enter
  // LayOut again with a new width. ClientResized then runs in both the nested and the outer call,
  // so overrides must bear repeats.
  clientSize_ = client_->size();
  CountVisibleRows();
  ClientResized();
}

void TUnknownListBox::Scroll(int code, int32_t trackPosition) {
  SyncSize();
  int64_t top = topIndex_;
  switch (code) {
    case SB_LINEUP: top -= 1; break;
    case SB_LINEDOWN: top += 1; break;
    case SB_PAGEUP: top -= wholeRows_; break;
    case SB_PAGEDOWN: top += wholeRows_; break;
    case SB_THUMBPOSITION:
    case SB_THUMBTRACK: top = trackPosition; break;
    case SB_TOP: top = 0; break;
    case SB_BOTTOM: top = int64_t{itemCount_} - wholeRows_; break;
    default: return;
  }
  // Any negative top becomes -1, which ClampTop turns into 0: page up from row 3 with 5 whole rows
  // gives -2 and ends at the first row.
  SetTopIndex(static_cast<int32_t>(std::clamp<int64_t>(top, -1, INT32_MAX)));
}

void TUnknownListBox::KeyDown(TVirtualKey& key, Qt::KeyboardModifiers shift) {
  SyncSize();
  if (OnKeyDown) OnKeyDown(key, shift);
  // Alt with Up or Down opens what the current row offers; it does not move the row.
  switch (shift & Qt::AltModifier ? TVirtualKey{0} : key) {
    case VK_PRIOR: SetItemIndex(std::max(0, itemIndex_ - wholeRows_)); break;
    case VK_NEXT:
      // With 20 rows, 5 of them whole, row 17 goes to 19 rather than 22. An empty list yields -1,
      // which means no row.
      SetItemIndex(static_cast<int32_t>(std::min<int64_t>(itemCount_ - 1, int64_t{itemIndex_} + wholeRows_)));
      break;
    case VK_UP:
      if (itemIndex_ > 0) SetItemIndex(itemIndex_ - 1);
      break;
    case VK_DOWN:
      if (itemIndex_ < itemCount_ - 1) SetItemIndex(itemIndex_ + 1);
      break;
    default: break;
  }
  // A cleared key also skips the scrolling below. Without a current row, -1 lies above the top and
  // the list goes to its first row. With 5 whole rows and top 2, row 7 is just out of view and
  // moves the top to 3.
  if (key == 0) return;
  // Keep the current row in view.
  if (topIndex_ > itemIndex_)
    SetTopIndex(itemIndex_);
  else if (itemIndex_ >= topIndex_ + wholeRows_)
    SetTopIndex(itemIndex_ - wholeRows_ + 1);
}

void TUnknownListBox::KeyPress(char16_t& key) {
  if (OnKeyPress) OnKeyPress(key);
}

void TUnknownListBox::KeyUp(TVirtualKey& key, Qt::KeyboardModifiers shift) {
  if (OnKeyUp) OnKeyUp(key, shift);
}

void TUnknownListBox::keyPressEvent(QKeyEvent* event) {
  // A key a child control left alone has been through KeyDown on its way there already.
  if (FocusInChild()) {
    event->ignore();
    return;
  }
  ListGuard("keys", [&] {
    TVirtualKey key = VirtualKeyOf(*event);
    // Remembered now because KeyDown may clear the key. An Escape that a handler cleared counts as
    // used and is accepted; otherwise it is left to the parent.
    const bool escape = key == VK_ESCAPE;
    if (key != 0) KeyDown(key, event->modifiers());
    const QString text = event->text();
    if (!text.isEmpty()) {
      char16_t typed = text.at(0).unicode();
      KeyPress(typed);
    }
    // The list wants every key but Escape, which belongs to the window it sits in.
    event->setAccepted(!escape || key == 0);
  });
}

void TUnknownListBox::keyReleaseEvent(QKeyEvent* event) {
  if (FocusInChild()) {
    event->ignore();
    return;
  }
  ListGuard("keys", [&] {
    TVirtualKey key = VirtualKeyOf(*event);
    if (key != 0) KeyUp(key, event->modifiers());
  });
}

bool TUnknownListBox::FocusInChild() const {
  const QWidget* focus = QApplication::focusWidget();
  // isAncestorOf looks only within the same window, so focus in a separate popup window does not
  // count as inside the list.
  return focus && focus != this && isAncestorOf(focus);
}

bool TUnknownListBox::HasFocusWithin() const {
  const QWidget* focus = QApplication::focusWidget();
  return focus && (focus == this || isAncestorOf(focus));
}

void TUnknownListBox::ClientMousePress(QPoint point, Qt::MouseButton button, Qt::MouseButtons buttons,
                                       Qt::KeyboardModifiers modifiers) {
  // Kept for AutoScrollStep, which runs from the timer and has no mouse event to ask.
  pointer_ = point;
  // A press takes the focus, unless it already lies with the list or its editor.
  if (!HasFocusWithin()) setFocus(Qt::MouseFocusReason);
  if (button != Qt::LeftButton || buttons != Qt::LeftButton || modifiers != Qt::NoModifier) return;
  if (ClientLeftPress(point)) return;
  // A press below the last row gives -1 and leaves the current row alone, yet still starts a drag.
  const int32_t row = ItemAtPos(point, true);
  // A refused edit keeps its row, and no drag follows that would ask again at every move.
  if (row >= 0 && !CommitEdit()) return;
  // SetItemIndex asks CommitEdit a second time, so an override must bear a call with no edit left
  // to end.
  if (row >= 0) SetItemIndex(row);
  StartAutoScroll();
}

void TUnknownListBox::ClientMouseMove(QPoint point, Qt::MouseButtons buttons) {
  pointer_ = point;
  if (autoScrolling_) {
    const int32_t row = ItemAtPos(point, true);
    // Moves within the current row ask nothing of CommitEdit. Past the edges the row is -1 and the
    // timer takes over.
    if (row >= 0 && row != itemIndex_) {
      if (!CommitEdit()) {
        ReleaseMouse();
        return;
      }
      SetItemIndex(row);
    }
  }
  if (buttons == Qt::NoButton) ChooseCursor(point);
}

void TUnknownListBox::ClientMouseRelease(QPoint point, Qt::MouseButton button) {
  pointer_ = point;
  if (button == Qt::LeftButton) ReleaseMouse();
}

void TUnknownListBox::CaptureMouse() { TCaptureManager::Instance().SetCapture(client_); }

void TUnknownListBox::ReleaseMouse() {
  // With the capture held, CaptureLost follows from the client's capture event; without it, it is
  // called directly. Every left release comes through here, drag or not, so overrides of
  // CaptureLost must bear having nothing to stop.
  if (TCaptureManager::Instance().GetCapture() == client_)
    TCaptureManager::Instance().ReleaseCapture();
  else
    CaptureLost();
}

void TUnknownListBox::CaptureLost() { StopAutoScroll(); }

void TUnknownListBox::StartAutoScroll() {
  // The flag stands for the whole drag: it also lets ClientMouseMove select rows while the pointer
  // is inside the client.
  autoScrolling_ = true;
  autoScroll_.Restart(GetTickCount());
  CaptureMouse();
  SetTimer(this, kAutoScrollTimerId, kAutoScrollIntervalMs);
}

void TUnknownListBox::StopAutoScroll() {
  KillTimer(this, kAutoScrollTimerId);
  autoScrolling_ = false;
}

void TUnknownListBox::AutoScrollStep() {
  // A timer message that arrives after the drag has ended does nothing.
  if (!autoScrolling_) return;
  const uint32_t now = GetTickCount();
  const int32_t distance = ListAutoScrollDistance(pointer_.y(), client_->height(), itemHeight_);
  if (distance == 0) {
    autoScroll_.Restart(now);
    return;
  }
  const int32_t rows = autoScroll_.Step(now, ListAutoScrollSpeed(distance));
  if (rows == 0) return;
  // Worked out before CommitEdit and the selection, so both calls below use the same target.
  const int32_t top = ClampTop(static_cast<int32_t>(std::clamp<int64_t>(int64_t{topIndex_} + rows, -1, INT32_MAX)));
  // Asked before anything moves; a refusal ends the drag, or each further step would ask again.
  if (!CommitEdit()) {
    ReleaseMouse();
    return;
  }
  // Downwards the lowest touched row is selected, upwards the top one. With 20 rows, 6 touched and
  // top 4, a step of 3 gives top 7 and row 12; a step of -3 gives top 1 and row 1.
  if (rows > 0)
    SetItemIndex(static_cast<int32_t>(std::min<int64_t>(int64_t{top} + touchedRows_ - 1, itemCount_ - 1)));
  else
    SetItemIndex(top);
  SetTopIndex(top);
}

bool TUnknownListBox::event(QEvent* event) {
  if (TMessage* message = MessageOf(event)) {
    if (message->Msg == WM_TIMER && message->WParam == kAutoScrollTimerId)
      ListGuard("auto-scrolling", [&] { AutoScrollStep(); });
    // Other messages of this kind end here too and do not reach QWidget.
    return true;
  }
  return QWidget::event(event);
}

void TUnknownListBox::focusInEvent(QFocusEvent* event) {
  QWidget::focusInEvent(event);
  // The selected row is drawn differently with the focus, so gaining or losing it needs a repaint.
  Invalidate();
}

void TUnknownListBox::focusOutEvent(QFocusEvent* event) {
  QWidget::focusOutEvent(event);
  Invalidate();
}

void TUnknownListBox::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  ListGuard("resizing", [&] { LayOut(); });
}

void TUnknownListBox::changeEvent(QEvent* event) {
  QWidget::changeEvent(event);
  if (event->type() == QEvent::FontChange) ListGuard("font", [&] { FontChanged(); });
}

void TUnknownListBox::wheelEvent(QWheelEvent* event) {
  ListGuard("wheel", [&] {
    // Fine wheels send parts of a step, which add up across events: two turns of half a step move
    // the list by three rows once.
    wheelRest_ += event->angleDelta().y();
    while (wheelRest_ >= kWheelStep) {
      wheelRest_ -= kWheelStep;
      SetTopIndex(topIndex_ - kWheelRows);
    }
    while (wheelRest_ <= -kWheelStep) {
      wheelRest_ += kWheelStep;
      SetTopIndex(topIndex_ + kWheelRows);
    }
  });
  // Accepted even at the ends of the list, so that the parent does not scroll instead.
  event->accept();
}

void TUnknownListBox::Invalidate() { client_->update(); }

const QImage& TUnknownListBox::PaintClient() {
  SyncSize();
  const QSize size = client_->size();
  if (size.isEmpty()) {
    image_ = QImage();
    return image_;
  }
  if (image_.size() != size) image_ = QImage(size, QImage::Format_RGB32);
  // QImage is null when its memory could not be had; there is nothing to paint on then.
  if (image_.isNull()) return image_;
  TCanvas canvas(image_);
  PaintRows(canvas, QRect(QPoint(0, 0), size));
  return image_;
}

void TUnknownListBox::PaintRows(TCanvas& canvas, const QRect& area) {
  const TOwnerDrawState focused = hasFocus() ? odFocused : 0;
  int y = 0;
  // The last row may reach past the bottom, where the image cuts it off. The image is reused and
  // not cleared, so DrawItem must cover its whole rectangle or old pixels remain.
  for (int32_t row = topIndex_; row < itemCount_ && y < area.height(); ++row, y += itemHeight_) {
    // Brush, font and clip are set afresh for each row, since DrawItem may have changed them for
    // the one before.
    canvas.SetBrush(color_);
    canvas.SetFont(font());
    canvas.ClearClip();
    const TOwnerDrawState state = row == itemIndex_ ? odSelected | focused : 0;
    DrawItem(canvas, row, QRect(0, y, area.width(), itemHeight_), state);
  }
  canvas.ClearClip();
  if (y < area.height()) canvas.FillRect(QRect(0, y, area.width(), area.height() - y), color_);
}

void TUnknownListBox::paintEvent(QPaintEvent*) {
  // Only the edge is drawn here; the rows are painted by the client.
  if (borderStyle_ == TListBorderStyle::None) return;
  QPainter painter(this);
  TCanvas canvas(painter);
  canvas.DrawEdge(rect(), EDGE_SUNKEN, BF_RECT);
}

}  // namespace qm
