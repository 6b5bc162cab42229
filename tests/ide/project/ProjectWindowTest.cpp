/*
 * Runs a real TProjectWindow against a scripted main window and checks what reaches the disk, the
 * tree, the message boxes and the global settings. The window asks the shell for file names, page
 * saves and child closing; the shell answers from fields the test sets beforehand and notes the
 * calls. Message boxes are answered from a queue that must exist before the step that raises them,
 * and its recorded texts show what was asked. The global objects, histories and module manager
 * come from the base fixture, so window and shell are built after them and destroyed before them.
 */
#include "ide/project/ProjectWindow.h"

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QMessageBox>
#include <QTimer>
#include <QToolBar>
#include <QTreeWidgetItem>

#include <deque>
#include <filesystem>
#include <string>
#include <vector>

#include "foundation/RegStore.h"
#include "ide/GlobalHistory.h"
#include "ide/GlobalObjects.h"
#include "ide/project/ProjectFiles.h"
#include "ide/project/ProjectManager.h"
#include "ide/windows/FileKinds.h"
#include "ide/project/ProjectShell.h"
#include "ide/runset/EnvFrame.h"
#include "tests/gui/QueuedAnswers.h"
#include "tests/ide/project/ProjectTestSupport.h"
#include "ui/CustomPropEdit.h"
#include "ui/NfTreeView.h"

namespace qm::test {
namespace {

// The main window as a script: its answers are set by the test, its calls noted.
class ProjectShellScript : public TProjectShell {
public:
  // Both arguments are only borrowed from the fixture, so the module manager has to outlive the
  // shell.
  explicit ProjectShellScript(TModuleManager& modules, TDocumentType* type) : modules_(modules), type_(type) {}
  TModuleManager* Modules() override { return &modules_; }
  TDocumentType* FileType() override { return type_; }
  bool AnyPageModified() override { return pageModified; }
  // A successful save clears pageModified, so a later AnyPageModified reports nothing left to
  // save; a refused one leaves the flag set, as unsaved pages would.
  bool SaveAllPages() override {
    calls.push_back("save pages");
    if (savePages) pageModified = false;
    return savePages;
  }
  // The two texts keep a close that may ask apart from one that must not.
  bool CloseAllChildren(bool withoutQuestions) override {
    calls.push_back(withoutQuestions ? "close children" : "close children, asking");
    return childrenClose;
  }
  // The proposed name is noted before it is replaced. An empty queue acts as a cancelled dialog:
  // the result is false and fileName stays as it was.
  bool ChooseProjectFileName(const std::string& title, std::string& fileName) override {
    calls.push_back(title + ": " + fileName);
    if (saveNames.empty()) return false;
    fileName = saveNames.front();
    saveNames.pop_front();
    return true;
  }
  // Only the name is noted; the code and the flag are dropped.
  void OpenFile(const std::string& fileName, TCharCode, bool) override { calls.push_back("open " + fileName); }
  void RefreshEditorImages() override {}
  // The index is noted and an empty icon returned, so a test can check which picture was asked for
  // without any image being loaded.
  QIcon FileIcon(int32_t imageIndex) override {
    iconIndexes.push_back(imageIndex);
    return {};
  }
  TActionList* MainActionList() override { return nullptr; }

  // With the defaults nothing is modified, and saving and closing succeed; a test changes only the
  // answer it is about.
  bool pageModified = false;
  bool savePages = true;
  bool childrenClose = true;
  // Each name question takes one name from the front, so a test queues as many as it expects to be
  // asked for.
  std::deque<std::string> saveNames;
  std::vector<std::string> calls;
  std::vector<int32_t> iconIndexes;

private:
  TModuleManager& modules_;
  TDocumentType* type_;
};

using ProjectBoxAnswers = TQueuedAnswers;

class ProjectWindowTest : public ProjectStoresFixture {
protected:
  // The base has to run first: it creates EnvironmentOption and the modules used below.
  void SetUp() override {
    ProjectStoresFixture::SetUp();
    // With the backup option off, a backup file that still appears must have another reason, which
    // the test of a load with skips relies on.
    EnvironmentOption->Backup = false;
    shell = std::make_unique<ProjectShellScript>(*modules, modules->type);
    window = std::make_unique<TProjectWindow>(nullptr, *shell);
    // The name becomes the prefix of the values the window stores, as in "ProjectWindow.ToolBar +
    // Visible".
    window->SetName("ProjectWindow");
  }
  // The window refers to the shell and the shell to the modules, so they go in that order, before
  // the base frees the modules and the global objects.
  void TearDown() override {
    window.reset();
    shell.reset();
    ProjectStoresFixture::TearDown();
  }
  // Gives the root's text followed by its direct children in shown order, or an empty list when
  // the tree has no root. Deeper levels are not read.
  std::vector<std::string> TreeNames() const {
    std::vector<std::string> names;
    QTreeWidgetItem* root = window->TreeView().topLevelItem(0);
    if (!root) return names;
    names.push_back(root->text(0).toStdString());
    for (int i = 0; i < root->childCount(); ++i) names.push_back(root->child(i)->text(0).toStdString());
    return names;
  }

  std::unique_ptr<ProjectShellScript> shell;
  std::unique_ptr<TProjectWindow> window;
};

TEST_F(ProjectWindowTest, NewSaveAsCloseAndOpenAgain) {
  ASSERT_TRUE(window->NewProject(false));
  EXPECT_TRUE(window->IsProjectOpen());
  // An unsaved project has an empty path although the tree already shows it as "project.qnp".
  EXPECT_EQ(window->ProjectPath(), "");
  const std::string a = MakeFile("work/a.pl");
  // b.pl is handed over before a.pl, so the order expected next shows that the tree sorts and does
  // not keep the order of adding.
  window->AddFiles({MakeFile("work/b.pl"), a});
  EXPECT_EQ(TreeNames(), (std::vector<std::string>{"project.qnp", "a.pl", "b.pl"}));
  EXPECT_TRUE(window->Modified());

  const std::string path = (folder / "work/mine.qnp").string();
  shell->saveNames = {path};
  ASSERT_TRUE(window->SaveProject(false));  // unnamed: asks for a name
  EXPECT_EQ(window->ProjectPath(), path);
  EXPECT_EQ(TreeNames().front(), "mine.qnp");
  EXPECT_FALSE(window->Modified());
  EXPECT_TRUE(std::filesystem::exists(path));
  EXPECT_TRUE(std::filesystem::exists(DesktopFileName(path)));
  EXPECT_EQ(IDEConfig->LastProject, path);

  // Nothing changed: closing asks nothing, writes the desktop again and closes.
  std::filesystem::remove(DesktopFileName(path));
  // The desktop file was just removed, so finding it afterwards proves that closing writes it even
  // for an unmodified project.
  ASSERT_TRUE(window->QueryCloseProject());
  EXPECT_FALSE(window->IsProjectOpen());
  EXPECT_TRUE(std::filesystem::exists(DesktopFileName(path)));
  // Closing moves the path out of LastProject and to the front of the history; opening it again
  // below takes it back out of the history.
  EXPECT_EQ(OpenProjectHistory->Lines().front(), path);
  EXPECT_EQ(IDEConfig->LastProject, "");

  window->OpenProject(path);
  EXPECT_EQ(TreeNames(), (std::vector<std::string>{"mine.qnp", "a.pl", "b.pl"}));
  EXPECT_FALSE(window->Modified());
  EXPECT_TRUE(OpenProjectHistory->Lines().empty());
}

// Files added with a chosen code and others by detection, closed and opened again: the detected
// ones are still read by detection, the chosen code stays with its entry only.
TEST_F(ProjectWindowTest, AWriteProtectedEntryShowsItsKindsProtectedPicture) {
  // Both functions give access to global tables that outlive this test, so copies are kept and put
  // back at the end.
  const TFileKindImages keptKinds = FileKindImages();
  const TPageImages keptPages = PageImages();
  FileKindImages().PerlScript = 3;
  PageImages().WriteProtectedOffset = 7;
  ASSERT_TRUE(window->NewProject(false));
  window->AddFiles({MakeFile("work/a.pl")});
  TProjectEntry& entry = window->Manager().Entries(0);
  // The kind's picture is 3 and the offset 7, so a protected entry asks for 3 + 7 = 10 and an
  // unprotected one for plain 3. Going from true to false also shows that the offset is taken off
  // again.
  for (const bool writeProtect : {true, false}) {
    entry.WriteProtect = writeProtect;
    window->UpdateEntryImage(entry);
    // Only the last request counts, since adding the file may have asked for icons of its own.
    EXPECT_EQ(shell->iconIndexes.back(), writeProtect ? 10 : 3);
  }
  FileKindImages() = keptKinds;
  PageImages() = keptPages;
}

// One file is added while the default code is ccUnknown and one while it is ccEUCJP. After saving
// and reopening, each entry must have its own code, and a new add must not inherit the earlier
// choice.
TEST_F(ProjectWindowTest, TheCodeChosenForAnAddDoesNotCarryIntoTheNextProject) {
  const std::string path = (folder / "work/codes.qnp").string();
  ASSERT_TRUE(window->NewProject(false));
  window->AddFile(MakeFile("work/detected.pl"));
  window->Manager().DefaultCharCode = TCharCode::ccEUCJP;  // as the add dialog leaves it
  window->AddFile(MakeFile("work/euc.pl"));
  shell->saveNames = {path};
  ASSERT_TRUE(window->SaveProjectAs(true));
  // The default is back at ccUnknown once the save is through, before any project is opened.
  EXPECT_EQ(window->Manager().DefaultCharCode, TCharCode::ccUnknown);

  window->OpenProject(path);
  ASSERT_EQ(window->Manager().Count(), 2);
  EXPECT_EQ(window->Manager().Entries(0).CharCode, TCharCode::ccUnknown);
  EXPECT_EQ(window->Manager().Entries(1).CharCode, TCharCode::ccEUCJP);
  window->AddFile(MakeFile("work/dropped.pl"));  // sorted between the two
  EXPECT_EQ(window->Manager().Entries(1).Name, "dropped.pl");
  // The new entry sits at index 1, where euc.pl stood before, yet it has neither that entry's code
  // nor the earlier default.
  EXPECT_EQ(window->Manager().Entries(1).CharCode, TCharCode::ccUnknown);
}

// Goes through the three answers in turn. What the file holds after each is seen by opening it
// again and counting entries.
TEST_F(ProjectWindowTest, TheSaveQuestionSavesLeavesOrKeepsTheProject) {
  const std::string path = (folder / "work/q.qnp").string();
  ASSERT_TRUE(window->NewProject(false));
  shell->saveNames = {path};
  // Saved while still empty, so the file on disk has no entries and the add that follows is the
  // only unsaved change.
  ASSERT_TRUE(window->SaveProjectAs(false));
  window->AddFile(MakeFile("work/a.pl"));
  {
    // Cancel makes the query return false and leaves the project open, so the same unsaved change
    // can be asked about again below.
    ProjectBoxAnswers answers({QMessageBox::Cancel});
    EXPECT_FALSE(window->QueryCloseProject());
    EXPECT_EQ(answers.Texts(), (std::vector<std::string>{"\"q.qnp\"は更新されています。保存しますか？"}));
  }
  EXPECT_TRUE(window->IsProjectOpen());
  {
    // No lets the project close but writes nothing, which is why the reopened file still has 0
    // entries.
    ProjectBoxAnswers answers({QMessageBox::No});
    EXPECT_TRUE(window->QueryCloseProject());
  }
  EXPECT_FALSE(window->IsProjectOpen());
  window->OpenProject(path);
  EXPECT_EQ(window->Manager().Count(), 0) << "the unsaved entry was dropped";
  window->AddFile(MakeFile("work/a.pl"));
  {
    // Yes writes the added entry first, so this time the reopened project has 1.
    ProjectBoxAnswers answers({QMessageBox::Yes});
    EXPECT_TRUE(window->QueryCloseProject());
  }
  window->OpenProject(path);
  EXPECT_EQ(window->Manager().Count(), 1);
}

TEST_F(ProjectWindowTest, AWindowThatStaysOpenKeepsTheProjectOpen) {
  ASSERT_TRUE(window->NewProject(false));
  shell->saveNames = {(folder / "work/r.qnp").string()};
  ASSERT_TRUE(window->SaveProjectAs(false));
  window->AddFile(MakeFile("work/a.pl"));
  // The save question is answered with Yes, so the refusal can come only from the child windows;
  // the close must then stop with the project and its entry still there.
  shell->childrenClose = false;  // an output page still receiving refuses
  ProjectBoxAnswers answers({QMessageBox::Yes});
  EXPECT_FALSE(window->QueryCloseProject());
  EXPECT_TRUE(window->IsProjectOpen());
  EXPECT_EQ(window->Manager().Count(), 1);
  // A refused page save ends the save the same way.
  shell->childrenClose = true;
  shell->pageModified = true;
  shell->savePages = false;
  EXPECT_FALSE(window->SaveProject(true));
  EXPECT_TRUE(window->IsProjectOpen());
}

// An unnamed document is entered in the project under its module name. Once the module is gone
// there is no file behind that entry, so it has to leave while the real file stays.
TEST_F(ProjectWindowTest, ANewDocumentClosedWithoutANameLeavesTheProject) {
  ASSERT_TRUE(window->NewProject(false));
  TObject* module = modules->NewModule(modules->type);
  const std::string name = *modules->ModuleName(module);
  window->AddFile(name);
  window->AddFile(MakeFile("work/a.pl"));
  ASSERT_EQ(window->Manager().Count(), 2);
  // The module is taken out of the manager before it is deleted, so the manager does not keep a
  // pointer to a dead object.
  modules->UnregisterModule(module);
  delete module;
  // Posted events are delivered before the count is read, so the check also holds if the window
  // puts the removal off to the event loop.
  QCoreApplication::sendPostedEvents();
  QCoreApplication::processEvents();
  ASSERT_EQ(window->Manager().Count(), 1);
  EXPECT_EQ(window->Manager().Entries(0).Name, "a.pl");
}

TEST_F(ProjectWindowTest, AFileThatCannotBeReadIsRefusedBeforeTheOpenProjectCloses) {
  ASSERT_TRUE(window->NewProject(false));
  window->AddFile(MakeFile("work/a.pl"));
  const std::string missing = (folder / "work/none.qnp").string();
  ProjectBoxAnswers answers({QMessageBox::Ok});
  window->OpenProject(missing);
  // Exactly one text is expected: the failure message. The open project has an unsaved entry, so a
  // save question would show up here if closing had been started first.
  EXPECT_EQ(answers.Texts(),
            (std::vector<std::string>{"\"" + missing + "\"のオープンに失敗しました。\nファイルが見つかりません。"}));
  EXPECT_TRUE(window->IsProjectOpen());
  EXPECT_EQ(window->Manager().Count(), 1);
}

// Files that would read as an empty project: each is refused with its reason, the open project
// stays, and neither the open nor a later save of the open project touches the file.
TEST_F(ProjectWindowTest, AFileInAnotherCodeOrNoTextOrTooLargeIsRefusedWithItsReasonAndKept) {
  const std::string project = "[Files]\r\nCount=1\r\nFile0=./a.pl\r\n\r\n";
  // FF FE is the byte order mark of little-endian UTF-16.
  std::string wide = "\xFF\xFE";
  // Each ASCII character becomes its own byte followed by a zero byte, its UTF-16LE form. The
  // braces build a two-character string, so the zero is kept and does not end it.
  for (const char c : project) wide += std::string{c, '\0'};
  std::string binary;
  // 7919 is odd, so 256 consecutive values of i give every byte value once; 4096 bytes hold each
  // of them 16 times, zeros included.
  for (int i = 0; i < 4096; ++i) binary += static_cast<char>((i * 7919) % 256);
  // The second row cuts off the two mark bytes, leaving only the zero bytes to tell the code by.
  // The last row has a valid project in front of 64 << 20 = 67108864 filler bytes, so size alone
  // is the reason to refuse it.
  const struct {
    const char* what;
    std::string bytes;
    const char* reason;
  } rows[] = {
      {"UTF-16 with its byte order mark", wide, "読み込めない文字コード（UTF-16 など）で書かれています。"},
      {"UTF-16 without the mark", wide.substr(2), "読み込めない文字コード（UTF-16 など）で書かれています。"},
      {"binary file", binary, "プロジェクトファイルの形式ではありません。"},
      {"text without a section", "just a note\r\nCount=3\r\n", "プロジェクトファイルの形式ではありません。"},
      {"over 64 MiB", project + "[InText]\r\nText=" + std::string(64 << 20, 'x') + "\r\n",
       "ファイルが大きすぎます（64 MiB まで）。"},
  };
  ASSERT_TRUE(window->NewProject(false));
  window->AddFile(MakeFile("work/a.pl"));
  const std::string kept = (folder / "work/kept.qnp").string();
  shell->saveNames = {kept};
  ASSERT_TRUE(window->SaveProject(false));
  for (const auto& row : rows) {
    SCOPED_TRACE(row.what);
    const std::string path = (folder / "work/refused.qnp").string();
    WriteWholeFile(path, row.bytes);
    // Taken anew in each round, because every round ends by adding b.pl to the open project.
    const int32_t entries = window->Manager().Count();
    {
      ProjectBoxAnswers answers({QMessageBox::Ok});
      window->OpenProject(path);
      EXPECT_EQ(answers.Texts(),
                (std::vector<std::string>{"\"" + path + "\"のオープンに失敗しました。\n" + row.reason}));
    }
    EXPECT_EQ(window->ProjectPath(), kept);
    EXPECT_EQ(window->Manager().Count(), entries);
    window->AddFile(MakeFile("work/b.pl"));
    // Saving must go to the kept project's path; had the refused open changed the path, this would
    // overwrite the refused file.
    ASSERT_TRUE(window->SaveProject(false));
    // Comparing inside EXPECT_TRUE keeps a failure from printing both contents, which exceed 64
    // MiB in the last row.
    EXPECT_TRUE(ReadWholeFile(path) == row.bytes) << "the refused file changed";
  }
}

TEST_F(ProjectWindowTest, ALoadWithSkipsIsToldOnceAndTheFirstSaveKeepsABackup) {
  const std::string path = (folder / "work/skips.qnp").string();
  MakeFile("work/a.pl");
  MakeFile("work/c.pl");
  // Count promises three files but File1 is absent, so the load yields two entries and reports
  // "File1" as skipped.
  const std::string bytes = "[Files]\r\nCount=3\r\nFile0=./a.pl\r\nFile2=./c.pl\r\n\r\n";
  WriteWholeFile(path, bytes);
  // The desktop file gets a character code of 99, which is reported as left out while the project
  // still opens.
  WriteWholeFile(DesktopFileName(path), "[Files]\r\nCount=1\r\nFile0.CharCode=99\r\nFile0.FileName=./a.pl\r\n\r\n");
  {
    // One answer and one expected text: the skips of both files are put together in a single box.
    ProjectBoxAnswers answers({QMessageBox::Ok});
    window->OpenProject(path);
    // Each file is named with what was left out of it.
    EXPECT_EQ(answers.Texts(), (std::vector<std::string>{"\"" + path + "\"の一部を読み込めませんでした。\nFiles: File1\n\n\"" +
                                                        DesktopFileName(path) +
                                                        "\"の一部を読み込めませんでした。\nFiles: File0.CharCode"}));
  }
  EXPECT_EQ(window->Manager().Count(), 2);
  // Loading alone must not rewrite the file; the skipped parts would be lost without a backup.
  EXPECT_EQ(ReadWholeFile(path), bytes);
  window->AddFile(MakeFile("work/d.pl"));
  ASSERT_TRUE(window->SaveProject(false));
  // The backup has the bytes from before the save, under the extension with a tilde in front. It
  // appears although the backup option is off.
  EXPECT_EQ(ReadWholeFile((folder / "work/skips.~qnp").string()), bytes);
  EXPECT_TRUE(std::filesystem::exists(folder / "work/skips.~dsk"));
  // Removed so that a backup made by the second save would be noticed.
  std::filesystem::remove(folder / "work/skips.~qnp");
  window->AddFile(MakeFile("work/e.pl"));
  ASSERT_TRUE(window->SaveProject(false));
  EXPECT_FALSE(std::filesystem::exists(folder / "work/skips.~qnp")) << "only the first write keeps one";
}

TEST_F(ProjectWindowTest, DroppedFilesOpenTheLastProjectOrAreAddedWhenAgreed) {
  const std::string path = (folder / "work/drop.qnp").string();
  ASSERT_TRUE(window->NewProject(false));
  shell->saveNames = {path};
  ASSERT_TRUE(window->SaveProjectAs(true));
  const std::string a = MakeFile("work/a.pl");
  // Two project names are among the files and the later one is opened. The count of 0 shows that
  // a.pl is not added when a project comes with it, and no question is queued for this drop.
  window->DropFiles({a, (folder / "work/DROP.QNP").string(), path});
  EXPECT_EQ(window->ProjectPath(), path);
  EXPECT_EQ(window->Manager().Count(), 0);
  {
    ProjectBoxAnswers answers({QMessageBox::Yes});
    // Without a project among the files the window asks first, and adds them to the open project
    // on Yes.
    window->DropFiles({a});
    EXPECT_EQ(answers.Texts(), (std::vector<std::string>{"ファイルをプロジェクトに追加しますか？"}));
  }
  EXPECT_EQ(window->Manager().Count(), 1);
}

TEST_F(ProjectWindowTest, TheToolbarVisibilityIsKeptUnderItsOwnValueName) {
  window->ToolBar().setVisible(false);
  TRegStoreWriter writer(HKEY_CURRENT_USER, "Software\\Quarnel\\Test\\ProjectWindow");
  window->SaveState(writer);
  // The values have to be committed before the reader below is opened on the same key.
  writer.Commit();
  auto again = std::make_unique<TProjectWindow>(nullptr, *shell);
  // The same name as the first window, since stored values are looked up under it.
  again->SetName("ProjectWindow");
  TRegStoreReader reader(HKEY_CURRENT_USER, "Software\\Quarnel\\Test\\ProjectWindow");
  EXPECT_FALSE(reader.ReadBool("ProjectWindow.ToolBar + Visible"));
  again->LoadState(reader);
  // The window is never shown, so isVisible would be false either way; isHidden is true only for
  // an explicit hide.
  EXPECT_TRUE(again->ToolBar().isHidden());
}

TEST_F(ProjectWindowTest, TextTypedIntoARunSettingMarksOnlyAnOpenProjectModified) {
  // No project is open yet, so the call must leave the window unmodified.
  MarkOpenProjectModified();
  EXPECT_FALSE(window->Modified());
  const std::string path = (folder / "work/typed.qnp").string();
  ASSERT_TRUE(window->NewProject(false));
  shell->saveNames = {path};
  ASSERT_TRUE(window->SaveProject(false));
  ASSERT_FALSE(window->Modified());
  MarkOpenProjectModified();
  EXPECT_TRUE(window->Modified());
  // Destroyed early to make the last call run without a window; the reset in TearDown then finds
  // an empty pointer.
  window.reset();
  MarkOpenProjectModified();  // the window is gone: nothing to mark
}

TEST_F(ProjectWindowTest, TypingAValueInTheRunSettingsMarksTheProjectBeforeTheValueIsWritten) {
  const std::string path = (folder / "work/env.qnp").string();
  ASSERT_TRUE(window->NewProject(false));
  // Added before the save, so that the save leaves the project unmodified and only the typing
  // below can mark it.
  EnvVariables->Add("SERVER_NAME", "old");
  shell->saveNames = {path};
  ASSERT_TRUE(window->SaveProject(false));
  ASSERT_FALSE(window->Modified());
  QWidget host;
  // Owned by host, which dies at the end of the test, before TearDown frees the variable store the
  // frame works on.
  auto* frame = new TEnvFrame(&host, *EnvVariables);
  frame->PropList().PropEdit()->SetText("typed");
  EXPECT_TRUE(window->Modified());
  // The edit has not been ended, so the store still has the old value while the project already
  // counts as modified.
  EXPECT_EQ(EnvVariables->Values(0), "old");
}

}  // namespace
}  // namespace qm::test
