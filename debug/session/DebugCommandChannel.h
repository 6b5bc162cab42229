// What the breakpoint and watch lists need from the debug session: a way to send commands to the
// debugger module. The session implements it over its debug socket and send lock.
#pragma once

#include <string_view>

#include "debug/DebugFrame.h"

namespace qm {

class TDebugCommandChannel {
public:
  virtual ~TDebugCommandChannel() = default;

  // Sends the frames of one or more whole commands (each a command word's frame followed by its
  // argument frames) while holding the session's send lock, so that no other command's frames
  // come between them. Dropped when no debug connection exists. May be called on any thread,
  // also while the caller holds a list's lock (list lock before send lock).
  virtual void SendCommandFrames(std::string_view frames) = 0;

  void Send(const TDebugCommand& command) { SendCommandFrames(command.Bytes()); }
};

}  // namespace qm
