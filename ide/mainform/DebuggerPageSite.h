// What the source pages see of the program's debug session: its state, the files its script has
// loaded, and its breakpoint list, where a click on a line number adds or removes a breakpoint.
// The pages keep the markers; the breakpoints outlive them.
#pragma once

#include <mutex>
#include <set>
#include <string>

#include "debug/session/debugger/PerlDebugger.h"
#include "ide/pages/PageDebugSite.h"

namespace qm {

class TDebuggerPageSite : public TPageDebugSite {
public:
  explicit TDebuggerPageSite(TPerlDebugger& debugger) : debugger_(debugger) {}

  bool SessionActive() const override { return debugger_.State() != TDebuggerState::dsIdle; }
  bool SessionPaused() const override { return debugger_.State() == TDebuggerState::dsBreak; }
  bool ScriptLoaded(const std::string& fileName) const override {
    std::lock_guard lock(loadedMutex_);
    return loaded_.count(fileName) != 0;
  }
  TBreakPointList* BreakPoints() override { return &debugger_.BreakPoints(); }
  TBreakPoint* AddBreakPoint(const std::string& fileName, int32_t line, TMarker* /*marker*/,
                             int32_t loadedLine) override {
    // A line the running script knows stops this very run.
    if (SessionActive() && loadedLine > 0)
      return debugger_.BreakPoints().AddBreakPointDuringSession(fileName, line, loadedLine);
    return debugger_.BreakPoints().AddBreakPoint(fileName, line);
  }
  void DeleteBreakPoint(TBreakPoint* breakPoint) override { debugger_.BreakPoints().DeleteBreakPoint(breakPoint); }
  void ReleaseMarker(TBreakPoint* /*breakPoint*/) override {}

  // On the session's frame reader: the file the script loaded, by its normalised path.
  void FileLoaded(const std::string& fileName) {
    std::lock_guard lock(loadedMutex_);
    loaded_.insert(fileName);
  }
  void SessionEnded() {
    std::lock_guard lock(loadedMutex_);
    loaded_.clear();
  }

private:
  TPerlDebugger& debugger_;
  mutable std::mutex loadedMutex_;
  std::set<std::string> loaded_;
};

}  // namespace qm
