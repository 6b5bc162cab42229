// The commands that edit and show the run settings through their dialogs and the run-settings
// window: the debug target, the switches and arguments, the input and output files, the run and
// debugger options, the CGI parameters, environment variables and cookies, and the information
// of the current run.
#pragma once

namespace qm {

void RegisterRunSettingCommands();

}  // namespace qm
