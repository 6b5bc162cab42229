// Files given to the running program, by a second start or by a drop, open in an editor window
// of their own kind, never as a tab of the window a run's output went to, even when that window
// is the active one.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QMdiArea>
#include <QMdiSubWindow>

#include <functional>
#include <string>

#include "ide/GlobalObjects.h"
#include "ide/mainform/EditorPlumbing.h"
#include "ide/mainform/MainForm.h"
#include "ide/pages/BaseEditorFrame.h"
#include "ide/pages/EditorWindow.h"
#include "ide/pages/PerlModuleManager.h"
#include "tests/ide/commands/EditCommandsFixture.h"
#include "tests/support/TestEnvironment.h"

namespace qm::test {
namespace {

// Checks which window a file lands in when it reaches the running program from outside. Each test
// makes an output page and activates its window, so that a file simply opened in the active window
// would end up beside the output. The file is then handed over in one of the ways listed in
// kHandOvers, looked up by its path in the module manager, and its window compared with the
// others.
class HandedOverFilesTest : public EditCommandsWindow {
protected:
  TPerlModuleManager& Modules() const { return Form().EditorPlumbing()->Modules(); }
  // A run's output page in its window, which becomes the active MDI child.
  TBaseEditorFrame* ActiveOutputPage() {
    TBaseEditorFrame* output = Modules().NewLog();
    if (!output || !output->Window()) return nullptr;
    // The editor window is the widget inside a QMdiSubWindow, and the MDI area activates that
    // outer window, so the parent is what it is given.
    if (auto* host = qobject_cast<QMdiSubWindow*>(output->Window()->parentWidget()))
      Form().MDIArea()->setActiveSubWindow(host);
    return output;
  }
  std::string Script(const std::string& name) {
    const std::string path = EditCommandsFile(name);
    // The file is only written to disk here; opening it is left to the hand-over under test.
    WriteWholeFile(path, "print 1;\n");
    return path;
  }
};

using THandOver = std::function<void(TMainForm&, const std::string&)>;

struct THandOverRow {
  const char* way;
  THandOver handOver;
};

// The order counts: the last test takes the second start by its index 0.
const THandOverRow kHandOvers[] = {
    {"a second start", [](TMainForm& main, const std::string& path) {
       bool accepted = false;
       main.ReceiveOpenRequest(nullptr, path, accepted);
       // A failed ASSERT leaves only this lambda; the test that called it goes on and then fails
       // to find the file.
       ASSERT_TRUE(accepted);
       // Delivers what was posted to the main window, so that the file is open by the time the
       // caller looks for it.
       QCoreApplication::sendPostedEvents(&main);
     }},
    {"a drop", [](TMainForm& main, const std::string& path) { main.OpenDroppedFiles({path}); }},
};

TEST_F(HandedOverFilesTest, AFileOpensBesideTheScriptsNotInTheActiveOutputWindow) {
  int number = 0;
  for (const THandOverRow& row : kHandOvers) {
    SCOPED_TRACE(row.way);
    // Gives each round its own names, open1.pl and given1.pl, then open2.pl and given2.pl, so no
    // round finds a page of the one before.
    ++number;
    TBaseEditorFrame* script = OpenScript("open" + std::to_string(number) + ".pl", "print 0;\n");
    ASSERT_NE(script, nullptr);
    // Made after the script, so the output window is the active one when the file arrives.
    TBaseEditorFrame* output = ActiveOutputPage();
    ASSERT_NE(output, nullptr);
    ASSERT_NE(output->Window(), script->Window()) << "the output has a window of its own";

    const std::string path = Script("given" + std::to_string(number) + ".pl");
    row.handOver(Form(), path);
    TBaseEditorFrame* given = Modules().FindFile(path);
    ASSERT_NE(given, nullptr);
    EXPECT_EQ(given->Window(), script->Window());
    // The output page is still alone in its window, so the file was not added there as a tab.
    EXPECT_EQ(output->Window()->PageCount(), 1);
    // The next round has to start without pages, or its script could join a window left from this
    // one.
    delete given;
    delete script;
    delete output;
    // Windows released with deleteLater go only when this event is delivered, and the test is not
    // running an event loop that would do it.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  }
}

TEST_F(HandedOverFilesTest, WithOnlyTheOutputWindowOpenAFileGetsANewWindow) {
  TBaseEditorFrame* output = ActiveOutputPage();
  ASSERT_NE(output, nullptr);
  const std::string path = Script("alone.pl");
  // There is no script window to join here, so the file must get a new window although an editor
  // window is already active.
  kHandOvers[0].handOver(Form(), path);
  TBaseEditorFrame* given = Modules().FindFile(path);
  ASSERT_NE(given, nullptr);
  ASSERT_NE(given->Window(), nullptr);
  EXPECT_NE(given->Window(), output->Window());
  EXPECT_EQ(output->Window()->PageCount(), 1);
}

}  // namespace
}  // namespace qm::test
