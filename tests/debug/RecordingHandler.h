// A debug session stand-in that writes every record it is handed as one line of text, so that
// tests compare what arrived with a string.
#pragma once

#include <atomic>
#include <condition_variable>
#include <deque>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "debug/DebugRecordHandler.h"

namespace qm::test {

// Bytes outside printable ASCII as \xNN, so that length prefixes show.
std::string Printable(std::string_view bytes);

class RecordingHandler : public TDebugRecordHandler {
public:
  bool AcceptsRecords() override { return accepting; }
  void ModuleWillRunStatement(const TStatementRecord& record) override;
  void ModuleDidEnterSub() override { Add("C"); }
  void ModuleDidLeaveSub() override { Add("R"); }
  void ModuleDidFindConditionTrue(int32_t index) override { Add("B " + std::to_string(index)); }
  void ModuleDidEndConditions() override { Add("Z"); }
  void ModuleDidEvaluateWatch(const TWatchResultRecord& record) override;
  void ModuleDidFailWatch(int32_t index, std::string_view message) override {
    Add("E " + std::to_string(index) + (message.empty() ? "" : " " + std::string(message)));
  }
  void ModuleDidLoadFile(std::string_view file) override { Add("L " + std::string(file)); }

  // The next record, waiting for it up to 20 s (a safety net against a hang, not a measure);
  // none when nothing came.
  std::optional<std::string> Next();
  // Every record so far, taken.
  std::vector<std::string> TakeAll();

  std::atomic<bool> accepting{true};

protected:
  void Add(std::string line);

private:
  std::mutex mutex_;
  std::condition_variable arrived_;
  std::deque<std::string> lines_;
};

}  // namespace qm::test
