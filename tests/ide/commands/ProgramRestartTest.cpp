// The real main window quit as a user quits it and the program started again on the same
// registry: the project it closed with comes back with its files, and without a project the
// input-text window shows the text the next run reads.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QPlainTextEdit>
#include <QPointer>

#include <filesystem>
#include <string>

#include "ide/GlobalObjects.h"
#include "ide/commands/RunPreparation.h"
#include "ide/mainform/EditorPlumbing.h"
#include "ide/mainform/MainForm.h"
#include "ide/pages/PerlModuleManager.h"
#include "ide/runset/TextWindow.h"
#include "tests/ide/commands/EditCommandsFixture.h"
#include "tests/ide/support/TypeKeys.h"
#include "tests/support/TestEnvironment.h"

namespace qm::test {
namespace {

class ProgramRestartTest : public EditCommandsWindow {
protected:
  // File > 終了, then a new start: the modules end and start again around a new main window,
  // which shows as the program shows it.
  void QuitAndStartAgain() {
    const QPointer<QWidget> closing(window.get());
    ASSERT_TRUE(window->close());
    // The window frees itself once it has closed.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    ASSERT_TRUE(closing.isNull());
    (void)window.release();
    EndProgram();
    StartProgram();
  }
  TProjectLink& Project() const { return *Form().Links().Project; }
  TPerlModuleManager& Modules() const { return Form().EditorPlumbing()->Modules(); }
};

TEST_F(ProgramRestartTest, TheProjectTheProgramClosedWithOpensAgainWithItsFiles) {
  const std::filesystem::path folder = std::filesystem::path(EditCommandsFile("work.qnp")).parent_path();
  const std::string one = (folder / "one.pl").string();
  const std::string two = (folder / "two.pl").string();
  WriteWholeFile(one, "print 1;\n");
  WriteWholeFile(two, "print 2;\n");
  const std::string project = (folder / "work.qnp").string();
  WriteWholeFile(project, "[Files]\r\nCount=2\r\nFile0=./one.pl\r\nFile1=./two.pl\r\n\r\n");
  Project().OpenProject(project);
  ASSERT_TRUE(Project().IsOpen());
  ASSERT_NE(Modules().OpenFile(one), nullptr);
  ASSERT_NE(Modules().OpenFile(two), nullptr);

  QuitAndStartAgain();
  EXPECT_EQ(IDEConfig->LastProject, project);
  ASSERT_TRUE(Project().IsOpen());
  EXPECT_EQ(Project().FileName(), project);
  EXPECT_NE(Modules().FindFile(one), nullptr);
  EXPECT_NE(Modules().FindFile(two), nullptr);

  // Closed on its own, the project is no longer the one to open: the next start restores the
  // desktop.
  ASSERT_TRUE(Project().QueryCloseProject());
  EXPECT_EQ(IDEConfig->LastProject, "");
  QuitAndStartAgain();
  EXPECT_FALSE(Project().IsOpen());
}

TEST_F(ProgramRestartTest, TheInputTextWindowShowsAgainTheTextTheNextRunReads) {
  ASSERT_TRUE(Run("Option_InText"));
  ASSERT_NE(TextWindow, nullptr);
  TextWindow->Memo1().setFocus();
  Type(TextWindow->Memo1(), QString::fromUtf8("name=太郎\n二行目"));

  QuitAndStartAgain();
  ASSERT_NE(TextWindow, nullptr) << "the window was open when the program closed";
  EXPECT_EQ(TextWindow->Memo1().toPlainText(), QString::fromUtf8("name=太郎\n二行目"));
  EXPECT_FALSE(TextWindow->Memo1().document()->isModified());
  // What the run reads is what the window shows.
  RunOption->SetInStyle(TInStyle::isText);
  ApplyRunOptions();
  EXPECT_EQ(RunOptionText->Text(), "name=太郎\n二行目");
}

}  // namespace
}  // namespace qm::test
