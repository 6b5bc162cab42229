#include "ui/XControlBar.h"

#include <QChildEvent>
#include <QCursor>
#include <QKeyEvent>
#include <QCoreApplication>
#include <QMouseEvent>
#include <QPainter>
#include <algorithm>

#include "platform/gui/Canvas.h"
#include "platform/gui/DragDockObject.h"
#include "platform/gui/DragManager.h"
#include "platform/gui/MouseCapture.h"
#include "ui/NeoToolBar.h"
#include "platform/gui/Color.h"

namespace qm {

namespace {

// The bevel drawn around the bar: raised outside, lowered inside, one pixel each.
constexpr int kBevel = 2;

TBandInsets Transposed(const TBandInsets& insets) { return {insets.top, insets.left, insets.bottom, insets.right}; }

QRect Transposed(const QRect& rect) { return {rect.y(), rect.x(), rect.height(), rect.width()}; }

QPoint Transposed(const QPoint& point) { return {point.y(), point.x()}; }

}  // namespace

bool ControlBarSizesWidth(bool vertical, TAlign align) {
  if (!vertical) return align == TAlign::Left || align == TAlign::Right;
  return align != TAlign::Top && align != TAlign::Bottom;
}

TCustomXControlBar::TCustomXControlBar(QWidget* parent) : QWidget(parent), TDockControl(this) {
  DockSite = true;
  setAttribute(Qt::WA_OpaquePaintEvent);
  setContentsMargins(kBevel, kBevel, kBevel, kBevel);
  resize(100, 50);
}

TCustomXControlBar::~TCustomXControlBar() {
  for (QWidget* control : Controls()) control->removeEventFilter(this);
}

void TCustomXControlBar::SetAlign(TAlign align) {
  if (align_ == align) return;
  align_ = align;
  // The side the bar sized for itself may now be the one its parent sets.
  setMinimumSize(0, 0);
  setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
  PostLayout();
}

void TCustomXControlBar::SetAutoSize(bool autoSize) {
  if (autoSize_ == autoSize) return;
  autoSize_ = autoSize;
  if (autoSize_) AdjustSize();
}

void TCustomXControlBar::SetPicture(const QImage& picture) {
  picture_ = picture;
  update();
}

TBandInsets TCustomXControlBar::DefaultInsets() const {
  const TBandInsets horizontal;
  return IsVertical() ? Transposed(horizontal) : horizontal;
}

std::vector<QWidget*> TCustomXControlBar::Controls() const {
  std::vector<QWidget*> controls;
  for (QObject* child : children()) {
    auto* widget = qobject_cast<QWidget*>(child);
    if (widget && !widget->isWindow()) controls.push_back(widget);
  }
  return controls;
}

QRect TCustomXControlBar::ToRows(const QRect& rect) const {
  const QRect inside = rect.translated(-contentsRect().topLeft());
  return IsVertical() ? Transposed(inside) : inside;
}

QRect TCustomXControlBar::FromRows(const QRect& rect) const {
  return (IsVertical() ? Transposed(rect) : rect).translated(contentsRect().topLeft());
}

QPoint TCustomXControlBar::ToRows(const QPoint& point) const {
  const QPoint inside = point - contentsRect().topLeft();
  return IsVertical() ? Transposed(inside) : inside;
}

TBandBounds TCustomXControlBar::Bounds(const QRect& rect) const {
  const QRect rows = ToRows(rect);
  return {rows.x(), rows.y(), rows.width(), rows.height()};
}

QRect TCustomXControlBar::Rect(const TBandBounds& bounds) const {
  return FromRows(QRect(bounds.left, bounds.top, bounds.width, bounds.height));
}

std::vector<TBandControl> TCustomXControlBar::BandControls() const {
  std::vector<TBandControl> controls;
  for (QWidget* control : Controls()) {
    const QSize hint = control->minimumSizeHint();
    const int least = IsVertical() ? std::max(control->minimumHeight(), hint.height())
                                   : std::max(control->minimumWidth(), hint.width());
    controls.push_back({control, Bounds(control->geometry()), !control->isHidden(), std::max(0, least)});
  }
  return controls;
}

QRect TCustomXControlBar::BandFrame(QWidget* control) const {
  const TBand* band = rows_.FindBand(control);
  if (!band) return {};
  const TBandInsets insets = IsVertical() ? Transposed(band->insets) : band->insets;
  return control->geometry().adjusted(-insets.left, -insets.top, insets.right, insets.bottom);
}

void TCustomXControlBar::NotifyBandMove(QWidget* control, QRect& rect) {
  if (OnBandMove) OnBandMove(*this, control, rect);
}

void TCustomXControlBar::NotifyBandPaint(QWidget* control, TCanvas& canvas, QRect& rect, TBandPaintOptions& options) {
  if (OnBandPaint) OnBandPaint(*this, control, canvas, rect, options);
}

void TCustomXControlBar::QueryBandInfo(QWidget* control, TBandInsets& insets, int& preferredSize, int& rowCount) {
  if (rowCount == 0) rowCount = 1;
  if (OnBandInfo) OnBandInfo(*this, control, insets, preferredSize, rowCount);
}

void TCustomXControlBar::DrawBandFrame(TCanvas& canvas, QWidget* control, QRect& rect) {
  TBandPaintOptions options = bpoGrabber | bpoFrame;
  NotifyBandPaint(control, canvas, rect, options);
  if (options & bpoFrame) canvas.DrawEdge(rect, BDR_RAISEDINNER, BF_RECT);
  if (!(options & bpoGrabber)) return;
  // Two raised strips, 3 pixels apart, across the band at its start.
  for (int strip = 0; strip < 2; ++strip) {
    const int offset = 3 + 3 * strip;
    const QRect grip = IsVertical() ? QRect(QPoint(rect.left() + 2, rect.top() + offset),
                                            QPoint(rect.right() - 3, rect.top() + offset + 2))
                                    : QRect(QPoint(rect.left() + offset, rect.top() + 2),
                                            QPoint(rect.left() + offset + 2, rect.bottom() - 3));
    canvas.DrawEdge(grip, BDR_RAISEDINNER, BF_RECT);
  }
}

void TCustomXControlBar::Relayout(QWidget* moving) {
  if (inLayout_) return;
  inLayout_ = true;
  // A control that changed its own bounds unheard (a hidden one hears no resize) takes its band
  // again from them.
  for (QWidget* control : Controls()) {
    const auto applied = applied_.find(control);
    if (control != moving && applied != applied_.end() && applied->second != control->geometry())
      rows_.Remove(control);
  }
  std::vector<TBandControl> controls = BandControls();
  if (moving && bandDragControl_ == moving) {
    // A band being dragged goes where the pointer puts its frame.
    const TBand* band = rows_.FindBand(moving);
    for (TBandControl& control : controls)
      if (band && control.control == moving)
        control.bounds = {band->originX + band->insets.left, band->originY + band->insets.top, control.bounds.width,
                          control.bounds.height};
  }
  rows_.OnBandInfo = [this](const void* control, TBandInsets& insets, int& rowCount) {
    TBandInsets own = IsVertical() ? Transposed(insets) : insets;
    int preferred = 0;
    QueryBandInfo(static_cast<QWidget*>(const_cast<void*>(control)), own, preferred, rowCount);
    insets = IsVertical() ? Transposed(own) : own;
  };
  rows_.OnBandMove = [this](const void* control, TBandBounds& frame) {
    QRect rect = Rect(frame);
    NotifyBandMove(static_cast<QWidget*>(const_cast<void*>(control)), rect);
    frame = Bounds(rect);
  };
  const int clientWidth = IsVertical() ? contentsRect().height() : contentsRect().width();
  const std::vector<TBandPlacement> placements = rows_.Layout(controls, clientWidth, moving);
  for (const TBandPlacement& placement : placements) {
    auto* control = static_cast<QWidget*>(const_cast<void*>(placement.control));
    control->setGeometry(Rect(placement.bounds));
  }
  applied_.clear();
  for (QWidget* control : Controls()) applied_[control] = control->geometry();
  if (!placements.empty() || moving) update();
  inLayout_ = false;
  if (autoSize_) AdjustSize();
}

void TCustomXControlBar::AdjustSize() {
  int along = 0;
  int across = 0;
  for (const auto& item : rows_.Bands()) {
    const TBand& band = *item;
    if (!band.visible || band.IsSubBand()) continue;
    auto* control = static_cast<QWidget*>(const_cast<void*>(band.control));
    const QRect bounds = ToRows(control->geometry());
    along = std::max(along, band.workX + bounds.width() + band.insets.left + band.insets.right);
    across = std::max(across, band.workY + bounds.height() + band.insets.top + band.insets.bottom);
  }
  // An empty bar takes no room at all; it still takes drops near its side.
  const QMargins margins = along > 0 ? contentsMargins() : QMargins();
  const QSize before = size();
  if (ControlBarSizesWidth(vertical_, align_))
    setFixedWidth((IsVertical() ? across : along) + margins.left() + margins.right());
  else
    setFixedHeight((IsVertical() ? along : across) + margins.top() + margins.bottom());
  if (size() != before && OnAutoSized) OnAutoSized(*this);
}

void TCustomXControlBar::FixBandPositions() {
  rows_.FixBandPositions(BandControls());
}

void TCustomXControlBar::PostLayout() {
  if (layoutPosted_) return;
  layoutPosted_ = true;
  QCoreApplication::postEvent(this, new QEvent(QEvent::LayoutRequest));
}

bool TCustomXControlBar::event(QEvent* event) {
  if (event->type() == QEvent::LayoutRequest) {
    layoutPosted_ = false;
    Relayout();
    return true;
  }
  // The mouse taken for a band drag went elsewhere: the band stays where it is.
  if (event->type() == TCaptureChangedEvent::EventType() && holdsCapture_) {
    holdsCapture_ = false;
    if (bandDragControl_) EndBandDrag();
    return true;
  }
  return QWidget::event(event);
}

bool TCustomXControlBar::eventFilter(QObject* watched, QEvent* event) {
  auto* control = qobject_cast<QWidget*>(watched);
  if (!control || control->parent() != this || inLayout_) return QWidget::eventFilter(watched, event);
  switch (event->type()) {
    case QEvent::Move:
    case QEvent::Resize: {
      const auto applied = applied_.find(control);
      if (applied == applied_.end() || applied->second != control->geometry()) Relayout(control);
      break;
    }
    case QEvent::ShowToParent:
    case QEvent::HideToParent:
      Relayout();
      // Its band's frame and grabber come or go even when no other band moves.
      update();
      break;
    default:
      break;
  }
  return QWidget::eventFilter(watched, event);
}

void TCustomXControlBar::childEvent(QChildEvent* event) {
  QWidget::childEvent(event);
  QObject* child = event->child();
  if (event->added() && child->isWidgetType()) {
    child->installEventFilter(this);
    PostLayout();
  } else if (event->removed()) {
    // A widget being destroyed is no longer one here: its band is found by its address alone.
    auto* control = reinterpret_cast<QWidget*>(child);
    if (!rows_.FindBand(control) && !applied_.contains(control)) return;
    child->removeEventFilter(this);
    ControlLeft(control);
  }
}

// The control was undocked or destroyed (then only its address is used): its band goes and the
// bar shrinks around the rest.
void TCustomXControlBar::ControlLeft(QWidget* control) {
  if (bandDragControl_.data() == control) bandDragControl_ = nullptr;
  changingControl_ = control;
  rows_.Remove(control);
  applied_.erase(control);
  if (autoSize_) AdjustSize();
  update();
}

void TCustomXControlBar::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  Relayout();
}

void TCustomXControlBar::paintEvent(QPaintEvent* /*event*/) {
  QPainter painter(this);
  TCanvas canvas(painter);
  if (!picture_.isNull())
    canvas.TileImage(rect(), picture_, QPoint(0, 0));
  else
    canvas.FillRect(rect(), clBtnFace);
  canvas.DrawEdge(rect(), BDR_RAISEDOUTER | BDR_SUNKENINNER, BF_RECT);
  if (OnPaint) OnPaint(*this, canvas);
  for (const auto& band : rows_.Bands()) {
    if (!band->visible || band->IsSubBand()) continue;
    auto* control = static_cast<QWidget*>(const_cast<void*>(band->control));
    QRect frame = BandFrame(control);
    DrawBandFrame(canvas, control, frame);
  }
}

void TCustomXControlBar::PressBand(const QPoint& point, bool doubleClick) {
  const QPoint rowPoint = ToRows(point);
  TBand* band = rows_.BandAt(BandControls(), rowPoint.x(), rowPoint.y());
  if (!band) return;
  auto* control = static_cast<QWidget*>(const_cast<void*>(band->control));
  if (doubleClick && StartBandDrag(control, point.x(), point.y(), false)) return;
  bandDragControl_ = control;
  if (changingControl_ == control)
    changingControl_ = nullptr;
  else
    FixBandPositions();
  bandDragOffset_ = QPoint(band->originX, band->originY) - rowPoint;
  bandDragBar_ = ToRows(rect());
  bandDragLayout_.clear();
  for (QWidget* each : Controls()) bandDragLayout_[each] = each->geometry();
}

// The bands go back to where they stood when the band drag began, the rows with them.
void TCustomXControlBar::RestoreBandDragLayout() {
  inLayout_ = true;
  for (QWidget* control : Controls()) {
    const auto stood = bandDragLayout_.find(control);
    if (stood != bandDragLayout_.end()) control->setGeometry(stood->second);
  }
  inLayout_ = false;
  bandDragLayout_.clear();
  rows_.Clear();
  Relayout();
}

// The side facing the window's inside: below a bar along the top, beside one along the left.
bool TCustomXControlBar::PastInnerEdge(const QPoint& rowPoint) const {
  const TAlign side = DockSiteAlign();
  if (side == TAlign::Top || side == TAlign::Left) return rowPoint.y() > bandDragBar_.bottom();
  return rowPoint.y() < bandDragBar_.top();
}

void TCustomXControlBar::DragBandTo(const QPoint& point) {
  QWidget* control = bandDragControl_;
  TBand* band = rows_.FindBand(control);
  if (!band) return;
  const QPoint origin = ToRows(point) + bandDragOffset_;
  const QRect bounds = ToRows(control->geometry());
  band->originX = band->workX = origin.x();
  band->originY = band->workY = origin.y();
  band->workWidth = bounds.width() + band->insets.left + band->insets.right;
  if (autoDrag_) {
    // Dragged off the bar by more than the band's own depth, the band leaves it.
    const int depth = bounds.height();
    const QRect client = ToRows(contentsRect());
    // The pointer past the bar's inner edge, as the bar stood when the drag began, takes the band
    // off too: a band on its way out never makes the bar grow a row first.
    const bool inside = origin.x() >= -depth && origin.x() <= client.width() && origin.y() >= -depth &&
                        origin.y() <= client.height() && !PastInnerEdge(ToRows(point));
    if (!inside && StartBandDrag(control, point.x(), point.y(), true)) return;
  }
  Relayout(control);
}

void TCustomXControlBar::EndBandDrag() {
  QWidget* control = bandDragControl_;
  bandDragControl_ = nullptr;
  if (holdsCapture_) {
    holdsCapture_ = false;
    if (TCaptureManager::Instance().GetCapture() == this) TCaptureManager::Instance().ReleaseCapture();
  }
  if (control && changingControl_ == control)
    changingControl_ = nullptr;
  else
    FixBandPositions();
}

bool TCustomXControlBar::StartBandDrag(QWidget* control, int x, int y, bool /*keepCapture*/) {
  bool drag = true;
  if (OnBandDrag) OnBandDrag(*this, control, drag);
  if (!drag) return false;
  bool started = false;
  if (OnDockDrag) {
    started = OnDockDrag(*this, control, mapToGlobal(QPoint(x, y)));
  } else if (auto* client = dynamic_cast<TDockControl*>(control); client && client->DragKind == TDragKind::Dock) {
    client->BeginDrag(true);
    started = client->Dragging();
  }
  if (!started) return false;
  if (bandDragControl_ == control) {
    bandDragControl_ = nullptr;
    // Until the drop the band keeps the place it was taken from, and the bar the rows it had:
    // a row the drag made for it goes again.
    if (control->parentWidget() == this) RestoreBandDragLayout();
  }
  return true;
}

void TCustomXControlBar::mousePressEvent(QMouseEvent* event) {
  if (event->button() == Qt::LeftButton) PressBand(event->position().toPoint(), false);
  QWidget::mousePressEvent(event);
}

void TCustomXControlBar::mouseDoubleClickEvent(QMouseEvent* event) {
  if (event->button() == Qt::LeftButton) PressBand(event->position().toPoint(), true);
  QWidget::mouseDoubleClickEvent(event);
}

void TCustomXControlBar::mouseMoveEvent(QMouseEvent* event) {
  if (bandDragControl_) {
    const QPoint point = event->position().toPoint();
    // Ctrl tears the band off the bar.
    if (autoDrag_ && (event->modifiers() & Qt::ControlModifier) &&
        StartBandDrag(bandDragControl_, point.x(), point.y(), true))
      return;
    DragBandTo(point);
  }
  QWidget::mouseMoveEvent(event);
}

void TCustomXControlBar::mouseReleaseEvent(QMouseEvent* event) {
  if (event->button() == Qt::LeftButton && bandDragControl_) EndBandDrag();
  QWidget::mouseReleaseEvent(event);
}

void TCustomXControlBar::keyPressEvent(QKeyEvent* event) {
  if (event->key() == Qt::Key_Control && bandDragControl_ && autoDrag_) {
    const QPoint point = mapFromGlobal(QCursor::pos());
    StartBandDrag(bandDragControl_, point.x(), point.y(), true);
  }
  QWidget::keyPressEvent(event);
}

TAlign TCustomXControlBar::DockSiteAlign() const {
  if (IsVertical()) return align_ == TAlign::Right ? TAlign::Right : TAlign::Left;
  return align_ == TAlign::Bottom ? TAlign::Bottom : TAlign::Top;
}

bool TCustomXControlBar::DoDockOver(TDragDockObject* source, QPoint point, TDragState state) {
  const bool accepted = TDockControl::DoDockOver(source, point, state);
  if (accepted && state == TDragState::Move && autoDrag_ && autoDock_) DockAtOnce(source);
  return accepted;
}

// The drag of a floating control ends where the bar shows it, without a drop: the bar takes the
// mouse (which cancels the drag), docks the control there and goes on as if its band had been
// pressed there. A float host moved by the window manager is left alone: the pointer is the
// window manager's until the button comes up.
void TCustomXControlBar::DockAtOnce(TDragDockObject* source) {
  TDockControl* client = source->Control();
  QWidget* control = client ? client->DragWidget() : nullptr;
  TDragManager& drags = TDragManager::Instance();
  if (!control || !client->Floating() || drags.DragObject() != source || !drags.DragStarted() || bandDragControl_)
    return;
  const TBandInsets insets = DefaultInsets();
  const QPoint position = mapFromGlobal(source->DockRect.topLeft()) + QPoint(insets.left, insets.top);
  const QPoint screenPoint = source->DragPos();
  const TDockControlRef clientRef(client);
  const QPointer<QWidget> self(this);
  // The source hears that it lost the mouse: its drag ends and source is gone.
  TCaptureManager::Instance().SetCapture(this);
  if (!self) return;
  if (!clientRef.Get() || drags.DragObject() || !DockControlAt(*client, position)) {
    if (TCaptureManager::Instance().GetCapture() == this) TCaptureManager::Instance().ReleaseCapture();
    return;
  }
  holdsCapture_ = true;
  Relayout(control);
  // Held where the pointer is, the band keeps its place under it; a band snapped off the
  // pointer onto a row is held at its top-left.
  const QPoint pointer = mapFromGlobal(screenPoint);
  PressBand(BandFrame(control).contains(pointer) ? pointer : control->geometry().topLeft(), false);
  if (!bandDragControl_) EndBandDrag();
}

// A toolbar dragged over the bar shows as it would lie in one row (column), on a whole row.
void TCustomXControlBar::PositionDockRect(TDragDockObject* source) {
  TDockControl::PositionDockRect(source);
  TDockControl* client = source->Control();
  auto* toolBar = client ? dynamic_cast<TCustomNeoToolBar*>(client->DragWidget()) : nullptr;
  if (!toolBar) return;
  int width = 0;
  int height = 0;
  toolBar->GetLayoutSize(width, height, false, IsVertical() ? TNTBStyle::Vertical : TNTBStyle::Horizon);
  const QSize extra = toolBar->NonClientExtra();
  const QRect floating = source->FloatingRect(source->DragPos());
  QRect rect = ToRows(QRect(mapFromGlobal(floating.topLeft()), QSize(width + extra.width(), height + extra.height())));
  const TBandInsets insets;
  const int rowSize = RowSize();
  int across = rect.top() - insets.top;
  across = (across >= 0 ? across / rowSize : -((-across + rowSize - 1) / rowSize)) * rowSize + insets.top;
  // An empty bar at the bottom (right) edge grows away from the side it sits on.
  const bool empty = std::none_of(rows_.Bands().begin(), rows_.Bands().end(), [](const auto& band) { return band->visible; });
  if (empty && (align_ == TAlign::Bottom || align_ == TAlign::Right)) across -= rowSize;
  rect.moveTop(across);
  rect.adjust(-insets.left, -insets.top, insets.right, insets.bottom);
  const QRect frame = FromRows(rect);
  source->DockRect = QRect(mapToGlobal(frame.topLeft()), frame.size());
}

bool TCustomXControlBar::DockControlAt(TDockControl& client, QPoint position) {
  manualPosition_ = position;
  const bool docked = client.ManualDock(this);
  manualPosition_.reset();
  return docked;
}

// A dropped control lands inside the frame the drag showed; one docked by hand where asked.
void TCustomXControlBar::DoDockClient(TDockClientNotice& notice) {
  if (notice.Source && manualPosition_) {
    notice.Source->DockRect.moveTopLeft(mapToGlobal(*manualPosition_));
  } else if (notice.Source) {
    const TBandInsets insets = DefaultInsets();
    notice.Source->DockRect.adjust(insets.left, insets.top, -insets.right, -insets.bottom);
  }
  TDockControl::DoDockClient(notice);
}

void TCustomXControlBar::DoAddDockClient(TDockControl* client, QRect rect, TDockControl* dropControl, TAlign side) {
  TDockControl::DoAddDockClient(client, rect, dropControl, side);
  QWidget* widget = client ? client->DragWidget() : nullptr;
  if (!widget || widget->parentWidget() != this) return;
  Relayout(widget);
}

}  // namespace qm
