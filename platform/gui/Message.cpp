// Numbered messages between windows.
#include "platform/gui/Message.h"

#include <QCoreApplication>
#include <QString>
#include <QThread>

#include <cstdio>
#include <map>
#include <mutex>

#include "platform/os/GuiCallQueue.h"

namespace qm {

// Carries numbered messages as Qt events of one registered type. Posting leaves a heap event in
// the receiver's queue, while sending passes a stack event straight to the receiver and reads the
// result back from it. THiddenWindow unwraps such events and hands its callback the message by
// reference, so a result written there reaches the sender.
QEvent::Type TMessageEvent::EventType() {
  static const auto type = static_cast<QEvent::Type>(QEvent::registerEventType());
  return type;
}

bool PostMessage(QObject* receiver, uint32_t msg, WPARAM wParam, LPARAM lParam) {
  if (!receiver) return false;
  // Qt removes an object's posted events when it is deleted, so a late message never arrives.
  QCoreApplication::postEvent(receiver, new TMessageEvent(TMessage{msg, wParam, lParam, 0}));
  // True means queued, not handled; a posted message's Result is read by nobody here.
  return true;
}

LRESULT SendMessage(QObject* receiver, uint32_t msg, WPARAM wParam, LPARAM lParam) {
  if (!receiver) return 0;
  if (QThread::currentThread() != receiver->thread()) {
    LRESULT result = 0;
    // The nested call runs on the GUI thread, so a receiver living there takes the direct path
    // below. The captured locals stay valid because this thread waits.
    GuiCallQueue().Synchronize([&] { result = SendMessage(receiver, msg, wParam, lParam); });
    return result;
  }
  TMessageEvent event(TMessage{msg, wParam, lParam, 0});
  QCoreApplication::sendEvent(receiver, &event);
  return event.Message().Result;
}

uint32_t RegisterWindowMessage(std::string_view name) {
  static std::mutex mutex;
  static std::map<QString, uint32_t> numbers;
  if (name.empty()) return 0;
  const QString key = QString::fromUtf8(name.data(), static_cast<qsizetype>(name.size())).toCaseFolded();
  std::lock_guard lock(mutex);
  if (auto found = numbers.find(key); found != numbers.end()) return found->second;
  // Entries are never removed, so the map's size is the next free offset: the first name gets
  // 0xC000, the third 0xC002.
  const uint32_t next = 0xC000 + static_cast<uint32_t>(numbers.size());
  if (next > 0xFFFF) return 0;
  numbers.emplace(key, next);
  return next;
}

THiddenWindow::THiddenWindow(TWndProc wndProc, QObject* parent) : QObject(parent), wndProc_(std::move(wndProc)) {}

bool THiddenWindow::event(QEvent* event) {
  TMessage* message = MessageOf(event);
  if (!message) return QObject::event(event);
  // An event handler is a boundary: nothing may leave it.
  try {
    WndProc(*message);
  } catch (const std::exception& error) {
    std::fprintf(stderr, "quarnel: message %#x failed: %s\n", message->Msg, error.what());
  } catch (...) {
    std::fprintf(stderr, "quarnel: message %#x failed\n", message->Msg);
  }
  // The event counts as handled even after an exception; Result then keeps whatever was written
  // before the throw.
  return true;
}

void THiddenWindow::WndProc(TMessage& message) {
  if (wndProc_) wndProc_(message);
}

}  // namespace qm
