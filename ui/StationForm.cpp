/*
 * Keeps one station form and its registered tool forms acting as a single window. A watch
 * installed on the application compares the active window with the station's windows and, when the
 * shared state flips, broadcasts WM_NCACTIVATE to the station form and its tool forms. On xcb the
 * same watch sees raw button presses and brings a blocking modal window forward. The current
 * station form and the active state are shared by the whole file: DoCreate sets the form, the
 * destructor clears both, and without a station form registering and broadcasting do nothing. The
 * file also lays out aligned controls along the sides of a rectangle.
 */
#include "ui/StationForm.h"

#include <algorithm>

#include <QAbstractNativeEventFilter>
#include <QApplication>
#include <QEvent>
#include <QMdiSubWindow>
#include <QPointer>

#if __has_include(<xcb/xcb.h>)
#include <xcb/xcb.h>
#define QM_HAVE_XCB 1
#endif

#include "ui/ToolForm.h"

namespace qm {

namespace {

// Not owned. It names the form whose DoCreate ran last, and only that form's destructor clears it.
TStationForm* stationForm = nullptr;
bool stationActive = false;

// Follows the active window for the station's shared active state, and turns presses on windows
// that a modal one blocks into bringing the modal window forward (Qt drops those presses).
class TActivationWatch : public QObject, public QAbstractNativeEventFilter {
public:
  // Needs a running QApplication, as both filters are installed on it. Qt drops each filter when
  // this object is destroyed, so resetting the pointer that owns it ends the watching.
  TActivationWatch() {
    qApp->installEventFilter(this);
    qApp->installNativeEventFilter(this);
  }

  bool eventFilter(QObject* /*watched*/, QEvent* event) override {
    switch (event->type()) {
      case QEvent::WindowActivate:
      case QEvent::WindowDeactivate:
      case QEvent::ApplicationStateChange:
        // The event only prompts a fresh look. The state is computed from
        // QApplication::activeWindow(), so it does not matter which object got the event or in
        // which order the two windows heard of the change.
        FollowActiveWindow();
        break;
      default:
        break;
    }
    return false;
  }

  bool nativeEventFilter(const QByteArray& eventType, void* message, qintptr* /*result*/) override {
#ifdef QM_HAVE_XCB
    if (eventType != "xcb_generic_event_t") return false;
    const auto* event = static_cast<const xcb_generic_event_t*>(message);
    // The top bit of response_type marks an event sent by another client; masking it off lets the
    // type compare equal either way.
    if ((event->response_type & 0x7F) != XCB_BUTTON_PRESS) return false;
    const auto* press = static_cast<const xcb_button_press_event_t*>(message);
    // QWidget::find gives null for a window id that belongs to no widget of this program, and the
    // callee accepts null.
    if (QWidget* pressed = QWidget::find(press->event)) BringModalForwardOnPress(pressed);
#else
    (void)eventType;
    (void)message;
#endif
    // False leaves the press to Qt, whether or not a modal window was brought forward.
    return false;
  }

private:
  void FollowActiveWindow() {
    // The broadcast itself may activate or deactivate windows: one round at a time.
    if (following_) return;
    following_ = true;
    const bool active = IsStationWindow(QApplication::activeWindow());
    // Moving between two windows of the station leaves the state true, so nothing is sent. The new
    // state is stored before the broadcast, so a receiver that asks IsStationActive gets the new
    // answer.
    if (active != stationActive) {
      stationActive = active;
      BroadcastToStation(WM_NCACTIVATE, active ? 1 : 0, 0);
    }
    following_ = false;
  }

  bool following_ = false;
};

bool IsMDIChild(const QWidget* widget) { return qobject_cast<const QMdiSubWindow*>(widget->parentWidget()) != nullptr; }

// Whether the modal window keeps input from the window (both top-level).
bool BlockedBy(const QWidget* window, const QWidget* modal) {
  if (window == modal) return false;
  if (modal->windowModality() == Qt::ApplicationModal) return true;
  if (modal->windowModality() != Qt::WindowModal) return false;
  // A window-modal window blocks the windows of all its ancestors: a dialog whose parent sits in a
  // tool form blocks that form, and also the window of the form's own parent, if it has one.
  for (const QWidget* parent = modal->parentWidget(); parent; parent = parent->parentWidget())
    if (parent->window() == window) return true;
  return false;
}

}  // namespace

TStationForm::TStationForm(TComponent* owner) : TForm(owner), activationWatch_(std::make_unique<TActivationWatch>()) {}

// The watch goes first, so that window changes during the teardown no longer start a broadcast.
// The shared state is cleared only by the form that still holds it, because another form may have
// taken its place.
TStationForm::~TStationForm() {
  activationWatch_.reset();
  // The tool forms outlive the list; they must not reach back to it.
  toolForms_.clear();
  if (stationForm == this) {
    stationForm = nullptr;
    stationActive = false;
  }
}

void TStationForm::DoCreate() {
  // Set before the inherited creation, so that code run by it already finds the station form and
  // can register tool forms.
  stationForm = this;
  TForm::DoCreate();
}

void TStationForm::AddToolForm(TToolForm* form) {
  if (!form || std::find(toolForms_.begin(), toolForms_.end(), form) != toolForms_.end()) return;
  toolForms_.push_back(form);
  // Asks to be told when the form is freed; Notification then takes it off the list, which holds
  // plain pointers that would otherwise dangle.
  FreeNotification(form);
}

void TStationForm::RemoveToolForm(TToolForm* form) {
  const auto found = std::find(toolForms_.begin(), toolForms_.end(), form);
  if (found == toolForms_.end()) return;
  toolForms_.erase(found);
  RemoveFreeNotification(form);
}

void TStationForm::Notification(TComponent* component, TOperation operation) {
  TForm::Notification(component, operation);
  if (operation != TOperation::Remove) return;
  // The list's entries are converted up to TComponent for the comparison. The component itself is
  // not cast down, as it may be any kind and is already on its way out.
  const auto found = std::find_if(toolForms_.begin(), toolForms_.end(),
                                  [&](TToolForm* form) { return static_cast<TComponent*>(form) == component; });
  if (found != toolForms_.end()) toolForms_.erase(found);
}

// Handles one alignment per call, so the caller's order of calls decides which side gets the
// corners. In a rect of 100 by 80, a Top control 20 high gets the full width and leaves 100 by 60;
// a Left control laid out next is 60 high.
void TStationForm::AlignControlsInOrder(QRect& rect, TAlign align, const std::vector<TAlignedControl>& controls) {
  for (const TAlignedControl& item : controls) {
    QWidget* control = item.control;
    if (!control || item.align != align) continue;
    // A control without alignment keeps its place; a hidden one takes no room.
    if (align == TAlign::None || control->isHidden()) continue;
    const int width = control->width();
    const int height = control->height();
    QRect bounds;
    switch (align) {
      case TAlign::Top:
        bounds = QRect(rect.left(), rect.top(), rect.width(), height);
        rect.setTop(rect.top() + height);
        break;
      case TAlign::Bottom:
        // QRect::bottom() is the last row inside, so the position is worked out from top and
        // height to avoid being one pixel off.
        bounds = QRect(rect.left(), rect.top() + rect.height() - height, rect.width(), height);
        rect.setBottom(rect.bottom() - height);
        break;
      case TAlign::Left:
        bounds = QRect(rect.left(), rect.top(), width, rect.height());
        rect.setLeft(rect.left() + width);
        break;
      case TAlign::Right:
        bounds = QRect(rect.left() + rect.width() - width, rect.top(), width, rect.height());
        rect.setRight(rect.right() - width);
        break;
      case TAlign::None:
        break;
    }
    control->setGeometry(bounds);
    // The control may keep a size of its own: the rest of the side goes by what it kept.
    const int keptWidth = control->width();
    const int keptHeight = control->height();
    // Corrects rect by the difference between the size asked for and the size kept. A Top control
    // asked to be 20 high that stays 26 has moved the top by 20, and subtracting (20 - 26) makes
    // it 26.
    switch (align) {
      case TAlign::Top:
        rect.setTop(rect.top() - (bounds.height() - keptHeight));
        break;
      case TAlign::Bottom:
        rect.setBottom(rect.bottom() + (bounds.height() - keptHeight));
        break;
      case TAlign::Left:
        rect.setLeft(rect.left() - (bounds.width() - keptWidth));
        break;
      case TAlign::Right:
        rect.setRight(rect.right() + (bounds.width() - keptWidth));
        break;
      case TAlign::None:
        break;
    }
  }
}

TStationForm* StationForm() { return stationForm; }

QWidget* GetStationHandle() { return stationForm; }

// Judges by the top-level window around the given one, so a dialog with a window of its own does
// not count, even when its parent is a tool form. Null, as when no window of the program is
// active, gives false.
bool IsStationWindow(const QWidget* window) {
  if (!window) return false;
  const QWidget* top = window->window();
  return dynamic_cast<const TStationForm*>(top) || dynamic_cast<const TToolForm*>(top);
}

bool IsStationActive() { return stationActive; }

// Works on Qt's current modal widget. It declines when there is none, when it is the caller's own
// window, or when raising it would be pointless or impossible: hidden, disabled or already active.
bool ForegroundLastActivePopup(QWidget* window) {
  QWidget* popup = QApplication::activeModalWidget();
  if (!popup || (window && popup == window->window())) return false;
  if (!popup->isVisible() || !popup->isEnabled() || popup == QApplication::activeWindow()) return false;
  popup->raise();
  popup->activateWindow();
  return true;
}

bool BringModalForwardOnPress(QWidget* pressed) {
  if (!pressed) return false;
  const QWidget* modal = QApplication::activeModalWidget();
  // A modal window need not block every other window, so a press on one that still takes input
  // leaves the order of the windows alone.
  if (!modal || !BlockedBy(pressed->window(), modal)) return false;
  return ForegroundLastActivePopup(pressed->window());
}

void RegisterToolForm(TToolForm* form) {
  if (stationForm) stationForm->AddToolForm(form);
}

void UnregisterToolForm(TToolForm* form) {
  if (stationForm) stationForm->RemoveToolForm(form);
}

void BroadcastToStation(uint32_t msg, WPARAM wParam, LPARAM lParam) {
  if (!stationForm) return;
  // A receiver may close a tool form: guard each against its deletion while the round runs.
  std::vector<QPointer<QWidget>> receivers{stationForm};
  // The receivers are copied before the first message, so a handler can add or remove tool forms
  // without disturbing the loop. A form added during the round does not get this message.
  for (TToolForm* form : stationForm->ToolForms()) receivers.emplace_back(form);
  for (const QPointer<QWidget>& receiver : receivers) {
    if (!receiver || IsMDIChild(receiver) || !receiver->testAttribute(Qt::WA_WState_Created)) continue;
    SendMessage(receiver, msg, wParam, lParam);
  }
}

}  // namespace qm
