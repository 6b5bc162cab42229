// A worker that feeds a child process's input pipe from a file or a text, then closes it.
#pragma once

#include <atomic>
#include <cstdint>
#include <filesystem>
#include <string>

#include "foundation/DbgThread.h"
#include "platform/os/CancelEvent.h"

namespace qm {

// Handles are descriptors; -1 means "no handle". The monitor owns the pipe and the input file and
// closes both at the end of its job; closing the pipe tells the child its input has ended.
class TInputMonitorThread : public TDbgThread {
public:
  static constexpr int32_t kPieceSize = 4096;

  TInputMonitorThread() = default;
  // Cancels a write still in progress, then waits for the job to end.
  ~TInputMonitorThread() override;

  // Opens an existing file (never creates one) to send instead of the text. False, with no file
  // open, when it is missing, a directory or unreadable.
  bool OpenInputFile(const std::filesystem::path& fileName);
  // The bytes to send when no file is open; cleared once sent.
  void SetInputText(std::string text);
  // Takes handle and starts writing to it; -1 runs a job that does nothing. Waits for a previous
  // job first.
  void SetPipeAndStart(int handle);
  // Gives up the current write at once (for a child that never reads and never ends).
  void CancelWrite();

  int PipeHandle() const { return pipeHandle_; }
  int FileHandle() const { return fileHandle_; }
  const std::string& InputText() const { return inputText_; }

protected:
  void DoWork() override;

private:
  bool CopyFile(int pipe);
  bool WriteWhole(int pipe, const char* bytes, size_t count);

  std::atomic<int> pipeHandle_{-1};
  std::atomic<int> fileHandle_{-1};
  std::string inputText_;
  TCancelEvent cancel_;
};

}  // namespace qm
