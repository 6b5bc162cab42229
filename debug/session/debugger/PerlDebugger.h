// The debug session: every run of a script goes through it. It starts the interpreter under the
// debugger module, feeds its input, collects its output, accepts the module's connection, sends
// the set-up, and decides for every statement the module reports whether the run goes on or
// stops. It owns the breakpoint and watch lists and reports to the GUI through its events.
#pragma once

#include <sys/types.h>

#include <atomic>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>

#include "debug/DBOutputMonitorThread.h"
#include "debug/DebugRecordHandler.h"
#include "debug/QnSimpleServerThread.h"
#include "debug/ReDizodSocket.h"
#include "debug/session/BreakPointList.h"
#include "debug/session/DebugCommandChannel.h"
#include "debug/session/WatchList.h"
#include "debug/session/debugger/CSWorkStream.h"
#include "debug/session/debugger/DebugRunSettings.h"
#include "debug/session/debugger/DebuggerState.h"
#include "foundation/DbgThread.h"
#include "foundation/FileSelecter.h"
#include "foundation/InputMonitorThread.h"
#include "foundation/OutputMonitorThread.h"
#include "platform/gui/Message.h"

namespace qm {

// How a start begins: run to the first breakpoint, or stop at the first statement.
enum class TStartMode : int32_t { RunToBreakPoint = 0, StopAtFirstStatement = 1 };

class TPerlDebugger : public TObject, public TDebugCommandChannel, public TDebugRecordHandler {
public:
  // On the GUI thread.
  TPerlDebugger();
  // Ends a session still running and waits for it.
  ~TPerlDebugger() override;
  TPerlDebugger(const TPerlDebugger&) = delete;
  TPerlDebugger& operator=(const TPerlDebugger&) = delete;

  // The commands, on the GUI thread; each returns at once. Idle: a new run starts (Run to the
  // first breakpoint, the steps at the first statement). Paused: the run goes on.
  void Run();
  void StepOver();
  void StepInto();
  void StepOut();
  // A running script stops at its next statement.
  void Pause();
  // Kills the interpreter's process group and ends the session; the state reaches idle later.
  void Terminate();
  // Terminate, then wait until the readers and the feeder are idle.
  void TerminateAndWait();
  void Start(TStartMode mode);

  // One frame of text (an empty text is an empty frame), under the send lock; dropped when no
  // connection exists.
  void SendCommand(std::string_view text);
  void SendCommandFrames(std::string_view frames) override;

  TBreakPointList& BreakPoints() { return breakPoints_; }
  TWatchList& Watches() { return watches_; }
  TDebuggerState State() const { return state_; }
  // The statement the module reported last, as a normalised full path.
  std::string CurrentFile() const;
  int32_t CurrentLine() const;
  int32_t LastError() const { return lastError_; }
  // The run's settings, read by the next start.
  TDebugRunSettings& Settings() { return settings_; }
  const TDebugRunSettings& Settings() const { return settings_; }

  // The port listened on; 0 takes any free one (the module is told the port actually used).
  void SetPort(int port) { port_ = port; }
  // The folder that holds the module, Devel/ReDizod.pm; the program's own by default.
  void SetModuleFolder(std::filesystem::path folder) { moduleFolder_ = std::move(folder); }

  // On the GUI thread unless noted.
  std::function<void(TObject* sender)> OnStateChange;
  std::function<void(TObject* sender)> OnSessionStart;
  std::function<void(const char* data, int64_t count)> OnOutput;
  std::function<void(TObject* sender)> OnBreak;
  // Once for every start, whether or not the script ever ran.
  std::function<void(TObject* sender)> OnSessionEnd;
  std::function<void(TObject* sender, int32_t code)> OnError;
  std::function<void(const char* data, int64_t count)> OnErrorOutput;
  // On the frame reader's thread, with the normalised path.
  std::function<void(TObject* sender, const std::string& fileName)> OnFileLoaded;

  // The frame reader's records.
  bool AcceptsRecords() override;
  void ModuleWillRunStatement(const TStatementRecord& record) override;
  void ModuleDidEnterSub() override;
  void ModuleDidLeaveSub() override;
  void ModuleDidFindConditionTrue(int32_t index) override;
  void ModuleDidEndConditions() override;
  void ModuleDidEvaluateWatch(const TWatchResultRecord& record) override;
  void ModuleDidFailWatch(int32_t index, std::string_view message) override;
  void ModuleDidLoadFile(std::string_view file) override;

private:
  // The run worker.
  void LaunchDebugProcess();
  void RunProcess(TDebugRunSettings& settings);
  bool StartDebugSession(TDebugConnection& connection, TStartMode mode, const TDebugRunSettings& settings);
  void DrainOutputPipes();
  void SessionEnd();
  void ReportError(int32_t code);
  void SetStateFromWorker(TDebuggerState state);
  void KillProcess();

  // The stepping decision, on the frame reader.
  void DecideBreak();
  void SendNext();

  // The GUI thread.
  void WndProc(TMessage& message);
  void EnterBreak();
  void SessionFinished();
  void SetState(TDebuggerState state);
  void FlushOutputCache();
  void OutputRead(const char* buffer, int32_t count);
  void ErrorRead(const char* buffer, int32_t count);
  void OutputEnded();

  std::string NormalisedPath(std::string_view file) const;

  TInputMonitorThread feeder_;
  TOutputMonitorThread outputReader_;
  TOutputMonitorThread errorReader_;
  TDBOutputMonitorThread frameReader_{*this};
  TQnSimpleServerThread server_;

  std::recursive_mutex sendMutex_;
  std::recursive_mutex sessionMutex_;

  TWatchList watches_;
  TFileSelecter reportedFiles_;
  TBreakPointList breakPoints_;

  std::unique_ptr<THiddenWindow> window_;
  TCSWorkStream outputCache_;
  std::mutex processMutex_;
  pid_t processGroup_ = -1;

  std::atomic<TStartMode> startMode_{TStartMode::RunToBreakPoint};
  std::unique_ptr<TReDizodSocket> socket_;
  std::unique_ptr<TReDizodSocket> retiredSocket_;
  std::atomic<bool> sessionActive_{false};

  mutable std::mutex currentMutex_;
  std::string currentFile_;
  int32_t currentLine_ = 0;
  std::string scriptDir_;
  // The frame reader's: the file field of the last statement and its normalised path.
  std::string reportedFile_;
  std::string normalisedFile_;

  std::atomic<bool> stopRequest_{false};
  std::atomic<bool> stepInto_{false};
  std::atomic<int32_t> depth_{0};
  std::atomic<int32_t> targetDepth_{-1};
  std::atomic<bool> suppressed_{false};

  std::atomic<TDebuggerState> state_{TDebuggerState::dsIdle};
  const TBreakPointChain* candidates_ = nullptr;
  std::atomic<bool> listLocked_{false};

  TDebugRunSettings settings_;
  std::atomic<int32_t> lastError_{-1};
  std::atomic<bool> terminateRequested_{false};
  std::atomic<int> port_;
  std::filesystem::path moduleFolder_;

  TDbgThread runWorker_;  // last: it runs LaunchDebugProcess on everything above
};

}  // namespace qm
