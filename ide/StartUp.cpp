#include "ide/StartUp.h"

#include <QCoreApplication>
#include <QEventLoop>

#include <algorithm>
#include <functional>
#include <string_view>
#include <utility>

#include "foundation/PathNames.h"
#include "ide/GlobalObjects.h"
#include "ide/PerlEnvironment.h"
#include "ide/windows/AppMessageBox.h"
#include "ide/windows/FileKinds.h"
#include "platform/gui/Application.h"
#include "platform/os/ChildProcess.h"
#include "platform/os/GuiCallQueue.h"
#include "platform/os/ProgramFolders.h"
#include "platform/rtl/AsciiText.h"
#include "resources/StartUpTexts.h"

namespace qm {

std::unique_ptr<TOpenChecker> OpenChecker;
std::vector<std::string> PendingOpenFiles;
bool NoCheck = false;
bool SecondInstance = false;
bool DebugQuickWatch = false;

namespace {

// How often the wait for the set-up program answers other instances meanwhile.
constexpr int kSetupWaitStepMs = 50;

// Only the program's two switches are switches: on Linux every other argument beginning with "/"
// is an absolute path.
bool ReadSwitch(const std::string& argument) {
  if (SameTextAscii(argument, "/NOCHECK")) {
    NoCheck = true;
    return true;
  }
  if (SameTextAscii(argument, "/DEBUG_QUICKWATCH")) {
    DebugQuickWatch = true;
    return true;
  }
  return false;
}

// The argument as a full path of an existing file; empty otherwise.
std::string FullPathOf(const std::string& argument, const std::filesystem::path& currentDirectory) {
  if (argument.empty()) return {};
  const std::filesystem::path path(argument);
  if (path.is_relative() && !currentDirectory.is_absolute()) return {};
  return LongPathName((currentDirectory / path).lexically_normal().string());
}

// The set-up program runs without a time limit; meanwhile requests of other instances are still
// answered (refused: nothing can open files yet) rather than left to time out. Run from the check
// after the main window's first paint, the window keeps painting over that time; the user's input
// waits for the set-up's end.
bool RunSetupProgram(const std::filesystem::path& setupProgram) {
  TChildProcess setup;
  TChildProcessOptions options;
  options.argv = {setupProgram.string()};
  if (setupProgram.empty() || !setup.Start(options)) return false;
  while (!setup.Wait(kSetupWaitStepMs)) {
    GuiCallQueue().ProcessPending();
    if (Application().MainForm()) QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
  }
  return true;
}

// Runs the set-up program and reads the interpreter it chose; storedPath stays when the program
// cannot be started. False when no interpreter is known afterwards.
bool RunSetupForPath(const std::filesystem::path& setupProgram, std::string storedPath) {
  std::string path = std::move(storedPath);
  if (RunSetupProgram(setupProgram)) {
    if (!GetPerlExecutePath(path)) path.clear();
    // The option is saved at the end: it must not write back the path it loaded before.
    if (EnvironmentOption) EnvironmentOption->PerlExecutePath = path;
    if (!path.empty()) UpdateSystemInfo(path);
  } else {
    AppMessageBox(kSetupStartFailedText, MB_ICONINFORMATION);
  }
  return !path.empty();
}

}  // namespace

void CreateStartUp() {
  OpenChecker = std::make_unique<TOpenChecker>(
      kOpenCheckerName, [](std::function<void()> call) { GuiCallQueue().Queue(std::move(call)); });
}

void FreeStartUp() {
  OpenChecker.reset();
  PendingOpenFiles.clear();
}

bool ParseCommandLine(const std::vector<std::string>& arguments, const std::filesystem::path& currentDirectory) {
  PendingOpenFiles.clear();
  for (const std::string& argument : arguments) {
    if (ReadSwitch(argument)) continue;
    const std::string fileName = FullPathOf(argument, currentDirectory);
    if (fileName.empty()) continue;
    if (IsProjectFileName(fileName)) {
      // A project opens alone; what follows it is not read.
      PendingOpenFiles.assign(1, fileName);
      break;
    }
    PendingOpenFiles.push_back(fileName);
  }
  SecondInstance = !OpenChecker->IsFirstInstance();
  if (SecondInstance && !PendingOpenFiles.empty()) {
    std::erase_if(PendingOpenFiles, [](const std::string& fileName) { return OpenChecker->OpenFileRequest(fileName); });
    if (PendingOpenFiles.empty()) return false;
  }
  return true;
}

std::filesystem::path SetupProgramPath() {
  const std::filesystem::path bin = ProgramBinFolder();
  return bin.empty() ? bin : bin / "qnsetup";
}

bool CheckStoredPerlEnvironment(const std::filesystem::path& setupProgram, TInterpreterQuestion& question) {
  question = {};
  if (NoCheck || SecondInstance) return true;
  std::string path;
  if (!GetPerlExecutePath(path)) path.clear();
  std::string debuggerVersion;
  if (!path.empty() && IsSystemInfoCurrent(debuggerVersion)) {
    question = {path, debuggerVersion};
    return true;
  }
  return RunSetupForPath(setupProgram, path);
}

bool ActOnCheckOutput(const std::filesystem::path& setupProgram, const TInterpreterQuestion& question,
                      const std::string& checkOutput) {
  if (IsCheckOutputCurrent(checkOutput, question.debuggerVersion)) return true;
  return RunSetupForPath(setupProgram, question.perlPath);
}

}  // namespace qm
