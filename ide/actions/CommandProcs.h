// The procedures that run and update the IDE's standard commands, looked up by command name.
#pragma once

#include <span>
#include <string_view>

#include "ide/actions/QnStdAction.h"

namespace qm {

struct TCommandProcs {
  const char* Name;
  TActionProc Execute;
  TActionProc Update;
};

// One row per standard command of the table.
std::span<const TCommandProcs> CommandProcsTable();
// Both null for a name without a row.
TCommandProcs CommandProcsOf(std::string_view name);
// Sets a command's procedures, for the actions made after it; a name without a row is a
// programming error (std::logic_error).
void SetCommandProcs(std::string_view name, TActionProc execute, TActionProc update);

}  // namespace qm
