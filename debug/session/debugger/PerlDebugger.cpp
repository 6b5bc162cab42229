// The debug session's commands and its GUI side: states, breaks, the session's end, output.
#include "debug/session/debugger/PerlDebugger.h"

#include <vector>

#include "debug/DebugPort.h"
#include "foundation/PathNames.h"
#include "platform/os/ChildProcess.h"
#include "platform/os/GuiCallQueue.h"
#include "platform/os/ProgramFolders.h"

namespace qm {

TPerlDebugger::TPerlDebugger()
    : window_(std::make_unique<THiddenWindow>([this](TMessage& message) { WndProc(message); })),
      port_(DebugPort()),
      moduleFolder_(ProgramShareFolder() / "perl") {
  breakPoints_.SetChannel(this);
  watches_.SetChannel(this);
  outputReader_.OnRead = TMethod<void(const char*, int32_t)>::Of<&TPerlDebugger::OutputRead>(this);
  outputReader_.OnEnd = TMethod<void()>::Of<&TPerlDebugger::OutputEnded>(this);
  errorReader_.OnRead = TMethod<void(const char*, int32_t)>::Of<&TPerlDebugger::ErrorRead>(this);
  // Standard error keeps this mode for good; only the output reader's mode is chosen anew for a
  // run, from CacheOutput.
  errorReader_.Synchronized = true;
  runWorker_.OnExecute = TMethod<void()>::Of<&TPerlDebugger::LaunchDebugProcess>(this);
}

// TerminateAndWait does not cover the run worker, which uses server_ and the readers until it is
// idle, so it is waited for before listening stops. The lists are declared before socket_ and are
// therefore destroyed after it, so they must not keep this object as their channel.
TPerlDebugger::~TPerlDebugger() {
  TerminateAndWait();
  runWorker_.WaitForIdle();
  server_.StopListening();
  breakPoints_.SetChannel(nullptr);
  watches_.SetChannel(nullptr);
}

// --- commands ----------------------------------------------------------------------------------

void TPerlDebugger::Run() {
  switch (state_) {
    case TDebuggerState::dsIdle: Start(TStartMode::RunToBreakPoint); break;
    case TDebuggerState::dsBreak:
      SetState(TDebuggerState::dsRunning);
      watches_.ClearResults();
      // An earlier step's target would otherwise keep hiding statements from a later pause.
      targetDepth_ = -1;
      suppressed_ = false;
      stopRequest_ = false;
      SendNext();
      break;
    default: break;
  }
}

void TPerlDebugger::StepOver() {
  switch (state_) {
    case TDebuggerState::dsIdle: Start(TStartMode::StopAtFirstStatement); break;
    case TDebuggerState::dsBreak:
      SetState(TDebuggerState::dsRunning);
      // The step's values are stored before SendNext, because the frame reader may judge the next
      // statement as soon as the answer is out.
      stepInto_ = false;
      targetDepth_ = depth_.load();
      SendNext();
      break;
    default: break;
  }
}

void TPerlDebugger::StepInto() {
  switch (state_) {
    case TDebuggerState::dsIdle: Start(TStartMode::StopAtFirstStatement); break;
    case TDebuggerState::dsBreak:
      SetState(TDebuggerState::dsRunning);
      stepInto_ = true;
      SendNext();
      break;
    default: break;
  }
}

void TPerlDebugger::StepOut() {
  switch (state_) {
    case TDebuggerState::dsIdle: Start(TStartMode::StopAtFirstStatement); break;
    case TDebuggerState::dsBreak: {
      SetState(TDebuggerState::dsRunning);
      stepInto_ = false;
      const int32_t depth = depth_;
      targetDepth_ = depth;
      // From depth 3 the target becomes 2 and suppression starts at once. At depth 0 there is no
      // caller to return to, so the values are those of a step over.
      if (depth > 0) {
        targetDepth_ = depth - 1;
        suppressed_ = true;
      }
      SendNext();
      break;
    }
    default: break;
  }
}

void TPerlDebugger::Pause() {
  if (state_ != TDebuggerState::dsRunning) return;
  SetState(TDebuggerState::dsPausing);
  // The target first: a call entered meanwhile must not be suppressed again.
  targetDepth_ = -1;
  suppressed_ = false;
  stopRequest_ = true;
}

void TPerlDebugger::Terminate() {
  const TDebuggerState state = state_;
  if (state == TDebuggerState::dsIdle || state == TDebuggerState::dsTerminating) return;
  // Set before the kill. RunProcess stores the process group first and tests this flag afterwards,
  // so a process being made at this moment is killed either here or by the worker.
  terminateRequested_ = true;
  SetState(TDebuggerState::dsTerminating);
  KillProcess();
  {
    // A grandchild that kept the connection or the pipes cannot keep the session alive.
    std::lock_guard lock(sendMutex_);
    if (socket_) socket_->Close();
  }
  outputReader_.CancelRead();
  errorReader_.CancelRead();
  feeder_.CancelWrite();
}

// Terminate only kills and cancels; the threads finish later. The run worker is not waited for
// here, so a caller that needs it idle waits for it separately.
void TPerlDebugger::TerminateAndWait() {
  Terminate();
  feeder_.WaitForIdle();
  outputReader_.WaitForIdle();
  errorReader_.WaitForIdle();
  frameReader_.WaitForIdle();
}

void TPerlDebugger::Start(TStartMode mode) {
  TerminateAndWait();
  // The previous run's worker may still be on its way to idle.
  runWorker_.WaitForIdle();
  // Cleared only after the old worker is idle; earlier, that worker could miss the request and
  // carry on with its start.
  terminateRequested_ = false;
  startMode_ = mode;
  SetState(TDebuggerState::dsStarting);
  runWorker_.Start();
}

void TPerlDebugger::KillProcess() {
  std::lock_guard lock(processMutex_);
  // The value is -1 before the first process and after each one has ended, and then nothing is
  // signalled.
  if (processGroup_ > 0) KillProcessGroup(processGroup_);
}

// --- sending -----------------------------------------------------------------------------------

void TPerlDebugger::SendCommand(std::string_view text) {
  std::string frame;
  AppendTextFrame(frame, text);
  SendCommandFrames(frame);
}

void TPerlDebugger::SendCommandFrames(std::string_view frames) {
  // One lock spans the check and the whole block, so SessionEnd cannot move the socket away in
  // between and frames sent by another thread cannot land inside this block.
  std::lock_guard lock(sendMutex_);
  if (!socket_ || frames.empty()) return;
  socket_->Send(frames.data(), static_cast<int>(frames.size()));
}

void TPerlDebugger::SendNext() {
  // The answer to nearly every statement: made once.
  static const std::string next = TDebugCommand(kCommandNext).Bytes();
  SendCommandFrames(next);
}

// --- the GUI side ------------------------------------------------------------------------------

std::string TPerlDebugger::CurrentFile() const {
  // The caller gets a copy made under the lock, because the run worker clears the string when a
  // new session begins.
  std::lock_guard lock(currentMutex_);
  return currentFile_;
}

int32_t TPerlDebugger::CurrentLine() const {
  std::lock_guard lock(currentMutex_);
  return currentLine_;
}

void TPerlDebugger::SetState(TDebuggerState state) {
  // The exchange yields the old state, so setting the same state twice raises OnStateChange once.
  if (state_.exchange(state) == state) return;
  if (OnStateChange) OnStateChange(this);
}

void TPerlDebugger::WndProc(TMessage& message) {
  switch (message.Msg) {
    case WM_DBG_BREAK: EnterBreak(); break;
    case WM_DBG_FREESOCKET: {
      std::lock_guard lock(sendMutex_);
      // The pointer in the message is only compared, so a message whose socket has already been
      // replaced does nothing.
      if (retiredSocket_.get() == reinterpret_cast<TReDizodSocket*>(message.WParam)) retiredSocket_.reset();
      break;
    }
    case WM_DBG_SESSIONEND: SessionFinished(); break;
    default: break;
  }
}

void TPerlDebugger::EnterBreak() {
  // A break that arrives after Terminate belongs to a session that is ending.
  const auto ending = [this] {
    const TDebuggerState state = state_;
    return state != TDebuggerState::dsRunning && state != TDebuggerState::dsPausing;
  };
  if (ending()) return;
  // The module wrote what the script printed before it reported the statement: the stop shows
  // all of it, cached or not, and nothing of it waits for the next stop.
  outputReader_.WaitForWrittenBytes();
  // The state may have changed during the wait for output, so it is tested again before the
  // session is shown as stopped.
  if (ending()) return;
  breakPoints_.RefreshPassTexts();
  SetState(TDebuggerState::dsBreak);
  // Cached output is handed over before OnBreak, so its handler finds the script's printing up to
  // this stop already delivered.
  FlushOutputCache();
  if (OnBreak) OnBreak(this);
  watches_.RefreshWatches();
}

void TPerlDebugger::SessionFinished() {
  reportedFiles_.Clear();
  watches_.ClearResults();
  // The flag is read and cleared in one step, so the list is unlocked here only if the lock was
  // still marked as held.
  if (listLocked_.exchange(false)) breakPoints_.Unlock();
  breakPoints_.SetActive(false);
  watches_.SetActive(false);
  // The worker sets dsIdle only after this message, so a handler that reads State() does not see
  // idle yet.
  if (OnSessionEnd) OnSessionEnd(this);
}

void TPerlDebugger::FlushOutputCache() {
  // The lock is held from the size to the truncation. If 10 bytes were read and 5 more arrived
  // before SetSize(0), those 5 would be lost. The calls below lock again, which the recursive
  // mutex allows.
  outputCache_.Lock();
  const int64_t size = outputCache_.GetSize();
  if (size > 0 && OnOutput) {
    std::vector<char> bytes(static_cast<size_t>(size));
    outputCache_.Seek(0, TSeekOrigin::Beginning);
    const int64_t read = outputCache_.Read(bytes.data(), size);
    if (read > 0) OnOutput(bytes.data(), read);
  }
  // The cache is emptied even without an OnOutput handler, and the position returns to 0 so that
  // the next write starts there.
  outputCache_.SetSize(0);
  outputCache_.Seek(0, TSeekOrigin::Beginning);
  outputCache_.Unlock();
}

void TPerlDebugger::OutputRead(const char* buffer, int32_t count) {
  if (outputReader_.Synchronized) {
    if (OnOutput) OnOutput(buffer, count);
    return;
  }
  // Cached bytes stay here until FlushOutputCache runs at a break, at the end of the output or
  // before the next cached run.
  outputCache_.Write(buffer, count);
}

void TPerlDebugger::ErrorRead(const char* buffer, int32_t count) {
  if (OnErrorOutput) OnErrorOutput(buffer, count);
}

void TPerlDebugger::OutputEnded() {
  // Whatever was cached after the last break has no later stop to deliver it, so the end of the
  // output does.
  if (!outputReader_.Synchronized) FlushOutputCache();
}

std::string TPerlDebugger::NormalisedPath(std::string_view file) const {
  // The base is the interpreter's working folder, which RunProcess sets before it waits for the
  // module's connection.
  return ExpandPath(scriptDir_, std::string(file));
}

}  // namespace qm
