#include "ide/ProgramMain.h"

#include <QApplication>
#include <QPointer>
#include <QWidget>

#include <cstdio>
#include <cstdlib>
#include <exception>
#include <optional>
#include <string>
#include <system_error>
#include <utility>
#include <vector>

#include "editor/control/EditorServices.h"
#include "editor/control/SmoothScrollWorker.h"
#include "ide/LateEnvironmentCheck.h"
#include "ide/ProgramModules.h"
#include "ide/RegistryAtStart.h"
#include "ide/UnsavedSettings.h"
#include "platform/gui/QtTranslation.h"
#include "ide/StartUp.h"
#include "ide/windows/AppMessageBox.h"
#include "ide/windows/IDEImages.h"
#include "platform/gui/AfterFirstPaint.h"
#include "platform/gui/Application.h"
#include "platform/gui/GuiCallQueueQt.h"
#include "platform/os/ChildProcess.h"
#include "resources/StartUpTexts.h"

namespace qm {
namespace {

// Window placement, hints at the pointer and grabs rely on X11; a Wayland desktop runs the
// program through XWayland.
void ChooseX11WhereADisplayExists() {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM") && !qEnvironmentVariableIsEmpty("DISPLAY"))
    qputenv("QT_QPA_PLATFORM", "xcb");
}

std::vector<std::string> ArgumentsOf(int argc, char** argv) {
  std::vector<std::string> arguments;
  for (int i = 1; i < argc; ++i) arguments.emplace_back(argv[i]);
  return arguments;
}

// A relative argument cannot be placed without the current folder; it is then skipped.
std::filesystem::path CurrentDirectory() {
  std::error_code error;
  std::filesystem::path current = std::filesystem::current_path(error);
  return error ? std::filesystem::path() : current;
}

// Also on standard error, for whoever started the program from a terminal or a script.
void ShowFailure(const char* text) {
  std::fprintf(stderr, "%s\n", text);
  AppMessageBox(text, MB_ICONERROR);
}

// Steps 1 to 5 of the main block, with the modules started.
int RunStarted(QApplication& application, int argc, char** argv, const TProgramParts& parts) {
  if (!ParseCommandLine(ArgumentsOf(argc, argv), CurrentDirectory())) return 0;
  // The interpreter is asked once the main window has been painted.
  TInterpreterQuestion question;
  if (!CheckStoredPerlEnvironment(parts.setupProgram, question)) return 0;
  // What the window defers while it is made waits for its first paint.
  TFirstPaintWatch firstPaint;
  // The window maps without waiting for the icon's pictures; the window manager takes it then.
  AfterFirstPaint(GiveWindowsTheProgramIcon);
  std::unique_ptr<QWidget> mainWindow = parts.createMainWindow ? parts.createMainWindow() : nullptr;
  if (!mainWindow) {
    std::fprintf(stderr, "%s\n", kMainWindowMissingText);
    return 1;
  }
  Application().SetMainForm(mainWindow.get());
  // A window that frees itself when it closes may be gone once the loop has ended.
  const QPointer<QWidget> alive(mainWindow.get());
  mainWindow->show();
  std::unique_ptr<TLateEnvironmentCheck> lateCheck;
  if (!question.perlPath.empty())
    lateCheck = std::make_unique<TLateEnvironmentCheck>(parts.setupProgram, std::move(question),
                                                        [&application] { application.exit(0); });
  firstPaint.Watch(*mainWindow);
  const int status = application.exec();
  lateCheck.reset();
  Application().SetMainForm(nullptr);
  if (!alive) (void)mainWindow.release();
  // The window goes before the modules it uses.
  mainWindow.reset();
  return status;
}

}  // namespace

int RunProgram(int argc, char** argv, const TProgramParts& parts) {
  ChooseX11WhereADisplayExists();
  IgnoreBrokenPipeSignal();
  QApplication application(argc, argv);
  InstallQtJapaneseTranslation();
  TGuiCallQueueQt callQueue;
  TEditorServices editorServices([] { return std::make_unique<TSmoothScrollWorker>(GuiCallQueue()); });
  std::optional<TProgramModules> modules;
  try {
    // Before anything reads its settings: a damaged file is the user's to decide about.
    if (!OpenRegistryAtStart(AskToSetDamagedRegistryAside)) return 1;
    modules.emplace();
    // Qt has taken its own options out of argv by now.
    const int status = RunStarted(application, argc, argv, parts);
    // The modules save the options and histories as they finish.
    modules.reset();
    ReportUnsavedSettings();
    return status;
  } catch (const std::exception& error) {
    ShowFailure(error.what());
  } catch (...) {
    ShowFailure("unknown error");
  }
  // What the modules could not save on this way out is still the user's to know.
  modules.reset();
  ReportUnsavedSettings();
  return 1;
}

}  // namespace qm
