// The syntax check: runs "perl -wc" on a script in the background, hands each line it prints to
// the GUI thread, and reads file names and line numbers out of those lines.
#pragma once

#include <sys/types.h>

#include <atomic>
#include <cstdint>
#include <memory>
#include <string>

#include "foundation/NotifyStore.h"
#include "foundation/OutputMonitorThread.h"
#include "foundation/ProcessMonitorThread.h"
#include "perl/check/CheckOutput.h"
#include "platform/rtl/Object.h"

namespace qm {

// Lives on the GUI thread; every event is raised there. perl -c runs BEGIN blocks and "use", so a
// check may never end by itself: a new check, and the checker's destruction, end the running one
// (its process group gets SIGTERM, then SIGKILL after kTerminateGraceMs) and drop whatever it has
// not yet delivered. Neither waits longer than that grace plus the kill.
class TPerlChecker : public TObject {
public:
  static constexpr int kTerminateGraceMs = 500;

  TPerlChecker();
  ~TPerlChecker() override;
  // Deleted so that one checker owns its monitors and its child.
  TPerlChecker(const TPerlChecker&) = delete;
  TPerlChecker& operator=(const TPerlChecker&) = delete;

  // Ends a running check, then starts PerlPath -wc on fileName in the file's folder, with an
  // empty standard input and standard error merged into standard output. True when the
  // interpreter was started; false (after OnError) when it could not be.
  bool Check(const std::string& fileName);
  // True when line names a file and a line; a relative name is taken against WorkDir.
  bool ParseMessage(const std::string& line, std::string& fileName, int32_t& lineNo) const;

  // From a successful start until OnFinish (or until the check is ended).
  bool Busy() const { return busy_; }
  // The folder of the last file checked, ending with "/" once its check has started.
  const std::string& WorkDir() const { return workDir_; }

  // The interpreter: a path, or a name searched in PATH. One argv word, never split.
  std::string PerlPath;
  // The interpreter could not be started.
  TNotifyEvent OnError;
  // Each line perl prints, as bytes without its line end; taken at each start.
  TCheckOutput::TLineEvent OnLine;
  // After the last line of a check whose process and output have both ended.
  TNotifyEvent OnFinish;

private:
  void EndRunningCheck();
  void OutputEnded();
  void ProcessEnded();
  void ChildEnded();
  void Finish();

  std::string workDir_;
  bool busy_ = false;
  std::shared_ptr<TCheckOutput> output_;
  std::atomic<pid_t> childGroup_{-1};
  TOutputMonitorThread outputThread_;
  TProcessMonitorThread processThread_;
};

}  // namespace qm
