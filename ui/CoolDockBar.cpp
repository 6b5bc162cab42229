// The docking bar: its size, its split bar, the mouse on captions, close buttons and splitters.
#include "ui/CoolDockBar.h"

#include <algorithm>

#include <QApplication>
#include <QChildEvent>
#include <QMouseEvent>
#include <QPainter>

#include "platform/gui/Canvas.h"
#include "platform/gui/Color.h"
#include "platform/gui/DockPreview.h"
#include "platform/gui/DragDockObject.h"
#include "ui/CoolDockManager.h"
#include "ui/CoolDockTree.h"
#include "ui/WorkAreaFit.h"

namespace qm {

namespace {

// The edge of rect nearest to point, measured against the rectangle's own width and height.
TAlign NearestEdge(QRect rect, QPoint point) {
  // At least 1, so an empty rectangle does not lead to a division by zero.
  const double width = std::max(1, rect.width());
  const double height = std::max(1, rect.height());
  const double left = (point.x() - rect.left()) / width;
  const double right = (rect.right() - point.x()) / width;
  const double top = (point.y() - rect.top()) / height;
  const double bottom = (rect.bottom() - point.y()) / height;
  // The distances are shares of the rectangle's size, not pixels. In a 200 by 100 rectangle at the
  // origin, the point (40, 30) gives 0.2 for left and 0.3 for top, so left wins although the top
  // edge is fewer pixels away. The exact comparisons below work because min returns one of these
  // very values; a tie goes to the first edge tested.
  const double nearest = std::min({left, right, top, bottom});
  if (nearest == left) return TAlign::Left;
  if (nearest == right) return TAlign::Right;
  if (nearest == top) return TAlign::Top;
  return TAlign::Bottom;
}

}  // namespace

TCoolDockBar::TCoolDockBar(QWidget* parent) : QWidget(parent), TDockControl(this) {
  DockSite = true;
  UseDockManager = true;
  manager_ = std::make_unique<TCoolDockManager>(*this);
  DockManager = manager_.get();
  setAutoFillBackground(false);
  // Without tracking, moves arrive only while a button is held, and UpdateCursor could not change
  // the cursor as the pointer passes over a splitter.
  setMouseTracking(true);
}

TCoolDockBar::~TCoolDockBar() {
  // The docked windows go with the bar's widget; the manager must not hear of them.
  UseDockManager = false;
  DockManager = nullptr;
}

void TCoolDockBar::SetAlign(TAlign align) {
  if (align_ == align) return;
  align_ = align;
  manager_->Configure();
}

void TCoolDockBar::SetSplitBarWidth(int width) {
  // One width serves both the bar's own split bar and the splitters between docked frames, so a
  // change here affects the two together. It is kept at 1 or more, which also keeps the lower
  // limit of the sizing clamps positive.
  splitBarWidth_ = std::max(1, width);
  manager_->Configure();
  Changed();
}

void TCoolDockBar::SetResizeStyle(TResizeStyle style) {
  resizeStyle_ = style;
  manager_->ResetBounds(true);
}

void TCoolDockBar::SetCaptionHeight(int height) {
  if (height <= 0) return;
  captionHeight_ = height;
  manager_->Configure();
}

// The split bar lies on the inner edge, opposite the side the bar is aligned to. A top bar of 400
// by 100 with a split bar width of 4 gets the rectangle at (0, 96), 400 by 4. The result is empty
// with rsNone, with no tree or with no alignment, and callers rely on that to skip the split bar.
QRect TCoolDockBar::SplitBarRect() const {
  if (resizeStyle_ == TResizeStyle::rsNone || manager_->Tree().Root() == nullptr) return QRect();
  const QRect all = rect();
  const int width = std::min(splitBarWidth_, Vertical() ? all.width() : all.height());
  switch (align_) {
    case TAlign::Top:
      return QRect(0, all.height() - width, all.width(), width);
    case TAlign::Bottom:
      return QRect(0, 0, all.width(), width);
    case TAlign::Left:
      return QRect(all.width() - width, 0, width, all.height());
    case TAlign::Right:
      return QRect(0, 0, width, all.height());
    case TAlign::None:
      break;
  }
  return QRect();
}

// What the split bar leaves for the docked windows. QRect's right and bottom are the last pixels
// inside, hence the steps of 1: a split bar starting at y 96 leaves rows 0 to 95.
QRect TCoolDockBar::DockClientRect() const {
  QRect client = rect();
  const QRect split = SplitBarRect();
  if (split.isEmpty()) return client;
  switch (align_) {
    case TAlign::Top:
      client.setBottom(split.top() - 1);
      break;
    case TAlign::Bottom:
      client.setTop(split.bottom() + 1);
      break;
    case TAlign::Left:
      client.setRight(split.left() - 1);
      break;
    case TAlign::Right:
      client.setLeft(split.right() + 1);
      break;
    case TAlign::None:
      break;
  }
  return client;
}

int TCoolDockBar::Thickness() const { return Vertical() ? width() : height(); }

// Resizes the bar across its length while its outer edge stays in place. A bottom bar at y 500 and
// 100 high, set to 150, gets its top at 599 + 1 - 150 = 450 and still ends at 599. Negative values
// become 0, the closed state, and an unchanged thickness returns before OnAutoSized is called.
void TCoolDockBar::SetThickness(int thickness) {
  thickness = std::max(0, thickness);
  if (thickness == Thickness()) return;
  QRect bounds = geometry();
  switch (align_) {
    case TAlign::Top:
    case TAlign::None:
      bounds.setHeight(thickness);
      break;
    case TAlign::Bottom:
      bounds.setTop(bounds.bottom() + 1 - thickness);
      break;
    case TAlign::Left:
      bounds.setWidth(thickness);
      break;
    case TAlign::Right:
      bounds.setLeft(bounds.right() + 1 - thickness);
      break;
  }
  setGeometry(bounds);
  if (OnAutoSized) OnAutoSized(*this);
}

bool TCoolDockBar::AnyClientShown() const {
  const TCoolDockTree& tree = manager_->Tree();
  return tree.FrameVisible(tree.Root());
}

std::string TCoolDockBar::SaveLayout() const { return manager_->SavedLayout(); }

bool TCoolDockBar::LoadLayout(std::string_view bytes) { return manager_->LoadLayout(bytes); }

TCoolDockFrame* TCoolDockBar::FrameAt(QPoint point) const { return manager_->Tree().LeafAt(point); }

TDockControl* TCoolDockBar::ReloadDockedControl(const std::string& name) {
  // A handler replaces the search entirely, even when it returns null. Otherwise the name is
  // matched against the object names of everything inside the bar's top-level window, and a widget
  // that is no TDockControl gives null.
  if (OnReloadDockedControl) return OnReloadDockedControl(*this, name);
  QWidget* owner = window();
  auto* widget = owner ? owner->findChild<QWidget*>(QString::fromStdString(name)) : nullptr;
  return dynamic_cast<TDockControl*>(widget);
}

// Opens a closed bar and leaves one that already has a thickness alone. A stored content extent
// wins over the undocked size, which only fills in extents that are zero or negative. For a
// vertical bar with nothing stored, a window 200 wide and a split bar of 4 give a thickness of
// 204.
void TCoolDockBar::GrowToContent(QSize undocked) {
  if (!autoSize_ || Thickness() > 0) return;
  QSize content = contentSize_;
  if (content.width() <= 0) content.setWidth(undocked.width());
  if (content.height() <= 0) content.setHeight(undocked.height());
  contentSize_ = content;
  SetThickness((Vertical() ? content.width() : content.height()) + splitBarWidth_);
}

void TCoolDockBar::DoAddDockClient(TDockControl* client, QRect rect, TDockControl* dropControl, TAlign side) {
  QWidget* widget = client ? client->DragWidget() : nullptr;
  // Read before the base class adds the client, so the answer concerns only the windows docked
  // until now.
  const bool first = !AnyClientShown();
  // The filter reports when the window is shown or hidden later, which is how the bar learns to
  // open or close; DoRemoveDockClient takes it off again.
  if (widget) widget->installEventFilter(this);
  if (first && widget && !widget->isHidden() && !manager_->Loading()) {
    // The first window opens the bar to the size it had undocked.
    contentSize_ = QSize();
    GrowToContent(client->FloatingSize());
  }
  TDockControl::DoAddDockClient(client, rect, dropControl, side);
  if (!manager_->Loading()) manager_->ResetBounds(true);
}

void TCoolDockBar::DoRemoveDockClient(TDockControl* client) {
  // A press that belongs to the leaving window is dropped before the base class removes it.
  // Otherwise the coming mouse release would act on a frame whose window is gone.
  if (interaction_ != TInteraction::None && frame_ && frame_->Control == client) {
    interaction_ = TInteraction::None;
    frame_ = nullptr;
    TDockPreview::Hide();
  }
  if (QWidget* widget = client ? client->DragWidget() : nullptr) widget->removeEventFilter(this);
  TDockControl::DoRemoveDockClient(client);
  Changed();
}

// The bar shows only while a docked window does.
void TCoolDockBar::Changed() {
  // While a layout loads, windows come and go in between states, and reacting to each of them
  // would resize the bar repeatedly.
  if (manager_->Loading()) return;
  if (!AnyClientShown()) {
    // Without auto size an empty bar keeps its thickness and is only repainted.
    if (autoSize_) SetThickness(0);
  } else {
    manager_->ResetBounds(true);
  }
  update();
}

void TCoolDockBar::ClientVisibilityChanged(QWidget* client, bool shown) {
  if (manager_->Loading()) return;
  manager_->Tree().Layout(DockClientRect());
  if (shown) {
    int showing = 0;
    for (TDockControl* control : manager_->Tree().Controls())
      if (control->DragWidget() && !control->DragWidget()->isHidden()) ++showing;
    // Exactly one window showing means that the bar was empty until now. Unlike a first docking,
    // contentSize_ is not cleared here, so the bar reopens at the extent it last had; the undocked
    // size only fills gaps.
    if (showing == 1) {
      auto* dock = dynamic_cast<TDockControl*>(client);
      GrowToContent(dock ? dock->FloatingSize() : client->size());
    }
  }
  Changed();
}

bool TCoolDockBar::eventFilter(QObject* watched, QEvent* event) {
  auto* widget = qobject_cast<QWidget*>(watched);
  // The parent test ignores windows that have moved elsewhere. ShowToParent and HideToParent are
  // used because they tell of the window's own state, and so arrive even while the bar itself is
  // not visible. The events are only observed and still reach the window.
  if (widget && widget->parentWidget() == this) {
    if (event->type() == QEvent::ShowToParent) ClientVisibilityChanged(widget, true);
    if (event->type() == QEvent::HideToParent) ClientVisibilityChanged(widget, false);
  }
  return QWidget::eventFilter(watched, event);
}

void TCoolDockBar::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  if (AnyClientShown()) {
    // Kept for the next opening of the bar and for the stored layout.
    const QRect client = DockClientRect();
    // Only the extent across the bar is stored, without the split bar, which GrowToContent adds
    // again: 204 wide with a split bar of 4 stores 200 and reopens at 204. Closing the bar does
    // not overwrite the value, since no client is shown by then.
    if (Vertical())
      contentSize_.setWidth(client.width());
    else
      contentSize_.setHeight(client.height());
  }
  manager_->ResetBounds(false);
}

void TCoolDockBar::PositionDockRect(TDragDockObject* source) {
  TDockControl* client = source->Control();
  const QPoint pointer = mapFromGlobal(source->DragPos());
  const TCoolDockTree& tree = manager_->Tree();
  int others = 0;
  for (TDockControl* control : tree.Controls())
    if (control != client && control->DragWidget() && !control->DragWidget()->isHidden()) ++others;
  source->DropOnControl = nullptr;
  // With fewer than two other windows showing, the drop is aimed at the bar as a whole. From two
  // on, the window under the pointer becomes the target and the nearest edge of its frame the
  // side. The dragged window is neither counted nor taken as its own target.
  if (others >= 2) {
    const TCoolDockFrame* frame = tree.LeafAt(pointer);
    if (frame && frame->Control != client) {
      source->DropOnControl = frame->Control;
      source->DropAlign = NearestEdge(frame->Bounds, pointer);
    }
  }
  if (!source->DropOnControl) source->DropAlign = NearestEdge(rect(), pointer);
  if (!AnyClientShown()) {
    // An empty bar shows the window's undocked extent from the bar's outer edge.
    const QSize size = client ? client->FloatingSize() : QSize();
    const QPoint origin = mapToGlobal(QPoint(0, 0));
    QRect dock(origin, QSize(width(), height()));
    // The preview is in screen coordinates and grows inwards from the outer edge. A closed right
    // bar at x 1000 with a window 200 wide shows a rectangle from x 800 up to 1000, as long as the
    // bar is high.
    switch (align_) {
      case TAlign::Top:
      case TAlign::None:
        dock.setHeight(size.height());
        break;
      case TAlign::Bottom:
        dock = QRect(origin.x(), origin.y() + height() - size.height(), width(), size.height());
        break;
      case TAlign::Left:
        dock.setWidth(size.width());
        break;
      case TAlign::Right:
        dock = QRect(origin.x() + width() - size.width(), origin.y(), size.width(), height());
        break;
    }
    source->DockRect = dock;
    return;
  }
  QRect dock;
  manager_->PositionDockRect(client, source->DropOnControl, source->DropAlign, dock);
  source->DockRect = dock;
}

void TCoolDockBar::MeasureBtn(const QRect& barRect, QRect& btnRect) {
  if (OnMeasureBtn) {
    OnMeasureBtn(*this, barRect, btnRect);
    return;
  }
  // The button is a square one pixel smaller than the caption is thick, at the right end of a
  // horizontal caption or the top of an upright one. A caption of 200 by 16 at the origin gives a
  // 15 by 15 button at (185, 0). In a caption narrower than that the button shrinks to the width
  // there is.
  if (Vertical()) {
    const int side = std::max(0, barRect.height() - 1);
    const int right = barRect.left() + barRect.width();
    const int left = std::max(barRect.left(), right - side);
    btnRect = QRect(left, barRect.top(), std::max(0, right - left), side);
  } else {
    const int side = std::max(0, barRect.width() - 1);
    btnRect = QRect(barRect.left(), barRect.top(), side, std::min(side, barRect.height()));
  }
}

void TCoolDockBar::PaintBar(QWidget* control, TCanvas& canvas, const QRect& barRect, const QRect& btnRect) {
  // The button is drawn pressed only for the window whose button was pressed, and only while the
  // pointer is over it. A handler for the bar replaces the grip alone: PaintBtn still runs after
  // it.
  const bool down = interaction_ == TInteraction::ClosePressed && buttonDown_ && frame_ &&
                    frame_->Control && frame_->Control->DragWidget() == control;
  if (OnPaintBar) {
    OnPaintBar(*this, control, canvas, barRect, btnRect);
  } else {
    // An etched grip with two raised ridges along the caption, the button left alone.
    QRect grip = barRect;
    if (Vertical()) {
      // The grip stops short of the button and is 7 pixels thick, centred in the caption. For a
      // 200 by 16 caption whose button starts at x 185, it covers x 2 to 182 and starts at y 5.
      grip.setRight(btnRect.left() - 3);
      grip = QRect(grip.left() + 2, grip.top() + barRect.height() / 2 - 3, std::max(0, grip.width() - 2), 7);
    } else {
      grip.setTop(btnRect.bottom() + 3);
      grip = QRect(grip.left() + barRect.width() / 2 - 3, grip.top(), 7, std::max(0, barRect.bottom() - grip.top() - 1));
    }
    if (!grip.isEmpty()) {
      canvas.DrawEdge(grip, EDGE_ETCHED, BF_RECT);
      for (int ridge = 0; ridge < 2; ++ridge) {
        // The highlight lines lie at offsets 2 and 4 within the grip, each followed by its shadow
        // line at 3 and 5.
        const QRect line = Vertical() ? QRect(grip.left() + 2, grip.top() + 2 + ridge * 2, grip.width() - 4, 1)
                                      : QRect(grip.left() + 2 + ridge * 2, grip.top() + 2, 1, grip.height() - 4);
        canvas.FillRect(line.adjusted(0, 0, 0, 0), clBtnHighlight);
        canvas.FillRect(line.translated(Vertical() ? QPoint(0, 1) : QPoint(1, 0)), clBtnShadow);
      }
    }
  }
  PaintBtn(control, canvas, down, btnRect);
}

void TCoolDockBar::PaintBtn(QWidget* control, TCanvas& canvas, bool down, const QRect& btnRect) {
  if (OnPaintBtn) {
    OnPaintBtn(*this, control, canvas, btnRect, down);
    return;
  }
  if (btnRect.width() < 4 || btnRect.height() < 4) return;
  // A caption close button: a raised (pressed: sunken) face with a cross.
  canvas.FillRect(btnRect, clBtnFace);
  canvas.DrawEdge(btnRect, down ? EDGE_SUNKEN : EDGE_RAISED, BF_RECT);
  // The pressed cross moves one pixel right and down, so that it seems to sink with the face.
  const QRect cross = btnRect.adjusted(3, 3, -4, -4).translated(down ? 1 : 0, down ? 1 : 0);
  canvas.SetPen(clBtnText);
  // Two passes one pixel apart make each diagonal two pixels wide.
  for (int shift = 0; shift < 2; ++shift) {
    canvas.MoveTo(cross.left() + shift, cross.top());
    canvas.LineTo(cross.right() + shift, cross.bottom() + 1);
    canvas.MoveTo(cross.right() + shift, cross.top());
    canvas.LineTo(cross.left() + shift - 1, cross.bottom() + 1);
  }
}

void TCoolDockBar::paintEvent(QPaintEvent* /*event*/) {
  QPainter painter(this);
  TCanvas canvas(painter);
  // The bar fills its own background because auto fill is off; it must come first, or it would
  // cover what the manager paints.
  canvas.FillRect(rect(), clBtnFace);
  manager_->PaintSite(canvas);
}

int TCoolDockBar::ThicknessAt(QPoint point) const {
  // Measured from the outer edge, the split bar's middle under the pointer.
  const int half = splitBarWidth_ / 2;
  // With a split bar of 4, a top bar 100 thick has its split bar at y 96 to 99, and a pointer at y
  // 98 gives 98 + 2 = 100, so pressing on the middle does not make the bar jump. The pointer may
  // be outside the bar during a drag; callers clamp the result.
  switch (align_) {
    case TAlign::Top:
    case TAlign::None:
      return point.y() + half;
    case TAlign::Bottom:
      return height() - point.y() + half;
    case TAlign::Left:
      return point.x() + half;
    case TAlign::Right:
      return width() - point.x() + half;
  }
  return 0;
}

int TCoolDockBar::MaxThickness() {
  if (OnMaxThickness) return OnMaxThickness(*this);
  const QWidget* parent = parentWidget();
  // With no parent to measure, the present thickness is the limit: the bar can be made thinner but
  // not thicker.
  if (!parent) return Thickness();
  return Vertical() ? parent->contentsRect().width() : parent->contentsRect().height();
}

void TCoolDockBar::ShowLine(QRect local, TResizeStyle style) {
  // The preview is placed on the screen, not in the bar, so the line can be shown beyond the bar's
  // own bounds.
  TDockPreview::ShowBar(QRect(mapToGlobal(local.topLeft()), local.size()), style == TResizeStyle::rsPattern);
}

void TCoolDockBar::UpdateCursor(QPoint point) {
  // During an interaction the cursor stays as it was at the press, even when the pointer leaves
  // the splitter. The tests below run in the same order as in mousePressEvent, so the cursor shows
  // what a press would do.
  if (interaction_ != TInteraction::None) return;
  if (SplitBarRect().contains(point)) {
    setCursor(Vertical() ? Qt::SplitHCursor : Qt::SplitVCursor);
    return;
  }
  const TCoolDockHit hit = manager_->Tree().HitTest(point);
  if (hit.Part == TCoolDockHit::TPart::Splitter && dockResizeStyle_ != TResizeStyle::rsNone) {
    setCursor(TCoolDockTree::SplitsStacked(hit.Frame) ? Qt::SplitVCursor : Qt::SplitHCursor);
    return;
  }
  unsetCursor();
}

void TCoolDockBar::mousePressEvent(QMouseEvent* event) {
  if (event->button() != Qt::LeftButton || interaction_ != TInteraction::None) {
    QWidget::mousePressEvent(event);
    return;
  }
  const QPoint point = event->position().toPoint();
  pressPoint_ = point;
  if (SplitBarRect().contains(point)) {
    interaction_ = TInteraction::SizingBar;
    // For SizingBar, position_ holds a thickness. It is set at the press because the release
    // applies it even if the mouse never moved. The inner max keeps the upper limit from falling
    // below the lower one, which std::clamp does not allow: a maximum of 0 with a split bar of 4
    // gives the range 4 to 4.
    position_ = std::clamp(ThicknessAt(point), splitBarWidth_, std::max(splitBarWidth_, MaxThickness()));
    return;
  }
  const TCoolDockHit hit = manager_->Tree().HitTest(point);
  switch (hit.Part) {
    case TCoolDockHit::TPart::Splitter: {
      if (dockResizeStyle_ == TResizeStyle::rsNone) break;
      interaction_ = TInteraction::SizingFrame;
      frame_ = hit.Frame;
      const bool y = TCoolDockTree::SplitsStacked(frame_);
      const auto [lowest, highest] = manager_->Tree().SplitterRange(frame_);
      // For SizingFrame, position_ holds the splitter's top or left edge in the bar's coordinates,
      // half a splitter before the pointer and within the range the tree allows.
      position_ = std::clamp((y ? point.y() : point.x()) - splitBarWidth_ / 2, lowest, highest);
      // With rsUpdate the frames themselves follow the mouse, so a preview line is needed only in
      // the other styles.
      if (dockResizeStyle_ != TResizeStyle::rsUpdate) {
        const QRect line = frame_->SplitterRect;
        ShowLine(y ? QRect(line.left(), position_, line.width(), splitBarWidth_)
                   : QRect(position_, line.top(), splitBarWidth_, line.height()),
                 dockResizeStyle_);
      }
      return;
    }
    case TCoolDockHit::TPart::Button:
      interaction_ = TInteraction::ClosePressed;
      frame_ = hit.Frame;
      buttonDown_ = true;
      update(frame_->ButtonRect);
      return;
    case TCoolDockHit::TPart::Caption: {
      // interaction_ stays None for a caption, so the bar's own move and release code does not
      // take part in what follows.
      TDockControl* control = hit.Frame->Control;
      if (QWidget* widget = control ? control->DragWidget() : nullptr) {
        widget->setFocus(Qt::MouseFocusReason);
        // Not at once: a click or a double click stays a click.
        control->BeginDrag(false);
      }
      return;
    }
    default:
      break;
  }
  QWidget::mousePressEvent(event);
}

void TCoolDockBar::mouseDoubleClickEvent(QMouseEvent* event) {
  const QPoint point = event->position().toPoint();
  const TCoolDockHit hit = manager_->Tree().HitTest(point);
  if (event->button() == Qt::LeftButton && hit.Part == TCoolDockHit::TPart::Caption && hit.Frame->Control) {
    // Floats at its undocked size with the pointer on its top edge.
    TDockControl* control = hit.Frame->Control;
    // The window is placed 8 pixels above the pointer and at most 40 to its left: a window 300
    // wide starts 40 pixels left of the pointer, one 60 wide starts 30 left, at its middle.
    const QSize size = control->FloatingSize();
    const QPoint global = mapToGlobal(point);
    // Near a screen edge it is moved in, caption and all, rather than follow the pointer out.
    control->ManualFloat(KeptOnWorkArea(QRect(global - QPoint(std::min(size.width() / 2, 40), 8), size)));
    return;
  }
  // Qt sends a double click in place of the second press, so elsewhere it is handled as a press;
  // otherwise a quick second click on a button or splitter would be lost.
  mousePressEvent(event);
}

void TCoolDockBar::mouseMoveEvent(QMouseEvent* event) {
  const QPoint point = event->position().toPoint();
  switch (interaction_) {
    case TInteraction::None:
      UpdateCursor(point);
      break;
    case TInteraction::SizingBar: {
      const int thickness = std::clamp(ThicknessAt(point), splitBarWidth_, std::max(splitBarWidth_, MaxThickness()));
      if (thickness == position_) break;
      position_ = thickness;
      if (resizeStyle_ == TResizeStyle::rsUpdate) {
        SetThickness(position_);
      } else {
        QRect line = SplitBarRect();
        // The bar keeps its size until the release, so only the line moves, by the difference in
        // thickness. Going from 100 to 120, the line of a top bar moves 20 down and that of a
        // bottom bar 20 up, as its inner edge is the upper one.
        const int shift = position_ - Thickness();
        if (align_ == TAlign::Top) line.translate(0, shift);
        if (align_ == TAlign::Bottom) line.translate(0, -shift);
        if (align_ == TAlign::Left) line.translate(shift, 0);
        if (align_ == TAlign::Right) line.translate(-shift, 0);
        ShowLine(line, resizeStyle_);
      }
      break;
    }
    case TInteraction::SizingFrame: {
      if (!frame_) break;
      const bool y = TCoolDockTree::SplitsStacked(frame_);
      const auto [lowest, highest] = manager_->Tree().SplitterRange(frame_);
      const int position = std::clamp((y ? point.y() : point.x()) - splitBarWidth_ / 2, lowest, highest);
      if (position == position_) break;
      position_ = position;
      if (dockResizeStyle_ == TResizeStyle::rsUpdate) {
        // The tree takes the new position first; the manager then applies the bounds that follow
        // from it.
        manager_->Tree().MoveSplitter(frame_, position_);
        manager_->ApplyBounds();
      } else {
        const QRect line = frame_->SplitterRect;
        ShowLine(y ? QRect(line.left(), position_, line.width(), splitBarWidth_)
                   : QRect(position_, line.top(), splitBarWidth_, line.height()),
                 dockResizeStyle_);
      }
      break;
    }
    case TInteraction::ClosePressed: {
      // Leaving the button lets it spring up and coming back presses it again, as with an ordinary
      // button. Only the place of the release decides whether the window closes.
      const bool over = frame_ && frame_->ButtonRect.contains(point);
      if (over != buttonDown_) {
        buttonDown_ = over;
        if (frame_) update(frame_->ButtonRect);
      }
      break;
    }
    case TInteraction::CaptionPressed:
      break;
  }
  QWidget::mouseMoveEvent(event);
}

void TCoolDockBar::mouseReleaseEvent(QMouseEvent* event) {
  if (event->button() == Qt::LeftButton && interaction_ != TInteraction::None) {
    EndInteraction(event->position().toPoint(), true);
    return;
  }
  QWidget::mouseReleaseEvent(event);
}

void TCoolDockBar::EndInteraction(QPoint point, bool apply) {
  // The state is copied and cleared before anything is applied, because the steps below can call
  // back into the bar: a new thickness raises a resize, and closing a window can undock it. Those
  // calls must find no interaction in progress. With apply false the interaction is simply
  // dropped.
  const TInteraction interaction = interaction_;
  TCoolDockFrame* frame = frame_;
  interaction_ = TInteraction::None;
  frame_ = nullptr;
  TDockPreview::Hide();
  if (!apply) return;
  switch (interaction) {
    case TInteraction::SizingBar:
      // With rsUpdate the bar already has this thickness, and SetThickness returns at once.
      SetThickness(position_);
      break;
    case TInteraction::SizingFrame:
      if (frame) {
        manager_->Tree().MoveSplitter(frame, position_);
        manager_->ApplyBounds();
      }
      break;
    case TInteraction::ClosePressed: {
      buttonDown_ = false;
      // The release point is tested afresh instead of trusting buttonDown_, which reflects the
      // last move. After close() the frame is not used again, since closing may take it out of the
      // tree.
      if (!frame || !frame->ButtonRect.contains(point)) {
        update();
        break;
      }
      // Closing runs the window's own close handling; a tool window hides.
      if (QWidget* widget = frame->Control ? frame->Control->DragWidget() : nullptr) widget->close();
      break;
    }
    default:
      break;
  }
  update();
}

}  // namespace qm
