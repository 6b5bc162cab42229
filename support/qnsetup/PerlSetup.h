// What the set-up helper records once the user has chosen an interpreter: the interpreter's path
// and, from check.pl run with it, the debugger module's version beside the program's version.
#pragma once

#include <string>

namespace qm {

// The interpreter named "perl" on PATH; empty when there is none.
std::string FindPerlOnPath();

// Runs check.pl with perlPath and, when the module's version can be read, writes
// "PerlExecutePath", "Version" and "DebuggerVersion". False with failure set to a message for the
// user, writing nothing, when perlPath is no executable file or no version can be read.
bool ApplyPerlSetup(const std::string& perlPath, std::string& failure);

}  // namespace qm
