// The commands that close every window before they go on, run with every tool window shown and
// the input-text and run-settings windows open on a changed project: the windows close, and the
// command goes on to its end at the first try.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPointer>

#include <filesystem>
#include <string>

#include "ide/GlobalObjects.h"
#include "ide/mainform/EditorPlumbing.h"
#include "ide/mainform/MainForm.h"
#include "ide/mainform/ToolWindowKinds.h"
#include "ide/pages/PerlModuleManager.h"
#include "ide/project/ProjectWindow.h"
#include "ide/runset/InOptWindow.h"
#include "ide/runset/TextWindow.h"
#include "tests/gui/QueuedAnswers.h"
#include "tests/ide/commands/EditCommandsFixture.h"
#include "tests/ide/support/TypeKeys.h"
#include "tests/support/TestEnvironment.h"
#include "ui/BaseToolWindow.h"

namespace qm::test {
namespace {

namespace fs = std::filesystem;

class ClosingEveryWindow : public EditCommandsWindow {
protected:
  TProjectWindow& Project() const {
    return *dynamic_cast<TProjectWindow*>(Form().ToolWindow(TToolWindowKind::Project));
  }
  // A project with one script open, every tool window shown, and the input text typed.
  void OpenEverything() {
    const fs::path script = EditCommandsFile("main.pl");
    WriteWholeFile(script, "print <STDIN>;\n");
    projectFile = script.parent_path() / "every.qnp";
    WriteWholeFile(projectFile, "[Files]\nCount=1\nFile0=./main.pl\n");
    Project().OpenProject(projectFile.string());
    ASSERT_TRUE(Project().IsProjectOpen());
    ASSERT_NE(Form().EditorPlumbing()->Modules().OpenFile(script.string()), nullptr);
    // One of them as an MDI window among the others.
    Form().ToolWindow(TToolWindowKind::Messages)->MakeMDIChild();
    for (const char* view : {"View_CodeExplore", "View_Message", "View_BreakPoint", "View_Watch", "View_Project",
                             "View_CGITask", "View_WinBar"}) {
      if (!Checked(view)) {
        ASSERT_TRUE(Run(view));
      }
      ASSERT_TRUE(Checked(view)) << view;
    }
    ASSERT_TRUE(Run("Option_CGIParam"));
    ASSERT_NE(InOptWindow, nullptr);
    ASSERT_TRUE(Run("Option_InText"));
    ASSERT_NE(TextWindow, nullptr);
    Type(TextWindow->Memo1(), QString::fromUtf8("入力"));
    ASSERT_TRUE(Project().Modified());
  }

  fs::path projectFile;
};

TEST_F(ClosingEveryWindow, ANewProjectIsMadeOnceTheChangedOneIsSavedAndItsWindowsClosed) {
  OpenEverything();
  TQueuedAnswers answers({QMessageBox::Yes});
  ASSERT_TRUE(Run("File_NewProject"));
  EXPECT_EQ(answers.Texts().size(), 1u) << "the question whether to save the project";
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  EXPECT_EQ(TextWindow, nullptr);
  EXPECT_EQ(InOptWindow, nullptr);
  for (QMdiSubWindow* left : Form().MDIArea()->subWindowList())
    EXPECT_FALSE(left->isVisible()) << "closed: " << left->windowTitle().toStdString();
  EXPECT_TRUE(Project().IsProjectOpen());
  EXPECT_EQ(Project().ProjectPath(), "") << "the new project, not yet named";
  EXPECT_NE(ReadWholeFile(projectFile).find("Text=入力"), std::string::npos);
}

TEST_F(ClosingEveryWindow, ExitSavesTheChangedProjectAndCloses) {
  OpenEverything();
  QPointer<TMainForm> main(&Form());
  TQueuedAnswers answers({QMessageBox::Yes});
  ASSERT_TRUE(Run("File_Exit"));
  EXPECT_EQ(answers.Texts().size(), 1u);
  EXPECT_NE(ReadWholeFile(projectFile).find("Text=入力"), std::string::npos);
  ASSERT_TRUE(main);
  EXPECT_TRUE(main->Closing());
  EXPECT_FALSE(main->isVisible());
}

}  // namespace
}  // namespace qm::test
