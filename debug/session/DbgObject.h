// The base of the breakpoint and watch lists: a settings list with a lock, that knows whether a
// session runs and mirrors its changes into the debugger module while one does.
#pragma once

#include <atomic>
#include <string_view>

#include "debug/DebugFrame.h"
#include "debug/session/DebugCommandChannel.h"
#include "debug/session/DebugListLock.h"
#include "foundation/NotifyStore.h"

namespace qm {

class TDbgObject : public TCustomNotifyListStore {
public:
  void Lock() { lock_.Lock(); }
  void Unlock() { lock_.Unlock(); }
  TDebugListLock& ListLock() { return lock_; }

  // The session's channel; none (the default) sends nothing.
  void SetChannel(TDebugCommandChannel* channel) { channel_ = channel; }
  bool Active() const { return active_; }

  // Raises the store's change notification.
  virtual void NotifyChange() { Changed(); }
  // Sends the whole list to the module, at the start of a session.
  virtual void SendAll() {}
  // Called by the session when it starts (true) and when it has ended (false).
  virtual void SetActive(bool value) { active_ = value; }

protected:
  void Send(const TDebugCommand& command) {
    if (channel_) channel_->Send(command);
  }
  void SendFrames(std::string_view frames) {
    if (channel_ && !frames.empty()) channel_->SendCommandFrames(frames);
  }

private:
  TDebugListLock lock_;
  std::atomic<bool> active_{false};
  TDebugCommandChannel* channel_ = nullptr;
};

}  // namespace qm
