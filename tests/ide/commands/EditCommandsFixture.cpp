/*
 * Starts the whole program around each test and drives its commands by name. SetUp clears the
 * program's registry key and registers the handlers, then StartProgram makes the histories, global
 * objects, menu actions and main window in that order; EndProgram takes them down in reverse.
 * Enabled, Checked and Run all go through Updated, so a command's state is worked out afresh
 * before it is used. The page helpers work on the document and view directly, while Focus prepares
 * a page for commands that act on the focused pane.
 */
#include "tests/ide/commands/EditCommandsFixture.h"

#include <QApplication>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QString>

#include "editor/control/MOXSelectionInfo.h"
#include "editor/window/MOXPane.h"
#include "editor/window/MOXWindowEx.h"
#include "ide/GlobalHistory.h"
#include "ide/GlobalObjects.h"
#include "ide/StartUp.h"
#include "ide/actions/CommandProcs.h"
#include "ide/actions/CommandTable.h"
#include "ide/actions/MenuDefinitions.h"
#include "ide/commands/IDECommands.h"
#include "ide/mainform/EditorPlumbing.h"
#include "ide/mainform/MainForm.h"
#include "ide/mainform/MainWindowCreation.h"
#include "ide/options/RegistryKeys.h"
#include "ide/pages/BaseEditorFrame.h"
#include "ide/pages/EditorWindow.h"
#include "platform/gui/Action.h"
#include "platform/gui/ActionList.h"
#include "platform/os/Registry.h"
#include "tests/support/TestEnvironment.h"

namespace qm::test {

// Gives commands/Suite.Test/name below the test folder, so equal names in two tests do not meet.
// It creates the folder but not the file, and works only while a test runs, since there is no
// current test info otherwise.
std::string EditCommandsFile(const std::string& name) {
  const auto* test = testing::UnitTest::GetInstance()->current_test_info();
  const std::filesystem::path folder = TestFolder() / "commands" / (std::string(test->test_suite_name()) + "." + test->name());
  std::filesystem::create_directories(folder);
  return (folder / name).string();
}

void EditCommandsWindow::SetUp() {
  TRegistry registry;
  registry.DeleteKey(std::string("\\") + kProgramRegistryRoot);
  RegisterIDECommands();
  StartProgram();
}

void EditCommandsWindow::StartProgram() {
  CreateHistories();
  CreateGlobalObjects();
  CreateMenuActions();
  window = CreateMainWindow();
  window->show();
  // Delivers the queued calls posted to the window while it was made, so a test starts with them
  // done.
  QCoreApplication::sendPostedEvents(window.get(), QEvent::MetaCall);
}

void EditCommandsWindow::EndProgram() {
  window.reset();
  // Objects given to deleteLater() go now, while the actions and global objects freed below still
  // exist.
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  FreeMenuActions();
  FreeGlobalObjects();
  FreeHistories();
}

void EditCommandsWindow::TearDown() {
  EndProgram();
  // The list is global and would carry its files into the next test.
  PendingOpenFiles.clear();
  // Later tests find the command table and the registry as the program starts with them.
  for (const TCommandProcs& procs : CommandProcsTable()) SetCommandProcs(procs.Name, nullptr, nullptr);
  TRegistry registry;
  registry.DeleteKey(std::string("\\") + kProgramRegistryRoot);
}

// Valid only between StartProgram and EndProgram; window is null outside them.
TMainForm& EditCommandsWindow::Form() const { return *static_cast<TMainForm*>(window.get()); }

// Returns null when the file could not be opened, so callers check the page before using it.
TBaseEditorFrame* EditCommandsWindow::OpenScript(const std::string& name, const std::string& bytes) {
  const std::string path = EditCommandsFile(name);
  WriteWholeFile(path, bytes);
  TBaseEditorFrame* page = Form().EditorPlumbing()->Modules().OpenFile(path);
  if (page) Focus(*page);
  return page;
}

TMOXPane& EditCommandsWindow::PaneOf(TBaseEditorFrame& page) { return *page.MOXWindowEx1().GetActivePane(); }

TMOXView& EditCommandsWindow::ViewOf(TBaseEditorFrame& page) { return PaneOf(page).View(); }

// Works from the outside in: page, MDI child, top window, pane. The pane comes last because a
// widget gets the keyboard focus only in the active window, and setActiveWindow() sets that
// without waiting for the window system.
void EditCommandsWindow::Focus(TBaseEditorFrame& page) {
  if (TEditorWindow* window = page.Window()) {
    window->ShowPage(&page, false);
    if (auto* frame = qobject_cast<QMdiSubWindow*>(window->parentWidget()))
      if (frame->mdiArea()) frame->mdiArea()->setActiveSubWindow(frame);
  }
  QWidget* top = page.window();
  top->activateWindow();
  QApplication::setActiveWindow(top);
  PaneOf(page).setFocus();
}

std::string EditCommandsWindow::Text(TBaseEditorFrame& page) {
  TMOXDocInterface& doc = page.MOXWindowEx1().Doc();
  const int64_t length = doc.GetCharCount();
  // The end of the last line: for "a\nb" that is {1, 1}. The document must have at least one line.
  const TLinePosition end{doc.GetLineCount() - 1, doc.GetLineLength(doc.GetLineCount() - 1)};
  std::u16string text(static_cast<size_t>(length), u'\0');
  doc.GetText({0, 0}, end, text.data(), length);
  return QString::fromStdU16String(text).replace("\r\n", "\n").toStdString();
}

void EditCommandsWindow::Select(TBaseEditorFrame& page, TLinePosition start, TLinePosition end) {
  TMOXSelectionInfo info;
  // Equal ends mean a caret without a selection. Otherwise the caret goes to the end, whichever
  // way the text was selected.
  info.Mode = start == end ? TSelectionMode::None : TSelectionMode::Stream;
  info.SelStart = start;
  info.SelEnd = end;
  info.Caret = end;
  ViewOf(page).SetSelection(info);
}

TLinePosition EditCommandsWindow::Caret(TBaseEditorFrame& page) {
  TMOXSelectionInfo info;
  ViewOf(page).GetSelection(info);
  return info.Caret;
}

std::string EditCommandsWindow::Selected(TBaseEditorFrame& page) {
  TMOXSelectionInfo info;
  ViewOf(page).GetSelection(info);
  if (info.Mode == TSelectionMode::None) return {};
  TMOXDocInterface& doc = page.MOXWindowEx1().Doc();
  // The call without a buffer only returns the length, which sizes the text for the second call.
  // Unlike Text(), line ends stay as the document gives them.
  const int64_t length = doc.GetText(info.SelStart, info.SelEnd, nullptr, 0);
  std::u16string text(static_cast<size_t>(length), u'\0');
  doc.GetText(info.SelStart, info.SelEnd, text.data(), length);
  return QString::fromStdU16String(text).toStdString();
}

TCustomAction& EditCommandsWindow::Updated(const std::string& name) const {
  // The main form's list wins when both lists know the name. A name in neither, or one that is no
  // TCustomAction, throws, so a misspelt command fails the test instead of passing as disabled.
  TContainedAction* found = FindAction(Form().ActionList1(), name);
  if (!found) found = FindAction(Form().EditorActionList(), name);
  auto* action = dynamic_cast<TCustomAction*>(found);
  if (!action) throw std::logic_error("no command " + name);
  action->Update();
  return *action;
}

bool EditCommandsWindow::Enabled(const std::string& name) const { return Updated(name).Enabled(); }

bool EditCommandsWindow::Checked(const std::string& name) const { return Updated(name).Checked(); }

// True means that the command was enabled and executed, not that it had any effect.
bool EditCommandsWindow::Run(const std::string& name) const {
  TCustomAction& action = Updated(name);
  if (!action.Enabled()) return false;
  action.Execute();
  return true;
}

}  // namespace qm::test
