// The run worker of the debug session: the interpreter's start, the module's connection, the
// set-up, and the end of the session once the interpreter has ended.
#include "debug/session/debugger/PerlDebugger.h"

#include <cerrno>
#include <chrono>
#include <thread>
#include <system_error>

#include "debug/session/debugger/DebugLaunch.h"
#include "debug/session/debugger/SetupStatements.h"
#include "foundation/Mutex.h"
#include "platform/os/ChildProcess.h"
#include "platform/os/CommandLine.h"
#include "platform/os/GuiCallQueue.h"

namespace qm {
namespace {

constexpr uint32_t kMutexWaitStepMs = 20;
constexpr auto kDrainTurn = std::chrono::milliseconds(20);
constexpr int kQuietTurnsBeforeGivingUp = 3;

}  // namespace

void TPerlDebugger::ReportError(int32_t code) {
  lastError_ = code;
  GuiCallQueue().Synchronize([this, code] {
    if (OnError) OnError(this, code);
  });
}

void TPerlDebugger::SetStateFromWorker(TDebuggerState state) {
  if (!GuiCallQueue().Synchronize([this, state] { SetState(state); })) state_ = state;
}

void TPerlDebugger::LaunchDebugProcess() {
  // The settings are the GUI thread's; the worker keeps its own copy for the whole run.
  TDebugRunSettings settings;
  GuiCallQueue().Synchronize([&] { settings = settings_; });
  RunProcess(settings);
  // Every start ends once on the GUI side, whether or not a session came about.
  SessionEnd();
  SetStateFromWorker(TDebuggerState::dsIdle);
}

void TPerlDebugger::RunProcess(TDebugRunSettings& settings) {
  std::error_code error;
  const std::filesystem::path script = settings.ScriptPath;
  if (settings.ScriptPath.empty() || !std::filesystem::is_regular_file(script, error)) {
    ReportError(deScriptMissing);
    return;
  }
  std::vector<std::string> argv;
  try {
    argv = DebugCommandArgv(settings);
  } catch (const ECommandLineError&) {
    ReportError(deStartFailed);
    return;
  }
  if (settings.RedirectStreams) {
    if (settings.CGIMode)
      feeder_.SetInputText(settings.RequestData);
    else if (!settings.InputFileName.empty()) {
      if (!feeder_.OpenInputFile(settings.InputFileName)) {
        ReportError(deInputFileFailed);
        return;
      }
    } else {
      feeder_.SetInputText(settings.InputText);
    }
  }

  std::unique_ptr<TMutex> mutex;
  try {
    mutex = std::make_unique<TMutex>(false, kDebugStartMutexName);
  } catch (const EMutexError&) {
    ReportError(deStartFailed);
    return;
  }
  // Waited for in steps, so that Terminate can end a start queued behind another program's.
  bool owned = false;
  while (!terminateRequested_ && !(owned = mutex->WaitFor(kMutexWaitStepMs))) {
  }
  if (!owned) return;

  const auto release = [&] {
    server_.StopListening();
    if (mutex) mutex->Release();
    mutex.reset();
  };
  if (terminateRequested_) {
    release();
    return;
  }
  server_.ResetFlags();
  server_.SetPort(port_);
  if (!server_.StartListening()) {
    release();
    ReportError(deStartFailed);
    return;
  }

  TChildProcess child;
  TChildProcessOptions options;
  options.argv = std::move(argv);
  options.workingDirectory = std::filesystem::absolute(script, error).parent_path();
  options.environment = DebugEnvironment(moduleFolder_, server_.ListeningPort(), server_.Secret());
  const TChildStream stream = settings.RedirectStreams ? TChildStream::Pipe : TChildStream::Inherit;
  options.input = options.output = options.error = stream;
  if (!child.Start(options)) {
    release();
    const int cause = child.StartError();
    ReportError(cause == EMFILE || cause == ENFILE ? deStreamsFailed : deStartFailed);
    return;
  }
  {
    std::lock_guard lock(processMutex_);
    processGroup_ = child.Pid();
  }
  // A Terminate that came while the process was being made found nothing to kill.
  if (terminateRequested_) KillProcess();
  scriptDir_ = options.workingDirectory.string();
  reportedFiles_.SetBaseDir(scriptDir_ + "/");
  if (settings.RedirectStreams) {
    // Started at once: what the interpreter says before it connects (a missing module) is shown.
    outputReader_.Synchronized = !settings.CacheOutput;
    if (settings.CacheOutput) FlushOutputCache();
    outputReader_.SetPipe(child.TakeOutput());
    errorReader_.SetPipe(child.TakeError());
    feeder_.SetPipeAndStart(child.TakeInput());
  }

  if (server_.WaitForConnection(&child)) {
    TDebugConnection connection = server_.TakeConnection();
    release();
    if (!terminateRequested_ && !StartDebugSession(connection, startMode_, settings)) ReportError(deStartFailed);
  } else {
    release();
    if (!terminateRequested_) ReportError(deStartFailed);
  }

  child.Wait(-1);
  {
    std::lock_guard lock(processMutex_);
    processGroup_ = -1;
  }
  feeder_.CancelWrite();
  feeder_.WaitForIdle();
  DrainOutputPipes();
  frameReader_.WaitForIdle();
}

void TPerlDebugger::DrainOutputPipes() {
  // What the script wrote before its end is read to its end. A process it left behind that keeps
  // the pipes open cannot hold the session: once both pipes stay empty they are given up.
  int quietTurns = 0;
  while (!(outputReader_.Idle() && errorReader_.Idle())) {
    const int pending = outputReader_.PendingBytes() + errorReader_.PendingBytes();
    quietTurns = pending == 0 ? quietTurns + 1 : 0;
    if (quietTurns >= kQuietTurnsBeforeGivingUp) {
      outputReader_.CancelRead();
      errorReader_.CancelRead();
      break;
    }
    std::this_thread::sleep_for(kDrainTurn);
  }
  outputReader_.WaitForIdle();
  errorReader_.WaitForIdle();
}

bool TPerlDebugger::StartDebugSession(TDebugConnection& connection, TStartMode mode,
                                      const TDebugRunSettings& settings) {
  {
    std::lock_guard lock(sendMutex_);
    socket_ = std::make_unique<TReDizodSocket>(connection.socket.Release());
  }
  reportedFile_.clear();
  normalisedFile_.clear();
  {
    std::lock_guard lock(currentMutex_);
    currentFile_.clear();
    currentLine_ = 0;
  }
  stopRequest_ = mode == TStartMode::StopAtFirstStatement;
  stepInto_ = false;
  depth_ = 0;
  targetDepth_ = -1;
  suppressed_ = false;
  GuiCallQueue().Synchronize([this] {
    if (state_ != TDebuggerState::dsStarting) return;
    SetState(TDebuggerState::dsRunning);
    if (OnSessionStart) OnSessionStart(this);
  });
  breakPoints_.SetActive(true);
  watches_.SetActive(true);
  sessionActive_ = true;

  std::string frames;
  for (const std::string& statement : SetupStatements(settings)) AppendTextFrame(frames, statement);
  AppendTextFrame(frames, {});
  SendCommandFrames(frames);
  breakPoints_.SendAll();
  watches_.SendAll();
  std::lock_guard lock(sendMutex_);
  if (!socket_->IsOpen()) return false;
  frameReader_.StartReading(*socket_, std::move(connection.received));
  return true;
}

void TPerlDebugger::SessionEnd() {
  {
    std::lock_guard session(sessionMutex_);
    std::lock_guard send(sendMutex_);
    if (socket_) {
      socket_->Close();
      retiredSocket_ = std::move(socket_);
      PostMessage(window_.get(), WM_DBG_FREESOCKET, reinterpret_cast<WPARAM>(retiredSocket_.get()));
    }
  }
  sessionActive_ = false;
  SendMessage(window_.get(), WM_DBG_SESSIONEND);
}

}  // namespace qm
