#include "platform/gui/AfterFirstPaint.h"

#include <QEvent>
#include <QTimer>

#include <optional>
#include <utility>
#include <vector>

namespace qm {
namespace {

constexpr int kUnexposedWaitMs = 1000;

// The calls waiting for the paint; empty while none is awaited.
std::optional<std::vector<std::function<void()>>>& HeldCalls() {
  static std::optional<std::vector<std::function<void()>>> held;
  return held;
}

}  // namespace

void AfterFirstPaint(std::function<void()> call) {
  if (HeldCalls())
    HeldCalls()->push_back(std::move(call));
  else
    call();
}

TFirstPaintWatch::TFirstPaintWatch() { HeldCalls().emplace(); }

TFirstPaintWatch::~TFirstPaintWatch() {
  if (window_) window_->removeEventFilter(this);
  HeldCalls().reset();
}

void TFirstPaintWatch::Watch(QWidget& window) {
  window_ = window.windowHandle();
  if (window_) window_->installEventFilter(this);
  const bool exposed = window_ && window_->isExposed();
  QTimer::singleShot(window_ && !exposed ? kUnexposedWaitMs : 0, this, [this] { Painted(); });
}

bool TFirstPaintWatch::eventFilter(QObject* watched, QEvent* event) {
  // The window paints as it handles its exposure: the calls run after that.
  if (watched == window_ && event->type() == QEvent::Expose && window_->isExposed())
    QTimer::singleShot(0, this, [this] { Painted(); });
  return QObject::eventFilter(watched, event);
}

void TFirstPaintWatch::Painted() {
  if (window_) window_->removeEventFilter(this);
  std::optional<std::vector<std::function<void()>>> calls = std::move(HeldCalls());
  HeldCalls().reset();
  if (!calls) return;
  // A call that asks for another runs it at once: nothing is awaited any more.
  for (std::function<void()>& call : *calls) call();
}

}  // namespace qm
