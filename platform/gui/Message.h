// Numbered messages between windows: posted (queued) or sent (a direct call on the GUI
// thread), received as Message events; hidden receivers; message numbers registered by name.
#pragma once

#include <cstdint>
#include <functional>
#include <string_view>

#include <QEvent>
#include <QObject>

namespace qm {

using WPARAM = uintptr_t;
using LPARAM = intptr_t;
using LRESULT = intptr_t;

inline constexpr uint32_t WM_NCACTIVATE = 0x0086;
inline constexpr uint32_t WM_TIMER = 0x0113;
inline constexpr uint32_t WM_USER = 0x0400;
inline constexpr uint32_t WM_APP = 0x8000;

struct TMessage {
  uint32_t Msg = 0;
  WPARAM WParam = 0;
  LPARAM LParam = 0;
  LRESULT Result = 0;
};

class TMessageEvent : public QEvent {
public:
  static QEvent::Type EventType();
  explicit TMessageEvent(const TMessage& message) : QEvent(EventType()), message_(message) {}
  TMessage& Message() { return message_; }

private:
  TMessage message_;
};

// The message inside an event, or null when the event is not a Message event.
inline TMessage* MessageOf(QEvent* event) {
  return event->type() == TMessageEvent::EventType() ? &static_cast<TMessageEvent*>(event)->Message() : nullptr;
}

// Queues the message for the receiver's thread; safe from any thread. Deleting the receiver
// drops it. False for a null receiver.
bool PostMessage(QObject* receiver, uint32_t msg, WPARAM wParam = 0, LPARAM lParam = 0);
// Delivers the message at once and returns the receiver's result (0 when nobody set one).
// From another thread the call runs on the GUI thread through the GUI call queue while the
// caller waits; 0 when the queue was abandoned.
LRESULT SendMessage(QObject* receiver, uint32_t msg, WPARAM wParam = 0, LPARAM lParam = 0);

// A number from 0xC000 to 0xFFFF that every caller asking with the same name (compared without
// regard to case) gets; 0 for an empty name or when the numbers are used up.
uint32_t RegisterWindowMessage(std::string_view name);

// A window that is never shown: it only receives messages.
class THiddenWindow : public QObject {
public:
  using TWndProc = std::function<void(TMessage&)>;

  explicit THiddenWindow(TWndProc wndProc = {}, QObject* parent = nullptr);
  void SetWndProc(TWndProc wndProc) { wndProc_ = std::move(wndProc); }

protected:
  bool event(QEvent* event) override;
  virtual void WndProc(TMessage& message);

private:
  TWndProc wndProc_;
};

}  // namespace qm
