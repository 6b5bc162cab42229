#include "tests/ide/commands/FileCommandsFixture.h"

#include <memory>
#include <stdexcept>

#include <QApplication>
#include <QFileDialog>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QTimer>

#include "editor/control/MOXView.h"
#include "editor/document/MOXDocument.h"
#include "editor/window/MOXWindowEx.h"
#include "ide/GlobalObjects.h"
#include "ide/actions/CommandTable.h"
#include "ide/commands/FileCommands.h"
#include "ide/mainform/EditorPlumbing.h"
#include "ide/pages/BaseEditorFrame.h"
#include "ide/pages/EditorWindow.h"
#include "ide/pages/PerlModuleManager.h"
#include "platform/gui/Action.h"
#include "platform/gui/ActionList.h"
#include "tests/support/TestEnvironment.h"

namespace qm::test {

void FileCommandsFixture::SetUp() {
  MainFormFixture::SetUp();
  // Copied before RegisterFileCommands() changes the table; afterwards the earlier handlers could
  // no longer be read from it.
  for (const TCommandProcs& procs : CommandProcsTable()) keptProcs_.push_back(procs);
  RegisterFileCommands();
  keptNewWindow_ = EnvironmentOption->NewWindow;
  EnvironmentOption->NewWindow = false;
  folder = TestFolder() / "filecommands" / testing::UnitTest::GetInstance()->current_test_info()->name();
  // Files left by an earlier run of the same test are removed, so a file found later was made by
  // this run.
  std::filesystem::remove_all(folder);
  std::filesystem::create_directories(folder);
}

void FileCommandsFixture::TearDown() {
  // The window and its pages go before the commands and the globals they reach.
  delete form.data();
  DeleteClosed();
  for (const TCommandProcs& procs : keptProcs_) SetCommandProcs(procs.Name, procs.Execute, procs.Update);
  // Skipped when the options object no longer exists.
  if (EnvironmentOption) EnvironmentOption->NewWindow = keptNewWindow_;
  MainFormFixture::TearDown();
}

// The links and the plumbing are in place before AfterConstruction(), so that whatever it does
// finds them. The caller gets a reference only; TearDown deletes the form through form.
TMainForm& FileCommandsFixture::MakeFileMainForm(bool withProject, bool withCgiRun) {
  auto* made = new TMainForm();
  made->Links().Project = withProject ? &project : nullptr;
  made->Links().CgiRun = withCgiRun ? &cgiRun : nullptr;
  made->Links().Debugger = &debugger;
  made->Links().FindDialogs = &findDialogs;
  made->SetEditorPlumbing(std::make_unique<TEditorPlumbing>(*made));
  form = made;
  made->AfterConstruction();
  // Without the stand-in these tests run with no project window at all, also when an earlier
  // test registered the real one's maker.
  if (!withProject) made->Links().Project = nullptr;
  ShowMainForm(*made);
  return *made;
}

TPerlModuleManager& FileCommandsFixture::Modules() { return form->EditorPlumbing()->Modules(); }

// Looks in the form's main action list only and throws for an unknown name, so the result needs no
// check.
TCustomAction& FileCommandsFixture::Action(const char* name) {
  auto* action = dynamic_cast<TCustomAction*>(FindAction(form->ActionList1(), name));
  if (!action) throw std::runtime_error(std::string("no action ") + name);
  return *action;
}

bool FileCommandsFixture::Enabled(const char* name) {
  TCustomAction& action = Action(name);
  action.Update();
  return action.Enabled();
}

// Does not update the action first; a test that cares about the state asks Enabled() before.
void FileCommandsFixture::Execute(const char* name) { Action(name).Execute(); }

// Execute() does not return while the modal dialog is open, so a timer that fires in the dialog's
// own event loop has to answer it. act must close the dialog; one left open is reported as a
// failure and rejected, which keeps the test from hanging.
void FileCommandsFixture::ExecuteWithDialog(const char* name, const std::function<void(QFileDialog&)>& act) {
  bool acted = false;
  QTimer poll;
  poll.setInterval(2);
  QObject::connect(&poll, &QTimer::timeout, [&] {
    auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
    // The timer may fire before the dialog is visible; those rounds do nothing and the next one
    // tries again.
    if (acted || !dialog || !dialog->isVisible()) return;
    acted = true;
    poll.stop();
    act(*dialog);
    if (dialog->isVisible()) {
      ADD_FAILURE() << "the dialog stayed open";
      dialog->reject();
    }
  });
  poll.start();
  Execute(name);
  EXPECT_TRUE(acted) << "no file dialog came up";
}

// A failed ASSERT leaves only this helper: the test is marked as failed but goes on with the old
// page active.
void FileCommandsFixture::Activate(TBaseEditorFrame& page) {
  ASSERT_NE(page.Window(), nullptr);
  auto* host = qobject_cast<QMdiSubWindow*>(page.Window()->parentWidget());
  ASSERT_NE(host, nullptr);
  form->MDIArea()->setActiveSubWindow(host);
  page.ShowPage(false);
}

void FileCommandsFixture::Type(TBaseEditorFrame& page, const std::u16string& text) {
  // Typing goes to the very start of the document, before any text already there.
  page.MOXWindowEx1().GetView(3)->InsertText({0, 0}, text.data(), static_cast<int32_t>(text.size()));
  page.MOXDocManager1().UpdateModified();
}

std::u16string FileCommandsFixture::Text(TBaseEditorFrame& page) {
  TMOXDocument& document = page.MOXWindowEx1().Config().Kernel().Document();
  const TLinePosition end = document.EndPosition();
  // The first call has no buffer and returns the length; the second fills the string. Line ends
  // are not changed.
  std::u16string text(static_cast<size_t>(document.GetText({0, 0}, end)), u'\0');
  document.GetText({0, 0}, end, text.data(), static_cast<int64_t>(text.size()));
  return text;
}

// A widget closed with deleteLater() lives until its delete event is delivered. This delivers them
// at once, without running the event loop.
void FileCommandsFixture::DeleteClosed() { QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete); }

}  // namespace qm::test
