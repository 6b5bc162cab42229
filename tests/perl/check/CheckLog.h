// What a syntax check delivered, in order, and a waiting loop that serves the GUI call queue.
#pragma once

#include <algorithm>
#include <chrono>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "perl/check/PerlChecker.h"
#include "platform/os/GuiCallQueue.h"

namespace qm::test {

inline constexpr const char* kFinished = "<finish>";
inline constexpr const char* kFailed = "<error>";

class TCheckLog {
public:
  void Line(const std::string& line) { Record(line); }
  void Finish(TObject*) { Record(kFinished); }
  void Error(TObject*) { Record(kFailed); }

  void Attach(TPerlChecker& checker) {
    checker.OnLine = TCheckOutput::TLineEvent::Of<&TCheckLog::Line>(this);
    checker.OnFinish = TNotifyEvent::Of<&TCheckLog::Finish>(this);
    checker.OnError = TNotifyEvent::Of<&TCheckLog::Error>(this);
  }

  bool Has(const std::string& entry) const { return std::ranges::find(entries, entry) != entries.end(); }
  bool Finished() const { return Has(kFinished); }
  bool AllOnThisThread() const {
    return std::ranges::all_of(threads, [](std::thread::id id) { return id == std::this_thread::get_id(); });
  }
  void Clear() {
    entries.clear();
    threads.clear();
  }

  std::vector<std::string> entries;
  std::vector<std::thread::id> threads;

private:
  void Record(const std::string& entry) {
    entries.push_back(entry);
    threads.push_back(std::this_thread::get_id());
  }
};

// Serves the GUI calls until done() holds. Gives up after a minute, so that a fault fails the
// test instead of hanging it.
inline bool ServeGuiCallsUntil(const std::function<bool()>& done) {
  const auto giveUp = std::chrono::steady_clock::now() + std::chrono::minutes(1);
  while (!done()) {
    if (std::chrono::steady_clock::now() > giveUp) return false;
    GuiCallQueue().ProcessPending();
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  return true;
}

// Runs every GUI call queued so far, and those they queue.
inline void ServeAllGuiCalls() {
  while (GuiCallQueue().ProcessPending() > 0) {
  }
}

}  // namespace qm::test
