// The floating container of a torn-off control.
#include "ui/ToolBarContainer.h"

#include <algorithm>

#include <QCoreApplication>
#include <QEvent>
#include <QHideEvent>
#include <QMouseEvent>
#include <QShowEvent>
#include <QTimer>

#include "platform/gui/DragDockObject.h"
#include "platform/gui/FittingClient.h"
#include "platform/gui/FloatHostTracker.h"
#include "ui/ContainerFitting.h"
#include "ui/StationForm.h"

namespace qm {

namespace {

// How long a sizing must pause, with the button up, before the container settles.
constexpr int kSizingPauseMs = 60;
// Beside its caption's text the window manager's title bar needs room for its buttons and a
// part to drag the window by.
constexpr int kCaptionRoom = 128;

const TFittingClient* FittingOf(TDockControl* control) {
  return control ? dynamic_cast<const TFittingClient*>(control) : nullptr;
}

}  // namespace

TToolBarContainer::TToolBarContainer(TComponent* owner) : TToolForm(owner, nullptr), TDockControl(this) {
  setWindowFlag(Qt::WindowDoesNotAcceptFocus);
  setAttribute(Qt::WA_ShowWithoutActivating);
  setFocusPolicy(Qt::NoFocus);
  setAutoFillBackground(true);
  SetCaption(QStringLiteral("ToolBarContainer"));
  DockSite = true;
  sizingPause_ = new QTimer(this);
  sizingPause_->setSingleShot(true);
  sizingPause_->setInterval(kSizingPauseMs);
  connect(sizingPause_, &QTimer::timeout, this, [this] {
    const TPointerState pointer = TFloatHostTracker::Instance().PointerNow();
    if (pointer.Known && pointer.LeftButton)
      sizingPause_->start();
    else
      FinishSizing();
  });
}

TToolBarContainer::~TToolBarContainer() = default;

TDockControl* TToolBarContainer::Make(TDockControl& /*client*/) { return MakeForm<TToolBarContainer>(); }

void TToolBarContainer::setVisible(bool visible) {
  QWidget* station = parentWidget();
  if (visible && station && !station->isVisible()) {
    if (!waitsForStation_) station->installEventFilter(this);
    waitsForStation_ = true;
    return;
  }
  if (!visible && waitsForStation_) {
    waitsForStation_ = false;
    if (station) station->removeEventFilter(this);
  }
  TToolForm::setVisible(visible);
}

void TToolBarContainer::DoCreate() {
  TToolForm::DoCreate();
  // The first docked control gives the size.
  resize(0, 0);
}

TDockControl* TToolBarContainer::ToolBar() const {
  return DockClients().empty() ? nullptr : DockClients().front();
}

int TToolBarContainer::LeastFittedWidth() const {
  return fontMetrics().horizontalAdvance(windowTitle()) + kCaptionRoom;
}

void TToolBarContainer::SetClientSize(int width, int height) {
  if (width <= 0 || height <= 0) return;
  fitting_ = true;
  // A toolbar of a button or two in its one row would leave the window manager's title bar
  // nothing to drag by. Rows the user sized it to are kept as they are.
  const TFittingClient* fitting = FittingOf(ToolBar());
  const bool oneRow = !fitting || fitting->FitSize(QSize(QWIDGETSIZE_MAX, 0), false).height() >= height;
  resize(oneRow ? std::max(width, LeastFittedWidth()) : width, height);
  fitting_ = false;
  settled_ = geometry();
}

void TToolBarContainer::GetSiteInfo(TDockControl* client, QRect& influenceRect, QPoint mousePos, bool& canDock) {
  canDock = canDock && DockClients().empty();
  TDockControl::GetSiteInfo(client, influenceRect, mousePos, canDock);
}

void TToolBarContainer::DoDockClient(TDockClientNotice& notice) {
  TDockControl* client = notice.Source ? notice.Source->Control() : nullptr;
  if (notice.Handled || !client || !DockClients().empty() || !client->DragWidget()) return;
  QWidget* widget = client->DragWidget();
  // The control takes the size the drop showed: the size it floats at.
  const QSize size = notice.Source->DockRect.isEmpty() ? widget->size() : notice.Source->DockRect.size();
  if (!client->Dock(this, QRect(QPoint(0, 0), size))) return;
  notice.Handled = true;
  widget->installEventFilter(this);
  if (!widget->windowTitle().isEmpty()) SetCaption(widget->windowTitle());
  SetClientSize(widget->width(), widget->height());
  setVisible(!widget->isHidden());
}

void TToolBarContainer::DoRemoveDockClient(TDockControl* client) {
  if (QWidget* widget = client->DragWidget()) widget->removeEventFilter(this);
  TDockControl::DoRemoveDockClient(client);
}

void TToolBarContainer::showEvent(QShowEvent* event) {
  TToolForm::showEvent(event);
  if (!event->spontaneous())
    if (TDockControl* client = ToolBar(); client && client->DragWidget()->isHidden()) client->DragWidget()->show();
}

void TToolBarContainer::hideEvent(QHideEvent* event) {
  TToolForm::hideEvent(event);
  // The rest of the program reads the control's visibility as the toolbar's state.
  if (!event->spontaneous())
    if (TDockControl* client = ToolBar(); client && !client->DragWidget()->isHidden()) client->DragWidget()->hide();
}

bool TToolBarContainer::event(QEvent* event) {
  if (event->type() == QEvent::StatusTip && parentWidget()) return QCoreApplication::sendEvent(parentWidget(), event);
  return TToolForm::event(event);
}

bool TToolBarContainer::eventFilter(QObject* watched, QEvent* event) {
  if (waitsForStation_ && watched == parentWidget() && event->type() == QEvent::Show) {
    watched->removeEventFilter(this);
    // Once the station's window has been mapped: the show event comes before that.
    QTimer::singleShot(0, this, [this] {
      if (!waitsForStation_) return;
      waitsForStation_ = false;
      if (TDockControl* client = ToolBar(); !client || !client->DragWidget()->isHidden()) show();
    });
  }
  TDockControl* client = ToolBar();
  if (client && watched == client->DragWidget()) {
    QWidget* widget = client->DragWidget();
    switch (event->type()) {
      case QEvent::ShowToParent:
        if (!isVisible()) show();
        break;
      case QEvent::HideToParent:
        if (isVisible()) hide();
        break;
      case QEvent::WindowTitleChange:
        if (!widget->windowTitle().isEmpty()) SetCaption(widget->windowTitle());
        break;
      case QEvent::Resize:
        if (!fitting_ && !sizing_) SetClientSize(widget->width(), widget->height());
        break;
      case QEvent::MouseButtonPress:
        BringStationForward();
        break;
      default:
        break;
    }
  }
  return TToolForm::eventFilter(watched, event);
}

void TToolBarContainer::moveEvent(QMoveEvent* event) {
  TToolForm::moveEvent(event);
  GeometryChanged(event->spontaneous());
}

void TToolBarContainer::resizeEvent(QResizeEvent* event) {
  TToolForm::resizeEvent(event);
  GeometryChanged(event->spontaneous());
}

void TToolBarContainer::GeometryChanged(bool spontaneous) {
  if (fitting_) return;
  if (!sizing_ && (!spontaneous || geometry().size() == settled_.size())) {
    settled_ = geometry();
    return;
  }
  if (!sizing_) {
    sizing_ = true;
    sizingStart_ = settled_;
  }
  // The control wraps as the window changes; the window settles when the sizing ends.
  FitClientToWindow(height() != sizingStart_.height() && width() == sizingStart_.width());
  sizingPause_->start();
}

void TToolBarContainer::FitClientToWindow(bool byHeight) {
  TDockControl* client = ToolBar();
  if (!client) return;
  QWidget* widget = client->DragWidget();
  const TFittingClient* fitting = FittingOf(client);
  fitting_ = true;
  widget->setGeometry(QRect(QPoint(0, 0), fitting ? fitting->FitSize(size(), byHeight) : size()));
  fitting_ = false;
}

void TToolBarContainer::FinishSizing() {
  sizingPause_->stop();
  if (!sizing_) return;
  sizing_ = false;
  const TFittingClient* fitting = FittingOf(ToolBar());
  const QRect target = fitting ? FitContainerRect(sizingStart_, geometry(), *fitting) : geometry();
  fitting_ = true;
  setGeometry(target);
  fitting_ = false;
  settled_ = geometry();
  if (TDockControl* client = ToolBar()) client->DragWidget()->setGeometry(QRect(QPoint(0, 0), size()));
}

void TToolBarContainer::mousePressEvent(QMouseEvent* event) {
  BringStationForward();
  TToolForm::mousePressEvent(event);
}

void TToolBarContainer::BringStationForward() {
  // A dialog the station shows comes first; the container itself never takes the focus.
  ForegroundLastActivePopup(GetStationHandle());
  raise();
}

}  // namespace qm
