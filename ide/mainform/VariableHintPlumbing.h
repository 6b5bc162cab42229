// Plugs the program's debug session, variable cache and options into the source pages'
// variable hints.
#pragma once

namespace qm {

// Sets the pages' variable hint for the rest of the program.
void PlugVariableHints();

}  // namespace qm
