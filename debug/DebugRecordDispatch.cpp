// Cutting a record from the debugger module into its fields and handing it to the session.
#include "debug/DebugRecordDispatch.h"

#include <cstdint>

#include "debug/RecordFields.h"

namespace qm {

namespace {

void DispatchStatement(std::string_view rest, TDebugRecordHandler& handler) {
  SkipField(rest);  // the module's own text, not used
  TStatementRecord record;
  if (!ParseIntField(rest, record.line)) record.line = -1;
  // The file is the last field: it takes the rest, so a path with a comma stays whole.
  record.file = rest;
  handler.ModuleWillRunStatement(record);
}

void DispatchWatchResult(std::string_view rest, TDebugRecordHandler& handler) {
  TWatchResultRecord record;
  if (!ParseIntField(rest, record.index)) return;
  if (!ParseIntField(rest, record.type)) record.type = -1;
  record.value = rest;
  handler.ModuleDidEvaluateWatch(record);
}

}  // namespace

void DispatchDebugRecord(std::string_view payload, TDebugRecordHandler& handler) {
  if (!handler.AcceptsRecords()) return;
  std::string_view rest = payload;
  const std::string_view letter = SkipField(rest);
  int32_t index = 0;
  if (SameField(letter, "D")) {
    DispatchStatement(rest, handler);
  } else if (SameField(letter, "C")) {
    handler.ModuleDidEnterSub();
  } else if (SameField(letter, "R")) {
    handler.ModuleDidLeaveSub();
  } else if (SameField(letter, "B")) {
    if (ParseIntField(rest, index)) handler.ModuleDidFindConditionTrue(index);
  } else if (SameField(letter, "Z")) {
    handler.ModuleDidEndConditions();
  } else if (SameField(letter, "N")) {
    DispatchWatchResult(rest, handler);
  } else if (SameField(letter, "E")) {
    if (ParseIntField(rest, index)) handler.ModuleDidFailWatch(index, rest);
  } else if (SameField(letter, "L")) {
    handler.ModuleDidLoadFile(rest);
  }
}

}  // namespace qm
