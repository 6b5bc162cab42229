// The commands that edit and show the run settings through their dialogs: the debug target,
// the switches and arguments, the input and output files, the run and debugger options, and
// the information of the current run.
#pragma once

namespace qm {

void RegisterRunSettingCommands();

}  // namespace qm
