// The TCP port of the debug connection, shared with every interpreter the program starts.
#pragma once

#include <optional>
#include <string_view>

namespace qm {

inline constexpr const char* kDebugPortVariable = "ReDizodPort";
inline constexpr int kDefaultDebugPort = 9000;

// A decimal number from 0 to 65535, nothing else around it; none otherwise.
std::optional<int> ParseDebugPort(std::string_view text);

// Takes the port from "ReDizodPort". A missing or unusable value is replaced by "9000" in this
// process's environment, so that the debugger module in every child interpreter finds the same
// port. Call it at start-up, before other threads exist (it may change the environment).
int InitDebugPort();

// The port InitDebugPort settled on; the default before it ran.
int DebugPort();

}  // namespace qm
