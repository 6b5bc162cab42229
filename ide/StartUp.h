// The program's start-up: the single-instance checker, the command line with the hand-over of its
// files to an instance that already runs, and the check that a Perl interpreter and a current
// debugger module are installed, running the set-up program when they are not.
#pragma once

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "foundation/OpenChecker.h"

namespace qm {

inline constexpr const char* kOpenCheckerName = "QuarnelMill1.0";

// Made by CreateStartUp, freed by FreeStartUp.
extern std::unique_ptr<TOpenChecker> OpenChecker;
// Full paths of the files still to be opened, in command-line order; the main window's first
// showing and the hand-over handler take them.
extern std::vector<std::string> PendingOpenFiles;
// "/NOCHECK": skip the environment check.
extern bool NoCheck;
// Another instance already ran when this one started.
extern bool SecondInstance;
// "/DEBUG_QUICKWATCH": variable hints whatever the options say.
extern bool DebugQuickWatch;

// Joins the running instances; requests from them are answered on the GUI thread.
void CreateStartUp();
void FreeStartUp();

// Reads the switches and files of arguments (the program's name not among them), relative names
// against currentDirectory, and hands the files to a running instance. False when every file was
// handed over: the program then ends.
bool ParseCommandLine(const std::vector<std::string>& arguments, const std::filesystem::path& currentDirectory);

// The installed set-up helper, bin/qnsetup.
std::filesystem::path SetupProgramPath();
// What is left to ask the interpreter once the registry has been read: nothing when perlPath is
// empty.
struct TInterpreterQuestion {
  std::string perlPath;
  // The module version check.pl's answer must name.
  std::string debuggerVersion;
};
// The check in two halves, so that the interpreter is asked after the main window is up. The
// first reads the registry and, when that already shows the environment is not current, runs the
// set-up program at once; otherwise question holds what is left. The second acts on check.pl's
// output, running the set-up program when it does not name the recorded module. Each is false
// when the program must end.
bool CheckStoredPerlEnvironment(const std::filesystem::path& setupProgram, TInterpreterQuestion& question);
bool ActOnCheckOutput(const std::filesystem::path& setupProgram, const TInterpreterQuestion& question,
                      const std::string& checkOutput);

}  // namespace qm
