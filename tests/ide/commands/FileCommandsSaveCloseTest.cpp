// Saving and closing through the file commands: which commands an output page allows, save-all
// stopping at the first page that cannot be saved, close-all stopping at the first window that
// refuses, and the project's commands while the project window is there and while it is not.
#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>
#include <QFileDialog>
#include <QMdiArea>
#include <QPointer>

#include "ide/GlobalObjects.h"
#include "ide/commands/PageHelpers.h"
#include "ide/pages/BaseEditorFrame.h"
#include "ide/pages/EditorWindow.h"
#include "ide/pages/LogFrame.h"
#include "ide/pages/PerlModuleManager.h"
#include "editor/window/MOXWindowEx.h"
#include "tests/gui/RunLoopUntil.h"
#include "tests/ide/commands/FileCommandsFixture.h"
#include "tests/support/TestEnvironment.h"
#include "ui/MOXDialog.h"

namespace qm {
namespace {

namespace fs = std::filesystem;

class FileCommandsSaveCloseTest : public test::FileCommandsFixture {
protected:
  // Each file in a window of its own, the first made first.
  std::vector<TBaseEditorFrame*> OpenEachInItsWindow(const std::vector<fs::path>& files) {
    EnvironmentOption->NewWindow = true;
    std::vector<TBaseEditorFrame*> pages;
    for (const fs::path& file : files) {
      test::WriteWholeFile(file, "old\n");
      pages.push_back(OpenOneFile(file.string()));
      EXPECT_NE(pages.back(), nullptr);
    }
    EnvironmentOption->NewWindow = false;
    return pages;
  }
};

TEST_F(FileCommandsSaveCloseTest, AnOutputPageIsNeverSavedInPlaceAndSavedAsOnlyWhileNotReceiving) {
  MakeFileMainForm(false, false);
  EXPECT_FALSE(Enabled("File_Save")) << "no window";
  EXPECT_FALSE(Enabled("File_SaveAs"));
  TBaseEditorFrame* source = Modules().NewFile();
  ASSERT_NE(source, nullptr);
  Activate(*source);
  EXPECT_TRUE(Enabled("File_Save"));
  EXPECT_TRUE(Enabled("File_SaveAs"));

  auto* output = dynamic_cast<TLogFrame*>(Modules().NewLog());
  ASSERT_NE(output, nullptr);
  Activate(*output);
  EXPECT_FALSE(Enabled("File_Save"));
  EXPECT_TRUE(Enabled("File_SaveAs"));
  output->SetReceiving(true);
  EXPECT_FALSE(Enabled("File_SaveAs"));
  // Run anyway (a key pressed before the update), they do nothing: no dialog comes.
  Execute("File_SaveAs");
  Execute("File_Save");
  output->SetReceiving(false);
  EXPECT_TRUE(Enabled("File_SaveAs"));
}

TEST_F(FileCommandsSaveCloseTest, SaveAllSavesTheChangedPagesAndStopsAtTheFirstThatFails) {
  MakeFileMainForm(false, false);
  fs::create_directories(folder / "gone");
  const fs::path first = folder / "first.pl", failing = folder / "gone" / "failing.pl", last = folder / "last.pl";
  // The windows are saved from the last made: last, then failing, then first.
  std::vector<TBaseEditorFrame*> pages = OpenEachInItsWindow({first, failing, last});
  ASSERT_EQ(pages.size(), 3u);
  EXPECT_FALSE(Enabled("File_SaveAll")) << "nothing changed";
  for (TBaseEditorFrame* page : pages) Type(*page, u"new ");
  EXPECT_TRUE(Enabled("File_SaveAll"));
  fs::remove_all(folder / "gone");

  test::TBoxAnswerer ok(QMessageBox::Ok);
  Execute("File_SaveAll");
  EXPECT_EQ(test::ReadWholeFile(last), "new old\n");
  EXPECT_EQ(test::ReadWholeFile(first), "old\n") << "not reached after the failure";
  ASSERT_EQ(ok.Texts().size(), 1u);
  EXPECT_NE(ok.Texts()[0].find("failing.pl\"の保存に失敗しました。"), std::string::npos) << ok.Texts()[0];
  EXPECT_TRUE(pages[1]->IsModified());
  EXPECT_TRUE(pages[0]->IsModified());
  EXPECT_FALSE(pages[2]->IsModified());
  EXPECT_TRUE(Enabled("File_SaveAll"));

  fs::create_directories(folder / "gone");
  EXPECT_TRUE(SaveAllPages());
  EXPECT_EQ(test::ReadWholeFile(first), "new old\n");
  EXPECT_EQ(test::ReadWholeFile(failing), "new old\n");
  EXPECT_FALSE(Enabled("File_SaveAll"));
}

TEST_F(FileCommandsSaveCloseTest, CloseAllClosesFromTheLastWindowAndStopsAtTheFirstRefusal) {
  TMainForm& main = MakeFileMainForm(false, false);
  EXPECT_FALSE(Enabled("File_Close"));
  EXPECT_FALSE(Enabled("File_CloseAll"));
  std::vector<TBaseEditorFrame*> pages =
      OpenEachInItsWindow({folder / "first.pl", folder / "refusing.pl", folder / "last.pl"});
  ASSERT_EQ(pages.size(), 3u);
  QPointer<TEditorWindow> firstWindow = pages[0]->Window(), refusing = pages[1]->Window(),
                          lastWindow = pages[2]->Window();
  Type(*pages[1], u"unsaved ");
  EXPECT_TRUE(Enabled("File_Close"));
  EXPECT_TRUE(Enabled("File_CloseAll"));

  {
    test::TBoxAnswerer cancel(QMessageBox::Cancel);
    Execute("File_CloseAll");
    ASSERT_EQ(cancel.Texts().size(), 1u);
    EXPECT_NE(cancel.Texts()[0].find("refusing.pl\"は更新されています。"), std::string::npos);
  }
  EXPECT_FALSE(main.ClosingAll);
  DeleteClosed();
  EXPECT_FALSE(lastWindow) << "closed before the refusal";
  EXPECT_TRUE(refusing);
  EXPECT_TRUE(firstWindow) << "not asked after the refusal";
  EXPECT_EQ(test::ReadWholeFile(folder / "refusing.pl"), "old\n");

  // No: nothing is saved and every window closes.
  {
    test::TBoxAnswerer no(QMessageBox::No);
    Execute("File_CloseAll");
  }
  DeleteClosed();
  EXPECT_FALSE(refusing);
  EXPECT_FALSE(firstWindow);
  EXPECT_TRUE(main.MDIArea()->subWindowList().isEmpty());
  EXPECT_EQ(test::ReadWholeFile(folder / "refusing.pl"), "old\n");
  EXPECT_FALSE(Enabled("File_CloseAll"));
}

TEST_F(FileCommandsSaveCloseTest, CloseClosesTheActiveWindowAfterItsQuestionAndTheNextTakesTheFocus) {
  TMainForm& main = MakeFileMainForm(false, false);
  main.activateWindow();
  ASSERT_TRUE(test::RunLoopUntil([&] { return main.isActiveWindow(); }));
  // The window left behind never had the focus in it, as a window restored with the desktop.
  std::vector<TBaseEditorFrame*> pages = OpenEachInItsWindow({folder / "kept.pl"});
  ASSERT_TRUE(test::RunLoopUntil([] { return QApplication::focusWidget() != nullptr; }));
  QApplication::focusWidget()->clearFocus();
  pages.push_back(OpenEachInItsWindow({folder / "closed.pl"}).front());
  QPointer<TEditorWindow> kept = pages[0]->Window(), closed = pages[1]->Window();
  Type(*pages[1], u"saved ");
  Activate(*pages[1]);
  {
    test::TBoxAnswerer yes(QMessageBox::Yes);
    Execute("File_Close");
    EXPECT_EQ(yes.Texts().size(), 1u);
  }
  DeleteClosed();
  EXPECT_FALSE(closed);
  EXPECT_TRUE(kept);
  EXPECT_EQ(test::ReadWholeFile(folder / "closed.pl"), "saved old\n");
  // The window left in front gives the keys to its editor, not to its tab strip.
  EXPECT_TRUE(test::RunLoopUntil([&] { return pages[0]->MOXWindowEx1().isAncestorOf(QApplication::focusWidget()); }))
      << (QApplication::focusWidget() ? QApplication::focusWidget()->metaObject()->className() : "no focus");
}

TEST_F(FileCommandsSaveCloseTest, WithoutAProjectWindowItsCommandsStayDisabled) {
  TMainForm& main = MakeFileMainForm(false, false);
  // Save as asks before it replaces a file; open takes several existing files.
  EXPECT_TRUE(main.MOXSaveDialog1().Options().testFlag(TOpenOption::OverwritePrompt));
  EXPECT_TRUE(main.CoolSaveDialog1().Options().testFlag(TOpenOption::OverwritePrompt));
  EXPECT_TRUE(main.MOXOpenDialog1().Options().testFlag(TOpenOption::AllowMultiSelect));
  EXPECT_TRUE(main.MOXOpenDialog1().Options().testFlag(TOpenOption::FileMustExist));
  for (const char* name : {"File_NewProject", "File_OpenProject", "File_SaveAsProject"}) {
    SCOPED_TRACE(name);
    EXPECT_FALSE(Enabled(name));
    Execute(name);  // does nothing
  }
  for (const char* name : {"File_New", "File_Open", "File_Exit"}) EXPECT_TRUE(Enabled(name)) << name;
  Execute("File_New");
  Execute("File_New");
  EXPECT_EQ(Modules().ModuleCount(), 2);
  EXPECT_NE(Modules().FindModule("script2.pl"), nullptr);
}

TEST_F(FileCommandsSaveCloseTest, TheProjectWindowTakesTheProjectsCommands) {
  TMainForm& main = MakeFileMainForm(true, false);
  struct Row {
    const char* name;
    bool open;
    bool modified;
    bool enabled;
    const char* call;  // what running it asks of the project window
  };
  const Row rows[] = {
      {"File_NewProject", false, false, true, "NewProject"},
      {"File_OpenProject", false, false, true, nullptr},  // a dialog first
      {"File_SaveAsProject", false, false, false, nullptr},
      {"File_SaveAsProject", true, false, true, "SaveProjectAs"},
      {"File_SaveAll", false, true, false, nullptr},
      {"File_SaveAll", true, false, false, nullptr},
      {"File_SaveAll", true, true, true, "SaveProject"},
      {"File_CloseAll", false, false, false, nullptr},
      {"File_CloseAll", true, false, true, "QueryCloseProject"},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(std::string(row.name) + (row.open ? " open" : "") + (row.modified ? " modified" : ""));
    project.openProject = row.open ? "/w/p.qnp" : "";
    project.modified = row.modified;
    EXPECT_EQ(Enabled(row.name), row.enabled);
    if (!row.call) continue;
    calls.clear();
    Execute(row.name);
    EXPECT_EQ(calls, std::vector<std::string>{row.call});
  }

  // The project open dialog starts in the last folder and gives its folder back.
  test::WriteWholeFile(folder / "p.qnp", "");
  IDEConfig->LastDirectory = folder.string();
  calls.clear();
  ExecuteWithDialog("File_OpenProject", [&](QFileDialog& dialog) {
    EXPECT_EQ(dialog.windowTitle(), QStringLiteral("プロジェクトファイルを開く"));
    EXPECT_EQ(fs::path(dialog.directory().absolutePath().toStdString()), folder);
    dialog.selectFile(QString::fromStdString((folder / "p.qnp").string()));
    static_cast<QDialog&>(dialog).accept();  // public there, QFileDialog's own runs
  });
  EXPECT_EQ(calls, std::vector<std::string>{"OpenProject " + (folder / "p.qnp").string()});
  IDEConfig->LastDirectory.clear();
  ExecuteWithDialog("File_OpenProject", [&](QFileDialog& dialog) { dialog.reject(); });
  EXPECT_TRUE(IDEConfig->LastDirectory.empty()) << "a cancel keeps it";

  // A new page joins the open project under its generated name.
  project.openProject = "/w/p.qnp";
  calls.clear();
  Execute("File_New");
  EXPECT_EQ(calls, std::vector<std::string>{"AddFile script1.pl"});
  // The project window closes the windows itself.
  calls.clear();
  Execute("File_CloseAll");
  EXPECT_EQ(calls, std::vector<std::string>{"QueryCloseProject"});
  EXPECT_FALSE(main.MDIArea()->subWindowList().isEmpty());
}

}  // namespace
}  // namespace qm
