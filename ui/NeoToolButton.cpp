// The tool button's properties, its group, its action link and its mouse states.
#include "ui/NeoToolButton.h"

#include <QApplication>
#include <QEnterEvent>
#include <QMenu>
#include <QMouseEvent>
#include <QPainter>
#include <QPointer>

#include "platform/gui/Action.h"
#include "platform/gui/BasicAction.h"
#include "platform/gui/HintParts.h"
#include "platform/gui/MenuItem.h"
#include "platform/gui/MouseCapture.h"
#include "platform/gui/PopupMenu.h"
#include "ui/NeoToolBar.h"
#include "ui/NeoToolBarMenu.h"
#include "ui/NTBDragDockObject.h"

namespace qm {

namespace {

// One switch shared by every tool button in the process. While it is on, a left press starts a
// drag, Click runs nothing and the hot look is off.
bool customizing = false;

}  // namespace

bool ToolControlVisible(const QWidget* control) {
  // A child whose parent has not been shown yet is hidden as well, but without the explicit flag.
  // Only a control that was itself told to hide counts as invisible, so a layout can be worked out
  // before the window appears.
  return !(control->isHidden() && control->testAttribute(Qt::WA_WState_ExplicitShowHide));
}

// Caption, hint, enabled and visible always follow the action. With DefaultsOnly set, a button
// that is already down stays down and an image index other than -1 is kept: a button with image 5
// linked to an action with image 7 keeps 5 then, and takes 7 at a later change.
void TNeoToolButtonActionLink::ActionChanged() {
  auto* action = dynamic_cast<TCustomAction*>(Action());
  if (!action) return;
  client_.SetCaption(action->Caption());
  client_.SetHint(action->Hint());
  client_.SetEnabled(action->Enabled());
  client_.SetVisible(action->Visible());
  if (!(DefaultsOnly && client_.Down())) client_.SetDown(action->Checked());
  if (!(DefaultsOnly && client_.ImageIndex() != -1)) client_.SetImageIndex(action->ImageIndex());
}

bool TNeoToolButtonActionLink::ClientShowing() const { return client_.isVisible(); }

bool TNeoToolButtonActionLink::IsCheckedLinked() const {
  auto* action = dynamic_cast<TCustomAction*>(Action());
  return action && action->Checked() == client_.Down();
}

bool TNeoToolButtonActionLink::IsImageIndexLinked() const {
  auto* action = dynamic_cast<TCustomAction*>(Action());
  return action && action->ImageIndex() == client_.ImageIndex();
}

// The way back from ActionChanged, for the checked state and the image index only.
void TNeoToolButtonActionLink::CopyToAction() {
  auto* action = dynamic_cast<TCustomAction*>(Action());
  if (!action) return;
  action->SetChecked(client_.Down());
  action->SetImageIndex(client_.ImageIndex());
}

TNeoToolButton::TNeoToolButton(TComponent* owner, QWidget* parent)
    : QWidget(parent), TComponent(owner), TDockControl(this) {
  resize(kDefaultWidth, kDefaultHeight);
  setMouseTracking(false);
}

TNeoToolButton::~TNeoToolButton() {
  // The toolbar holds plain pointers to its buttons, in its list and as pressed and menu button,
  // so none of them may outlive the button.
  if (toolBar_) toolBar_->RemoveButton(this);
  if (toolBar_ && toolBar_->PressedButton() == this) toolBar_->SetPressedButton(nullptr);
  if (toolBar_ && toolBar_->MenuButton() == this) toolBar_->SetMenuButton(nullptr);
}

bool TNeoToolButton::Customizing() { return customizing; }

void TNeoToolButton::SetCustomizing(bool on) {
  if (customizing == on) return;
  customizing = on;
  // Hidden and parentless buttons are reached too. The hot flag is cleared by hand because
  // MouseLeft returns early while customizing is on and would leave it set.
  for (QWidget* widget : QApplication::allWidgets())
    if (auto* button = dynamic_cast<TNeoToolButton*>(widget)) {
      button->mouseInControl_ = false;
      button->update();
    }
}

TBasicAction* TNeoToolButton::Action() const { return actionLink_ ? actionLink_->Action() : nullptr; }

void TNeoToolButton::SetAction(TBasicAction* action) {
  // Dropping the link resets nothing here: caption, hint and the other properties stay as the
  // action left them.
  if (!action) {
    actionLink_.reset();
    return;
  }
  if (!actionLink_) actionLink_ = std::make_unique<TNeoToolButtonActionLink>(*this);
  // DefaultsOnly is on just while the action is attached, so the button's own down state and image
  // survive the linking but follow later changes of the action.
  actionLink_->DefaultsOnly = true;
  actionLink_->SetAction(action);
  actionLink_->DefaultsOnly = false;
}

void TNeoToolButton::SetAutoSize(bool value) {
  if (autoSize_ == value) return;
  autoSize_ = value;
  if (toolBar_ && toolBar_->ShowCaptions()) SizeChanged();
}

void TNeoToolButton::SetCaption(const std::string& caption) {
  if (caption_ == caption) return;
  caption_ = caption;
  update();
  if (toolBar_ && toolBar_->ShowCaptions()) SizeChanged();
}

void TNeoToolButton::SetDown(bool value) {
  if (down_ == value) return;
  down_ = value;
  update();
  // Has an effect only when the button went down; ReleaseGroup returns at once for a button that
  // is up, so down_ must be set first.
  ReleaseGroup();
}

void TNeoToolButton::SetDropdownMenu(TPopupMenu* menu) {
  if (dropdownMenu_ == menu) return;
  // The registration lets Notification clear the pointer when the menu is destroyed; the old
  // menu's is withdrawn before the pointer to it is lost.
  if (dropdownMenu_) dropdownMenu_->RemoveFreeNotification(this);
  dropdownMenu_ = menu;
  if (menu) menu->FreeNotification(this);
}

void TNeoToolButton::SetEnabled(bool value) { setEnabled(value); }

void TNeoToolButton::SetGrouped(bool value) {
  if (grouped_ == value) return;
  grouped_ = value;
  // A button that is already down and now joins a group releases its new neighbours.
  ReleaseGroup();
}

void TNeoToolButton::SetHint(const std::string& hint) {
  if (hint_ == hint) return;
  hint_ = hint;
  setToolTip(QString::fromStdString(std::string(GetShortHint(hint))));
  // Qt hands the status tip up to the window while the pointer is over the button: the main
  // window shows it in its status bar, as it shows a menu item's.
  setStatusTip(QString::fromStdString(std::string(GetLongHint(hint))));
}

void TNeoToolButton::SetImageIndex(int index) {
  if (imageIndex_ == index) return;
  imageIndex_ = index;
  if (toolBar_ && toolBar_->Images()) update();
}

void TNeoToolButton::SetMarked(bool value) {
  if (marked_ == value) return;
  marked_ = value;
  update();
}

void TNeoToolButton::SetVisible(bool value) {
  if (parentWidget() || !value) {
    setVisible(value);
    return;
  }
  // Shown without a parent it would become a window of its own at the screen's corner.
  if (isHidden()) setAttribute(Qt::WA_WState_ExplicitShowHide, false);
}

void TNeoToolButton::SetMenuItem(TMenuItem* item) {
  // A null item only clears the pointer; the properties taken from the former item stay.
  if (item) {
    if (item != menuItem_) item->FreeNotification(this);
    // The action comes first, so that the item's own values, set after it, win over those the link
    // copies. An item without an action drops the button's link.
    SetAction(item->Action());
    SetCaption(item->Caption());
    SetDown(item->Checked());
    SetEnabled(item->Enabled());
    SetHint(item->Hint());
    SetImageIndex(item->ImageIndex());
    SetVisible(item->Visible());
  }
  menuItem_ = item;
}

void TNeoToolButton::SetStyle(TToolButtonStyle style) {
  if (style_ == style) return;
  style_ = style;
  update();
  if (!toolBar_) return;
  if (!toolBar_->ShowCaptions() && IsSeparatorStyle()) SeparatorStyleChanged();
  // The item's size changed with its style; with captions the button size is measured again
  // while ButtonWidth and ButtonHeight keep their values.
  SizeChanged();
}

void TNeoToolButton::SizeChanged() {
  if (toolBar_) toolBar_->Relayout();
}

void TNeoToolButton::SetPressedLook(bool value) {
  if (pressedLook_ == value) return;
  pressedLook_ = value;
  update();
}

// Walks out from the button in both directions over the run of adjacent grouped check buttons
// and releases every other one that is down.
void TNeoToolButton::ReleaseGroup() {
  // Only a grouped button that is down releases others, so raising a button never touches its
  // neighbours.
  if (!toolBar_ || !down_ || !grouped_) return;
  const int index = toolBar_->IndexOfButton(this);
  if (index < 0) return;
  for (int step : {-1, 1}) {
    for (int i = index + step; i >= 0 && i < toolBar_->ButtonCount(); i += step) {
      auto* other = dynamic_cast<TNeoToolButton*>(toolBar_->Buttons(i));
      // The first control that is not a grouped check button ends the run on that side. With
      // grouped check buttons at 3 to 6 and a separator at 2, pressing 4 looks at 3, stops at 2,
      // then goes over 5 and 6.
      if (!other || other->style_ != TToolButtonStyle::Check || !other->grouped_) break;
      if (other->down_) {
        other->down_ = false;
        other->update();
      }
    }
  }
}

bool TNeoToolButton::HotLookAllowed() const {
  return toolBar_ && (toolBar_->Flat() || toolBar_->HotImages()) && !customizing;
}

void TNeoToolButton::SetHot(bool value) {
  if (!HotLookAllowed() || !isEnabled()) return;
  // The flag is first set to the opposite, because MouseEntered and MouseLeft act only on a
  // change; this way the look is worked out and painted again even if it was right already.
  mouseInControl_ = !value;
  if (value)
    MouseEntered();
  else
    MouseLeft();
}

void TNeoToolButton::MouseEntered() {
  if (!HotLookAllowed()) return;
  // No button turns hot while some control holds the capture, or when a press on it would start an
  // automatic drag.
  if (!mouseInControl_ && isEnabled() && dragMode_ != TDragMode::Automatic &&
      TCaptureManager::Instance().GetCapture() == nullptr) {
    mouseInControl_ = true;
    repaint();
  }
}

void TNeoToolButton::MouseLeft() {
  if (!HotLookAllowed()) return;
  // During a tracked press the hot state stays, even with the pointer outside; FinishPress settles
  // it at the release.
  if (mouseInControl_ && isEnabled() && !tracking_) {
    mouseInControl_ = false;
    update();
  }
}

bool TNeoToolButton::Inside(QPoint point) const {
  return point.x() >= 0 && point.x() < width() && point.y() >= 0 && point.y() <= height();
}

bool TNeoToolButton::OnArrowPart(int x) const {
  // The button part is as wide as the toolbar's actual button width: the ButtonWidth property
  // keeps what was set, also while captions decide the size.
  const int buttonPart = toolBar_ ? toolBar_->ActualButtonWidth() : width() - TCustomNeoToolBar::kDropDownArrowWidth;
  // With an actual button width of 23, x = 22 still belongs to the button and x = 23 to the arrow.
  return style_ == TToolButtonStyle::DropDown && x >= buttonPart;
}

void TNeoToolButton::Click() {
  if (customizing) return;
  TBasicAction* action = Action();
  // A handler of the button's own replaces the action. If OnClick is the action's own OnExecute,
  // the call goes through the link instead, so the handler is not called directly.
  if (OnClick && action && !(OnClick == action->OnExecute))
    OnClick(this);
  else if (action)
    actionLink_->Execute();
  else if (OnClick)
    OnClick(this);
}

void TNeoToolButton::Notification(TComponent* component, TOperation operation) {
  TComponent::Notification(component, operation);
  if (operation != TOperation::Remove) return;
  if (component == dropdownMenu_) dropdownMenu_ = nullptr;
  if (component == menuItem_) menuItem_ = nullptr;
}

void TNeoToolButton::DoStartDrag(TDragObject*& dragObject) {
  if (!customizing) {
    TDockControl::DoStartDrag(dragObject);
    return;
  }
  // While customizing, a drag is always a docking drag, whatever DragKind says.
  TDragDockObject* dockObject = nullptr;
  DoStartDock(dockObject);
  dragObject = dockObject;
}

void TNeoToolButton::DoStartDock(TDragDockObject*& dragObject) {
  if (OnStartDock) OnStartDock(this, dragObject);
  // An object supplied by OnStartDock is kept; the default is made only when there is none.
  if (!dragObject) dragObject = customizing ? new TNTBDragDockObject(this) : new TDragDockObject(this);
}

bool TNeoToolButton::event(QEvent* event) {
  // Separators let presses through to the toolbar, unless they are dragged as dock clients or
  // the toolbars are being customised.
  if (IsSeparatorStyle() && DragKind != TDragKind::Dock && !customizing) {
    switch (event->type()) {
      case QEvent::MouseButtonPress:
      case QEvent::MouseButtonDblClick:
      case QEvent::MouseButtonRelease:
      // An ignored mouse event is passed on by Qt to the parent widget, so the mouse handlers
      // below never see it.
      case QEvent::MouseMove: event->ignore(); return false;
      default: break;
    }
  }
  return QWidget::event(event);
}

void TNeoToolButton::mousePressEvent(QMouseEvent* event) {
  if (event->button() != Qt::LeftButton || !toolBar_) {
    QWidget::mousePressEvent(event);
    return;
  }
  const QPoint point = event->position().toPoint();
  if (customizing) {
    BeginDrag(false);
    return;
  }
  switch (style_) {
    case TToolButtonStyle::Button:
      if (menuItem_) {
        mouseInControl_ = false;
        // The menu takes the place of a click: tracking_ stays off, so FinishPress returns early
        // at the release and Click is not reached.
        TrackToolButtonMenu(*this);
        return;
      }
      break;
    case TToolButtonStyle::Check: break;
    case TToolButtonStyle::DropDown:
      if (OnArrowPart(point.x())) {
        // A press on the arrow part never becomes a click, even when there is no menu to open.
        if (dropdownMenu_) DropdownPress();
        return;
      }
      break;
    case TToolButtonStyle::Separator:
    case TToolButtonStyle::Divider: return;
  }
  toolBar_->SetPressedButton(this);
  pressedLook_ = true;
  tracking_ = true;
  update();
}

// Needs both toolBar_ and dropdownMenu_; mousePressEvent checks them before the call.
void TNeoToolButton::DropdownPress() {
  dropdownPressed_ = true;
  // Painted at once, so the pressed arrow shows before the menu opens.
  repaint();
  toolBar_->SetPressedButton(this);
  QMenu* menu = dropdownMenu_->Menu();
  QPointer<TNeoToolButton> self(this);
  // Connected before the menu pops up, so that its closing cannot be missed, and for one closing
  // only, since each press connects anew.
  QObject::connect(
      menu, &QMenu::aboutToHide, this,
      [self] {
        if (!self) return;
        self->dropdownPressed_ = false;
        self->SetHot(false);
        self->update();
      },
      Qt::SingleShotConnection);
  const QPoint corner = mapToGlobal(QPoint(0, height()));
  dropdownMenu_->Popup(corner.x(), corner.y());
}

void TNeoToolButton::mouseMoveEvent(QMouseEvent* event) {
  if (customizing) return;
  const bool inside = Inside(event->position().toPoint());
  // Dragging off the button lifts the pressed look and coming back restores it; a button that is
  // down keeps it either way.
  if (tracking_)
    SetPressedLook(inside || down_);
  else if (!mouseInControl_)
    SetHot(inside);
}

void TNeoToolButton::mouseReleaseEvent(QMouseEvent* event) {
  if (event->button() != Qt::LeftButton) {
    QWidget::mouseReleaseEvent(event);
    return;
  }
  FinishPress(event->position().toPoint());
}

void TNeoToolButton::FinishPress(QPoint point) {
  if (toolBar_ && toolBar_->PressedButton() == this) toolBar_->SetPressedButton(nullptr);
  if (!tracking_) return;
  const bool inside = Inside(point);
  // Must be off before SetHot below, as MouseLeft does nothing during a tracked press and the
  // button would stay hot.
  tracking_ = false;
  bool click = inside;
  if (inside) {
    if (style_ == TToolButtonStyle::Check) {
      // A check button that is up goes down and clicks. One that is down goes up and clicks if
      // allowAllUp_ is set, and otherwise neither changes nor clicks.
      if (!down_)
        SetDown(true);
      else if (allowAllUp_)
        SetDown(false);
      else
        click = false;  // a down button of a group stays down, and nothing runs
    } else {
      SetDown(false);
    }
  }
  SetPressedLook(false);
  // The hot look follows the pointer.
  QPointer<TNeoToolButton> self(this);
  SetHot(inside);
  // Last, because a click handler may destroy the button; no member is used after it.
  if (click && self) Click();
}

void TNeoToolButton::enterEvent(QEnterEvent* event) {
  QWidget::enterEvent(event);
  MouseEntered();
}

void TNeoToolButton::leaveEvent(QEvent* event) {
  QWidget::leaveEvent(event);
  MouseLeft();
}

void TNeoToolButton::changeEvent(QEvent* event) {
  QWidget::changeEvent(event);
  if (event->type() == QEvent::EnabledChange && !isEnabled()) {
    // MouseLeft ignores a disabled button, so the hot flag would otherwise still be set when the
    // button is enabled again.
    mouseInControl_ = false;
    update();
  }
}

void TNeoToolButton::paintEvent(QPaintEvent* /*event*/) {
  QPainter painter(this);
  PaintTo(painter);
}

}  // namespace qm
