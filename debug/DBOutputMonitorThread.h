// The frame reader: a worker that reads the debug connection, cuts it into frames and hands each
// record to the debug session, on its own thread.
#pragma once

#include <array>
#include <atomic>
#include <string>

#include "debug/DebugRecordHandler.h"
#include "debug/FrameAssembler.h"
#include "debug/ReDizodSocket.h"
#include "foundation/DbgThread.h"

namespace qm {

// One job per session. It ends when the connection closes or fails, when StopReading was called
// (the owner closes the socket to wake a receive that waits), or when a frame claims more than
// kMaxFrameLength: the socket is then closed, since nothing after it can be framed.
class TDBOutputMonitorThread : public TDbgThread {
public:
  static constexpr int kReceiveSize = 16 * 1024;

  explicit TDBOutputMonitorThread(TDebugRecordHandler& handler) : handler_(handler) {}
  // Stops reading, closing a socket still read, and waits for the job.
  ~TDBOutputMonitorThread() override;

  // Starts the job on socket, which must outlive it. received: bytes that came with the greeting,
  // read first.
  void StartReading(TReDizodSocket& socket, std::string received = {});
  void StopReading() { active_ = false; }
  bool Reading() const { return active_; }

protected:
  void DoWork() override;

private:
  TDebugRecordHandler& handler_;
  TReDizodSocket* socket_ = nullptr;
  std::string received_;
  std::atomic<bool> active_{false};
  TFrameAssembler assembler_;
  std::array<char, kReceiveSize> buffer_{};
};

}  // namespace qm
