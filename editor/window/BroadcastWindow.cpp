// The hidden window that passes system-wide messages to registered handlers.
#include "editor/window/BroadcastWindow.h"

#include <QApplication>
#include <QScreen>
#include <QWidget>

#include <algorithm>
#include <cstdio>
#include <memory>
#include <vector>

namespace qm {

namespace {

// A widget, not a plain object: only widgets hear of a new style. Font and palette changes are
// told to the application object.
class TBroadcastReceiver : public QWidget {
public:
  TBroadcastReceiver() {
    // Qt polishes a widget when it is first shown; this one is not shown here, so it is polished
    // by hand.
    setAttribute(Qt::WA_DontShowOnScreen);
    ensurePolished();
    ConnectScreens();
    // A filter on the application object sees the events of other objects too, which is why
    // eventFilter compares watched.
    if (QCoreApplication* app = QCoreApplication::instance()) app->installEventFilter(this);
  }

protected:
  bool event(QEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

private:
  void ConnectScreens();
  void WatchScreen(QScreen* screen);
  void SettingChanged();
};

struct TBroadcastState {
  std::vector<TBroadcastHandler> handlers;
  std::unique_ptr<TBroadcastReceiver> window;
};

TBroadcastState& State() {
  static TBroadcastState state;
  return state;
}

// Calls the handlers in the order they were added, over the list as it stood at the start: one
// added by a handler first hears the next message. Handlers share the one message, so a later one
// sees what an earlier one changed in it, but Result is put back at the end and no handler can
// alter the answer.
void Dispatch(TMessage& message) {
  const LRESULT answer = message.Result;
  // A handler may remove itself or others while it runs.
  const std::vector<TBroadcastHandler> handlers = State().handlers;
  for (const TBroadcastHandler& handler : handlers) {
    // Each call has its own try, so that one failing handler neither keeps the message from the
    // rest nor throws into Qt's event loop.
    try {
      handler(message);
    } catch (const std::exception& error) {
      std::fprintf(stderr, "quarnel: broadcast handler failed: %s\n", error.what());
    } catch (...) {
      std::fprintf(stderr, "quarnel: broadcast handler failed\n");
    }
  }
  message.Result = answer;
}

// Qt runs this while the application object is being destroyed. A widget must not outlive that
// object, and the static state would otherwise hold the window until after it.
void DropAtExit() {
  State().handlers.clear();
  State().window.reset();
}

bool TBroadcastReceiver::event(QEvent* event) {
  // Whatever its number, a message sent or posted to the window goes to the handlers and no
  // further.
  if (TMessage* message = MessageOf(event)) {
    Dispatch(*message);
    return true;
  }
  if (event->type() == QEvent::StyleChange) {
    // The base class takes in the new style before the handlers hear of it.
    QWidget::event(event);
    SettingChanged();
    return true;
  }
  return QWidget::event(event);
}

bool TBroadcastReceiver::eventFilter(QObject* watched, QEvent* event) {
  const QEvent::Type type = event->type();
  if (watched == QCoreApplication::instance() &&
      (type == QEvent::ApplicationFontChange || type == QEvent::ApplicationPaletteChange))
    SettingChanged();
  // False lets the event go on to its receiver; the filter only listens.
  return false;
}

void TBroadcastReceiver::ConnectScreens() {
  auto* app = qobject_cast<QGuiApplication*>(QCoreApplication::instance());
  if (app == nullptr) return;
  // With this as the context object, the connections end when the window is deleted, so the
  // lambdas cannot run on a window that is gone.
  connect(app, &QGuiApplication::screenAdded, this, [this](QScreen* screen) {
    WatchScreen(screen);
    SettingChanged();
  });
  connect(app, &QGuiApplication::screenRemoved, this, [this] { SettingChanged(); });
  connect(app, &QGuiApplication::primaryScreenChanged, this, [this] { SettingChanged(); });
  for (QScreen* screen : QGuiApplication::screens()) WatchScreen(screen);
}

void TBroadcastReceiver::WatchScreen(QScreen* screen) {
  connect(screen, &QScreen::geometryChanged, this, [this] { SettingChanged(); });
  connect(screen, &QScreen::logicalDotsPerInchChanged, this, [this] { SettingChanged(); });
}

// The message carries nothing but its number, so a handler cannot tell a font change from a screen
// change. It is dispatched directly, and the handlers have run when this returns.
void TBroadcastReceiver::SettingChanged() {
  TMessage message{WM_SETTINGCHANGE, 0, 0, 0};
  Dispatch(message);
}

}  // namespace

bool AddBroadcastHandler(const TBroadcastHandler& handler) {
  // A null code address is 0 and falls under this bound too.
  if (reinterpret_cast<uintptr_t>(handler.Code()) < 65536) return false;
  TBroadcastState& state = State();
  // Duplicates are not looked for: a handler added twice is called twice and has to be removed
  // twice.
  state.handlers.push_back(handler);
  if (!state.window) {
    static const bool cleanupRegistered = [] {
      qAddPostRoutine(DropAtExit);
      return true;
    }();
    (void)cleanupRegistered;
    state.window = std::make_unique<TBroadcastReceiver>();
  }
  return true;
}

bool RemoveBroadcastHandler(const TBroadcastHandler& handler) {
  TBroadcastState& state = State();
  const auto found = std::find(state.handlers.begin(), state.handlers.end(), handler);
  if (found == state.handlers.end()) return false;
  state.handlers.erase(found);
  // Later, not now: the last handler may be removing itself from inside the window's dispatch.
  if (state.handlers.empty()) state.window.release()->deleteLater();
  return true;
}

QObject* BroadcastWindow() { return State().window.get(); }

}  // namespace qm
