// What the document tells its owner: the change records, the notification and input-output
// codes, and the event types that carry them.
#pragma once

#include <cstdint>

#include "editor/document/MOXDef.h"
#include "platform/rtl/Method.h"
#include "platform/rtl/Object.h"

namespace qm {

// One change of rows: the range from Index held OldCount rows (OldReturns of them ending a
// logical line) and now holds NewCount rows (NewReturns ending one).
struct TDPUpdateLine {
  int32_t Index = 0;
  int32_t OldCount = 0;
  int32_t NewCount = 0;
  int32_t OldReturns = 0;
  int32_t NewReturns = 0;
  friend bool operator==(const TDPUpdateLine&, const TDPUpdateLine&) = default;
};

// Rows that were tokenized again: Count rows from Index.
struct TDPAnalyzeLine {
  int32_t Index = 0;
  int32_t Count = 0;
  friend bool operator==(const TDPAnalyzeLine&, const TDPAnalyzeLine&) = default;
};

// The owner notifications; the numbers are the kernel's.
enum class TDocumentNotify : int32_t {
  ClearStart = 0,     // param 0
  ReplaceStart = 1,   // param: the first row of the change
  ReplaceEnd = 2,     // param 0; also after a failed replace
  LinesChanged = 3,   // param: const TDPUpdateLine*
  LoadStart = 4,      // param 0
  LoadEnd = 5,        // param 0; also after a failed load
  LinesAnalyzed = 6,  // param: const TDPAnalyzeLine*
};

// The input-output milestones.
enum class TDocumentIO : int32_t {
  LoadReading = 1,
  LoadRead = 2,
  SaveWriting = 3,
  SaveWritten = 4,
  LargeReplaceStart = 5,  // a replace of more than 65,536 characters, not while loading
  LargeReplaceEnd = 6,
  RowFillStart = 7,  // a streaming replace fills 32,768 rows or more
  RowFillEnd = 8,
};

using TDocumentNotifyEvent = TMethod<void(TDocumentNotify code, intptr_t param)>;
using TDocumentIOEvent = TMethod<void(TObject* sender, TDocumentIO code)>;

inline const TDPUpdateLine& UpdateLineOf(intptr_t param) { return *reinterpret_cast<const TDPUpdateLine*>(param); }
inline const TDPAnalyzeLine& AnalyzeLineOf(intptr_t param) { return *reinterpret_cast<const TDPAnalyzeLine*>(param); }

}  // namespace qm
