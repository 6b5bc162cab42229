// Cutting a record from the debugger module into its fields and handing it to the session.
#pragma once

#include <string_view>

#include "debug/DebugRecordHandler.h"

namespace qm {

// The first field names the record. Unknown records, records whose index is not a number, and
// every record while the handler does not accept them are dropped.
void DispatchDebugRecord(std::string_view payload, TDebugRecordHandler& handler);

}  // namespace qm
