// The frame reader of the debug connection.
#include "debug/DBOutputMonitorThread.h"

#include "debug/DebugRecordDispatch.h"

namespace qm {

TDBOutputMonitorThread::~TDBOutputMonitorThread() {
  if (!Idle() && socket_) {
    active_ = false;
    socket_->Close();
  }
  // Joined here because the job uses members that are destroyed before the base destructor runs.
  Shutdown();
}

void TDBOutputMonitorThread::StartReading(TReDizodSocket& socket, std::string received) {
  // An earlier job reads these fields without a lock, so it must end before they change.
  WaitForIdle();
  socket_ = &socket;
  received_ = std::move(received);
  active_ = true;
  Start();
}

void TDBOutputMonitorThread::DoWork() {
  const auto dispatch = [this](std::string_view payload) { DispatchDebugRecord(payload, handler_); };
  assembler_.Clear();
  // Fed before any receive, so a frame begun in the greeting's bytes can continue in the next
  // ones.
  bool framed = assembler_.Feed(received_, dispatch);
  received_.clear();
  while (framed && active_) {
    const int count = socket_->Receive(buffer_.data(), kReceiveSize);
    // Leaves framed true, so the close below is skipped.
    if (count < 1) break;
    framed = assembler_.Feed(std::string_view(buffer_.data(), static_cast<size_t>(count)), dispatch);
  }
  if (!framed) socket_->Close();
  assembler_.Clear();
  active_ = false;
}

}  // namespace qm
