// The syntax check: runs "perl -wc" on a script in the background, hands each line it prints to
// the GUI thread, and reads file names and line numbers out of those lines.
#include "perl/check/PerlChecker.h"

#include <signal.h>

#include <chrono>
#include <filesystem>
#include <system_error>
#include <thread>

#include "perl/check/PerlMessage.h"
#include "platform/os/ChildProcess.h"
#include "platform/os/GuiCallQueue.h"

namespace qm {

namespace {

// Like TDbgThread::WaitForIdle, serving the GUI calls of the worker meanwhile, but for a while only.
bool WaitForIdleUpTo(TDbgThread& thread, int timeoutMs) {
  using Clock = std::chrono::steady_clock;
  const auto deadline = Clock::now() + std::chrono::milliseconds(timeoutMs);
  while (!thread.Idle()) {
    if (Clock::now() >= deadline) return false;
    GuiCallQueue().ProcessPending();
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  return true;
}

// The name made absolute, so that running perl in the file's folder cannot apply a relative
// folder twice, and so that the folder of a bare name is known.
std::filesystem::path AbsoluteName(const std::string& fileName) {
  std::error_code error;
  std::filesystem::path absolute = std::filesystem::absolute(fileName, error);
  return error ? std::filesystem::path(fileName) : absolute;
}

}  // namespace

TPerlChecker::TPerlChecker() {
  outputThread_.OnEnd = TMethod<void()>::Of<&TPerlChecker::OutputEnded>(this);
  processThread_.OnTerminate = TMethod<void()>::Of<&TPerlChecker::ProcessEnded>(this);
  processThread_.OnTerminateDirect = TMethod<void()>::Of<&TPerlChecker::ChildEnded>(this);
}

TPerlChecker::~TPerlChecker() { EndRunningCheck(); }

bool TPerlChecker::Check(const std::string& fileName) {
  EndRunningCheck();
  const std::filesystem::path file = AbsoluteName(fileName);
  workDir_ = file.parent_path().string();  // a file in the root keeps "/"

  TChildProcess child;
  const bool started = child.Start({.argv = {PerlPath, "-wc", file.string()},
                                    .workingDirectory = workDir_,
                                    .input = TChildStream::Null,
                                    .output = TChildStream::Pipe,
                                    .error = TChildStream::AsOutput});
  if (!started) {
    if (OnError) OnError(this);
    return false;
  }
  if (!workDir_.empty() && workDir_.back() != '/') workDir_ += '/';
  busy_ = true;
  output_ = TCheckOutput::Create(OnLine, [this] { Finish(); });
  outputThread_.OnRead = TMethod<void(const char*, int32_t)>::Of<&TCheckOutput::Write>(output_.get());
  outputThread_.SetPipe(child.TakeOutput());
  childGroup_ = child.ReleasePid();
  processThread_.SetProcess(childGroup_);
  return true;
}

bool TPerlChecker::ParseMessage(const std::string& line, std::string& fileName, int32_t& lineNo) const {
  return ParsePerlMessage(line, workDir_, fileName, lineNo);
}

// The output is dropped first, so nothing the old check still sends reaches a receiver while
// the monitors are waited for (their waits serve the GUI call queue).
void TPerlChecker::EndRunningCheck() {
  if (output_) output_->Drop();
  const pid_t group = childGroup_;
  if (group > 0 && !processThread_.Idle()) {
    ::killpg(group, SIGTERM);
    if (!WaitForIdleUpTo(processThread_, kTerminateGraceMs)) KillProcessGroup(group);
  }
  processThread_.WaitForIdle();
  // A process that left the group may still hold the pipe open.
  outputThread_.CancelRead();
  outputThread_.WaitForIdle();
  output_.reset();
  childGroup_ = -1;
  busy_ = false;
}

void TPerlChecker::OutputEnded() {
  if (output_) output_->EndOutput();
}

void TPerlChecker::ProcessEnded() {
  if (output_) output_->EndProcess();
}

// On the process monitor, right after perl was reaped: what it left running in its group would
// keep the output pipe open, and the check would never end.
void TPerlChecker::ChildEnded() { KillProcessGroup(childGroup_); }

void TPerlChecker::Finish() {
  busy_ = false;
  if (OnFinish) OnFinish(this);
}

}  // namespace qm
