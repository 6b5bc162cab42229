// The main window's first showing: the tool windows as they were left, then the command line's
// files, the last project or the saved desktop.
#include <gtest/gtest.h>

#include <QMdiArea>
#include <QMdiSubWindow>

#include <functional>
#include <string>
#include <vector>

#include "ide/GlobalObjects.h"
#include "ide/StartUp.h"
#include "ide/mainform/ToolWindowKinds.h"
#include "ide/options/RegistryKeys.h"
#include "platform/os/Registry.h"
#include "tests/ide/mainform/MainFormFixture.h"
#include "ui/BaseToolWindow.h"

namespace qm {
namespace {

using MainFormShowing = test::MainFormFixture;

TEST_F(MainFormShowing, AFreshRegistryShowsAllSevenToolWindowsDockedAndTheyStayDocked) {
  TMainForm& main = MakeMainForm();
  // A plain show() already sets FirstShown, yet the tool windows are still hidden at this point.
  // They may be visible only once ShowMainForm has run, which is why the two steps are checked
  // apart.
  main.show();
  EXPECT_TRUE(main.FirstShown());
  EXPECT_TRUE(main.ToolWindow(TToolWindowKind::CodeExplorer)->isHidden())
      << "shown after the main window, the window manager keeps them above it";
  ShowMainForm(main);
  for (const TToolWindowKind kind : kToolWindowCreationOrder) {
    const TBaseToolWindow* window = main.ToolWindow(kind);
    EXPECT_TRUE(window->isVisible()) << ToolWindowName(kind);
    EXPECT_TRUE(window->Docked()) << ToolWindowName(kind);
  }
  // The registry is read back only after CloseQuery has agreed to close, so the layout has to be
  // stored by then. The window itself still exists while the values are checked.
  ASSERT_TRUE(main.CloseQuery());
  TRegistry registry;
  ASSERT_TRUE(registry.OpenKeyReadOnly(std::string(kProgramRegistryRoot) + "\\Window"));
  EXPECT_FALSE(registry.ReadBool("CodeExplore.Floating"));
  EXPECT_TRUE(registry.ReadBool("WinBarWindow.Visible"));
  // Only the size of each bar's data is tested. A value of 12 bytes or fewer fails, whatever it
  // holds.
  for (const char* bar : {"CoolDockBar1", "CoolDockBar2", "CoolDockBar3"}) EXPECT_GT(registry.GetDataSize(bar), 12) << bar;
}

TEST_F(MainFormShowing, ToolWindowsComeBackInTheViewTheyWereLeftIn) {
  {
    TRegistry registry;
    // The values have to be in place before MakeMainForm, because the window's size is checked
    // straight after it and before any showing.
    ASSERT_TRUE(registry.OpenKey(std::string(kProgramRegistryRoot) + "\\Window", true));
    registry.WriteBool("MessageWindow.DockView", false);
    registry.WriteBool("MessageWindow.Visible", true);
    registry.WriteBool("WatchWindow.DockView", false);
    registry.WriteBool("WatchWindow.Visible", false);
    registry.WriteBool("ProjectWindow.Visible", false);
    // The four values are edges, not a position and a size: 540 - 40 gives the width 500 and 430 -
    // 30 the height 400.
    registry.WriteInteger("MainForm.Left", 40);
    registry.WriteInteger("MainForm.Top", 30);
    registry.WriteInteger("MainForm.Right", 540);
    registry.WriteInteger("MainForm.Bottom", 430);
  }
  TMainForm& main = MakeMainForm();
  EXPECT_EQ(main.geometry().size(), QSize(500, 400));
  ShowMainForm(main);
  // Messages was left floating and visible, so it has an MDI window and is shown. Watches was left
  // floating but hidden, so it still gets its MDI window. Project has no DockView value and stays
  // docked, and CodeExplorer has no value at all and is shown.
  const TBaseToolWindow* messages = main.ToolWindow(TToolWindowKind::Messages);
  EXPECT_NE(messages->MDIWindow(), nullptr);
  EXPECT_TRUE(messages->Shown());
  const TBaseToolWindow* watches = main.ToolWindow(TToolWindowKind::Watches);
  EXPECT_NE(watches->MDIWindow(), nullptr);
  EXPECT_FALSE(watches->Shown());
  const TBaseToolWindow* project = main.ToolWindow(TToolWindowKind::Project);
  EXPECT_EQ(project->MDIWindow(), nullptr);
  EXPECT_FALSE(project->Shown());
  EXPECT_TRUE(main.ToolWindow(TToolWindowKind::CodeExplorer)->Shown());
}

TEST_F(MainFormShowing, OpensTheCommandLinesFilesOrTheLastProjectOrTheDesktop) {
  struct TRow {
    const char* what;
    std::vector<std::string> pending;
    bool restoreDesktop;
    std::string lastProject;
    test::TCallLog calls;
    const char* debugParam;  // from the desktop
    const char* inputFile;   // from the desktop or the default run setting
  };
  // The first pending name decides: a project there drops the other names, while a project further
  // back goes to OpenFiles like any file. Web pages are picked out in either letter case and open
  // before the rest, so a.pl comes last although it stood between them. The last project and the
  // desktop count only when nothing is pending and restoring is on.
  const TRow rows[] = {
      {"a project first opens alone", {"/w/p.qnp", "/w/a.pl"}, true, "/w/last.qnp", {"OpenProject /w/p.qnp"}, "", ""},
      {"files with the default run setting", {"/w/a.pl", "/w/p.qnp"}, true, "/w/last.qnp",
       {"OpenFiles /w/a.pl /w/p.qnp"}, "", "/w/default.txt"},
      {"web pages in browser windows", {"/w/form.html", "/w/a.pl", "/w/b.HTM"}, true, "",
       {"OpenHtmlFile /w/form.html", "OpenHtmlFile /w/b.HTM", "OpenFiles /w/a.pl"}, "", "/w/default.txt"},
      {"nothing to restore", {}, false, "/w/last.qnp", {}, "", "/w/default.txt"},
      {"the last project", {}, true, "/w/last.qnp", {"OpenProject /w/last.qnp"}, "", ""},
      {"the desktop", {}, true, "", {"RefreshFileImages"}, "-desk", "/w/desk.txt"},
  };
  // The desktop and the default run setting are stored with different input files, so the name
  // found after a showing tells which of the two was loaded. The name must change between the two
  // saves.
  DebugOption->SetParam("-desk");
  RunOption->SetInFileName("/w/desk.txt");
  SaveDesktop();
  RunOption->SetInFileName("/w/default.txt");
  SaveDefaultRunSetting();
  for (const TRow& row : rows) {
    SCOPED_TRACE(row.what);
    // Both values are emptied for each row, so what is found after the showing was loaded by it
    // and is not left over from the row before.
    DebugOption->SetParam("");
    RunOption->SetInFileName("");
    PendingOpenFiles = row.pending;
    EnvironmentOption->RestoreDesktop = row.restoreDesktop;
    IDEConfig->LastProject = row.lastProject;
    TMainForm& main = MakeMainForm();
    // Calls logged while the window was being made do not count; only those of the showing are
    // compared.
    calls.clear();
    ShowMainForm(main);
    EXPECT_EQ(calls, row.calls);
    EXPECT_EQ(DebugOption->Param(), row.debugParam);
    EXPECT_EQ(RunOption->InFileName(), row.inputFile);
    EXPECT_TRUE(PendingOpenFiles.empty());
    // Each row needs a window that has not been shown yet, so this one goes before the next is
    // made.
    delete form.data();
  }
}

TEST_F(MainFormShowing, OtherWindowsAreDisabledWhileTheFilesOpenAndTheActiveEditorGetsTheFocus) {
  TMainForm& main = MakeMainForm();
  auto* editor = new TForm(&main);
  editor->setObjectName("editor");
  main.MDIArea()->addSubWindow(editor);
  editors.editorWindows.push_back(editor);
  // addSubWindow wraps the editor in a QMdiSubWindow and makes that its parent, so the parent is
  // what can be activated.
  main.MDIArea()->setActiveSubWindow(qobject_cast<QMdiSubWindow*>(editor->parentWidget()));
  PendingOpenFiles = {"/w/a.pl"};
  // It starts as true, so the false expected below can only come from the sample taken inside
  // OpenFiles.
  bool toolWindowEnabled = true;
  struct TWatchingEditors : test::TEditorWindowsDouble {
    using TEditorWindowsDouble::TEditorWindowsDouble;
    std::function<void()> onOpen;
    void OpenFiles(const std::vector<std::string>& names) override {
      onOpen();
      // The call is passed on to the double so that it still lands in the log, ahead of the focus
      // call.
      TEditorWindowsDouble::OpenFiles(names);
    }
  } watching(calls);
  watching.editorWindows = editors.editorWindows;
  watching.onOpen = [&] { toolWindowEnabled = main.ToolWindow(TToolWindowKind::Messages)->isEnabled(); };
  main.Links().EditorWindows = &watching;
  calls.clear();
  ShowMainForm(main);
  EXPECT_FALSE(toolWindowEnabled);
  EXPECT_TRUE(main.ToolWindow(TToolWindowKind::Messages)->isEnabled());
  EXPECT_EQ(calls, (test::TCallLog{"OpenFiles /w/a.pl", "FocusEditor editor"}));
  // The watching double is local to this test, so the link goes back to the fixture's double
  // before it disappears.
  main.Links().EditorWindows = &editors;
}

}  // namespace
}  // namespace qm
