// A control's hint, shown in the hint window class's window or the desktop's tool tip.
#include "platform/gui/HintInfo.h"

#include <QEvent>
#include <QGuiApplication>
#include <QHelpEvent>
#include <QMouseEvent>
#include <QPointer>
#include <QScreen>
#include <QTimer>
#include <QToolTip>
#include <QWidget>

#include <algorithm>

namespace qm {

namespace {

constexpr int kDefaultHideTimeout = 10000;

// The one hint window that shows, hidden when the pointer leaves the hint's rectangle of its
// control, on a click or a key, or when its time is up.
class THintManager : public QObject {
public:
  static THintManager& Instance() {
    static auto* manager = new THintManager;
    return *manager;
  }

  void Show(QWidget* control, const THintInfo& info, const THintWindowClass& windowClass) {
    Hide();
    window_ = windowClass();
    if (!window_) return;
    control_ = control;
    cursorRect_ = info.CursorRect;
    QScreen* screen = QGuiApplication::screenAt(info.HintPos);
    if (!screen) screen = QGuiApplication::primaryScreen();
    const int maxWidth = info.HintMaxWidth > 0 ? info.HintMaxWidth : (screen ? screen->geometry().width() : 640);
    QRect rect = window_->CalcHintRect(maxWidth, info.HintStr);
    // A hint of a huge text is cut at the screen's height rather than made taller than the screen.
    if (screen) rect.setHeight(std::min(rect.height(), screen->geometry().height()));
    rect.moveTo(info.HintPos);
    window_->ActivateHint(rect, info.HintStr);
    control->installEventFilter(this);
    timer_.setSingleShot(true);
    timer_.start(info.HideTimeout >= 0 ? info.HideTimeout : kDefaultHideTimeout);
  }

  void Hide() {
    timer_.stop();
    if (control_) control_->removeEventFilter(this);
    control_ = nullptr;
    window_.reset();
  }

  THintWindow* Window() const { return window_.get(); }

  bool eventFilter(QObject* watched, QEvent* event) override {
    if (watched != control_) return false;
    switch (event->type()) {
      case QEvent::MouseMove:
        if (!cursorRect_.contains(static_cast<QMouseEvent*>(event)->position().toPoint())) Hide();
        break;
      case QEvent::Leave:
      case QEvent::MouseButtonPress:
      case QEvent::KeyPress:
      case QEvent::Wheel:
      case QEvent::Hide:
      case QEvent::FocusOut:
        Hide();
        break;
      default:
        break;
    }
    return false;
  }

private:
  THintManager() { connect(&timer_, &QTimer::timeout, this, [this] { Hide(); }); }

  std::unique_ptr<THintWindow> window_;
  QPointer<QWidget> control_;
  QRect cursorRect_;
  QTimer timer_;
};

THintWindowClass& ApplicationHintWindowClass() {
  static THintWindowClass windowClass;
  return windowClass;
}

}  // namespace

void SetHintWindowClass(THintWindowClass windowClass) { ApplicationHintWindowClass() = std::move(windowClass); }

const THintWindowClass& HintWindowClass() { return ApplicationHintWindowClass(); }

THintWindow* ShownHintWindow() { return THintManager::Instance().Window(); }

THintInfo HintInfoOf(const QWidget& control, const QHelpEvent& event) {
  THintInfo info;
  info.CursorPos = event.pos();
  info.CursorRect = control.rect();
  info.HintPos = event.globalPos() + QPoint(0, kHintBelowPointer);
  info.HintStr = control.toolTip();
  return info;
}

void CancelHint() {
  QToolTip::hideText();
  THintManager::Instance().Hide();
}

void ShowHint(QWidget* control, const THintInfo& info, bool canShow) {
  if (!canShow || info.HintStr.isEmpty() || !control || QWidget::mouseGrabber()) {
    CancelHint();
    return;
  }
  const THintWindowClass& windowClass = info.HintWindowClass ? info.HintWindowClass : HintWindowClass();
  if (!windowClass) {
    THintManager::Instance().Hide();
    // The desktop's tool tip keeps its own distance from the pointer.
    QToolTip::showText(info.HintPos - QPoint(0, kHintBelowPointer), info.HintStr, control, info.CursorRect,
                       info.HideTimeout);
    return;
  }
  QToolTip::hideText();
  THintManager::Instance().Show(control, info, windowClass);
}

}  // namespace qm
