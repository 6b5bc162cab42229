// How the interpreter is started for a debug session: its words and its environment.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "debug/session/debugger/DebugRunSettings.h"

namespace qm {

// The terminal a run with its own console opens in, with the word that makes it run a program.
inline constexpr const char* kTerminalProgram = "x-terminal-emulator";

// The interpreter, "-d:" and the module, the switch words, the script, the argument words in the
// settings' input code. A run without redirected streams opens in a terminal of its own. Raises
// ECommandLineError for an unclosed quote in the switches or the arguments.
std::vector<std::string> DebugCommandArgv(const TDebugRunSettings& settings);

// This process's environment, with PERL5LIB led by moduleFolder (so the interpreter finds the
// module), the module's port variable set to port, the one actually listened on, and its secret
// variable to the start's secret.
std::vector<std::string> DebugEnvironment(const std::filesystem::path& moduleFolder, int port,
                                          const std::string& secret);

}  // namespace qm
