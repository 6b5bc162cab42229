// What the debug session does with the records the debugger module sends. The frame reader calls
// it on its own thread; the views passed in live for the duration of the call only.
#pragma once

#include <cstdint>
#include <string_view>

namespace qm {

// "D": the statement at file:line is about to run; the module waits for an answer.
struct TStatementRecord {
  int32_t line = -1;  // -1 when the module sent no integer
  std::string_view file;
};

// "N": the result of watch index, or of the quick watch when index is negative.
struct TWatchResultRecord {
  int32_t index = 0;
  int32_t type = -1;  // -1 when the module sent no integer: not available
  std::string_view value;
};

class TDebugRecordHandler {
public:
  virtual ~TDebugRecordHandler() = default;

  // Asked before each record: false drops it (no session runs, or it is being terminated).
  virtual bool AcceptsRecords() = 0;

  virtual void ModuleWillRunStatement(const TStatementRecord& record) = 0;  // "D"
  virtual void ModuleDidEnterSub() = 0;                                     // "C"
  virtual void ModuleDidLeaveSub() = 0;                                     // "R"
  virtual void ModuleDidFindConditionTrue(int32_t index) = 0;              // "B"
  virtual void ModuleDidEndConditions() = 0;                                // "Z"
  virtual void ModuleDidEvaluateWatch(const TWatchResultRecord& record) = 0;  // "N"
  // message: perl's reason, in the watch's code; empty when the module gave none.
  virtual void ModuleDidFailWatch(int32_t index, std::string_view message) = 0;  // "E"
  virtual void ModuleDidLoadFile(std::string_view file) = 0;                // "L"
};

}  // namespace qm
