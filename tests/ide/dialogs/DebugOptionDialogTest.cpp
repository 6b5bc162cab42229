// The debugger option dialog edits the interpreter path and the quick-watch settings, and finds
// the interpreter in PATH.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>

#include <QCheckBox>
#include <QComboBox>
#include <QPushButton>

#include "ide/GlobalHistory.h"
#include "ide/GlobalObjects.h"
#include "ide/dialogs/DebugOptionDialog.h"
#include "ide/dialogs/PerlDetection.h"
#include "tests/gui/RunLoopUntil.h"
#include "tests/ide/dialogs/RunDialogsSupport.h"
#include "tests/support/TestEnvironment.h"

namespace qm::test {
namespace {

namespace fs = std::filesystem;

// Callers each pass a folder name of their own, so a program written for one case cannot turn up
// in another's search. A folder that already exists is accepted as it is.
fs::path PerlFolder(const std::string& name) {
  const fs::path folder = TestFolder() / "perl-detection" / name;
  fs::create_directories(folder);
  return folder;
}

void WriteProgram(const fs::path& file, bool executable) {
  WriteWholeFile(file, "#!/bin/sh\n");
  // The mode is set outright in both cases, because the umask would shape the bits of a new file
  // and an overwritten file would keep its old ones.
  chmod(file.c_str(), executable ? 0755 : 0644);
}

// PATH as the test sets it, the process's own again at the end.
class TPerlDetectionPath {
public:
  explicit TPerlDetectionPath(const std::string& value) {
    // The value is copied before setenv runs, since the pointer from getenv may no longer be good
    // afterwards. kept_ stays empty when PATH was not set at all.
    if (const char* old = std::getenv("PATH")) kept_ = old;
    setenv("PATH", value.c_str(), 1);
  }
  ~TPerlDetectionPath() {
    // An unset PATH is unset again rather than left as an empty string, which is a different
    // state.
    if (kept_)
      setenv("PATH", kept_->c_str(), 1);
    else
      unsetenv("PATH");
  }

private:
  std::optional<std::string> kept_;
};

TEST(PerlDetection, TheFirstExecutableFileOfThePathFoldersIsFound) {
  const fs::path none = PerlFolder("none"), plain = PerlFolder("plain"), dir = PerlFolder("dir"),
                 first = PerlFolder("first"), second = PerlFolder("second");
  WriteProgram(plain / "perl", false);
  // A folder usually carries execute bits too, so a search that asked only for execute permission
  // would wrongly accept this one.
  fs::create_directories(dir / "perl");
  WriteProgram(first / "perl", true);
  WriteProgram(second / "perl", true);
  struct Row {
    const char* name;
    std::string path;
    std::string found;
  } rows[] = {
      {"nothing there", none.string(), ""},
      {"not executable, a folder", plain.string() + ":" + dir.string(), ""},
      {"first of two", none.string() + ":" + first.string() + ":" + second.string(), (first / "perl").string()},
      {"empty entries skipped", "::" + second.string() + ":", (second / "perl").string()},
      {"empty PATH", "", ""},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    // In the row with empty entries, "::second:" splits into two empty entries, the folder and one
    // more empty entry; only the folder may give a result.
    EXPECT_EQ(FindProgramInPath(row.path, "perl"), row.found);
  }
}

class DebugOptionDialogTest : public ::testing::Test {
protected:
  // Both members are built before a test body runs, so a dialog made in the body meets the fresh,
  // empty stores. They give the old ones back after that dialog is gone.
  TRunDialogsSwapped<TEnvironmentOption> environment{EnvironmentOption};
  TRunDialogsSwapped<TFileHistory> history{PerlPathHistory};
};

TEST_F(DebugOptionDialogTest, ShowsAndWritesThePathAndTheQuickWatchSettings) {
  // The history holds a different path from the option, so the checks can tell the edit text from
  // the list: the option's path is shown but not added as an entry.
  PerlPathHistory->Add("/opt/perl/bin/perl");
  EnvironmentOption->PerlExecutePath = "/usr/bin/perl";
  EnvironmentOption->QuickWatch = true;
  // This flag differs from the other two, so a CheckBox2 tied to a neighbour's flag would fail.
  // All three are turned round below to check the writing.
  EnvironmentOption->ChangeArrayWatch = false;
  EnvironmentOption->EnableArrayWatch = true;
  EnvironmentOption->QuickWatchResultCharCode = TCharCode::ccEUCJP;
  TDebugOptionDialog dialog;
  EXPECT_EQ(dialog.ComboBox1->currentText().toStdString(), "/usr/bin/perl");
  ASSERT_EQ(dialog.ComboBox1->count(), 1);
  EXPECT_EQ(dialog.ComboBox1->itemText(0).toStdString(), "/opt/perl/bin/perl");
  EXPECT_TRUE(dialog.CheckBox1->isChecked());
  EXPECT_FALSE(dialog.CheckBox2->isChecked());
  EXPECT_TRUE(dialog.CheckBox3->isChecked());
  EXPECT_EQ(dialog.ComboBox2->currentText().toStdString(), "EUC");

  dialog.ComboBox1->setEditText(QStringLiteral("/home/u/perl5/bin/perl"));
  dialog.CheckBox1->setChecked(false);
  dialog.CheckBox2->setChecked(true);
  dialog.CheckBox3->setChecked(false);
  dialog.ComboBox2->setCurrentIndex(0);
  // The click runs the handler before it returns, so the results can be read at once without
  // showing the dialog.
  dialog.Button3->click();
  EXPECT_EQ(dialog.ModalResult(), TModalResult::mrOk);
  EXPECT_EQ(EnvironmentOption->PerlExecutePath, "/home/u/perl5/bin/perl");
  EXPECT_FALSE(EnvironmentOption->QuickWatch);
  EXPECT_TRUE(EnvironmentOption->ChangeArrayWatch);
  EXPECT_FALSE(EnvironmentOption->EnableArrayWatch);
  EXPECT_EQ(EnvironmentOption->QuickWatchResultCharCode, TCharCode::ccUnknown);
  // The accepted path goes in front of the older entry. "/usr/bin/perl", replaced in the edit
  // before OK, never enters the history.
  EXPECT_EQ(PerlPathHistory->Lines(), (std::vector<std::string>{"/home/u/perl5/bin/perl", "/opt/perl/bin/perl"}));
}

TEST_F(DebugOptionDialogTest, CancelLeavesTheOptionAndTheHistory) {
  EnvironmentOption->PerlExecutePath = "/usr/bin/perl";
  TDebugOptionDialog dialog;
  dialog.ComboBox1->setEditText(QStringLiteral("/elsewhere/perl"));
  dialog.Button4->click();
  EXPECT_EQ(dialog.ModalResult(), TModalResult::mrCancel);
  EXPECT_EQ(EnvironmentOption->PerlExecutePath, "/usr/bin/perl");
  EXPECT_TRUE(PerlPathHistory->Lines().empty());
}

TEST_F(DebugOptionDialogTest, DetectionOffersThePerlOfThePathAndTakesItOnYes) {
  const fs::path folder = PerlFolder("offered");
  WriteProgram(folder / "perl", true);
  const std::string found = (folder / "perl").string();
  // The first folder has no perl, so the search must go on to the second. The changed PATH has to
  // last over both clicks.
  TPerlDetectionPath path(PerlFolder("empty").string() + ":" + folder.string());
  TDebugOptionDialog dialog;
  dialog.ComboBox1->setEditText(QStringLiteral("/old/perl"));
  {
    // The answer is queued before the click because the box is opened and answered during it. The
    // block ends this queue before the next one starts, so each counts its own box.
    TRunDialogsBoxAnswers answers({QMessageBox::No});
    dialog.Button2->click();
    ASSERT_EQ(answers.Texts().size(), 1u);
    EXPECT_EQ(answers.Texts()[0], "\"" + found + "\"を検出しました。このファイルを設定しますか？");
  }
  EXPECT_EQ(dialog.ComboBox1->currentText().toStdString(), "/old/perl");
  {
    TRunDialogsBoxAnswers answers({QMessageBox::Yes});
    dialog.Button2->click();
    EXPECT_EQ(answers.Texts().size(), 1u);
  }
  EXPECT_EQ(dialog.ComboBox1->currentText().toStdString(), found);
}

TEST_F(DebugOptionDialogTest, DetectionWithoutAPerlSaysSoAndKeepsThePath) {
  TPerlDetectionPath path(PerlFolder("nothing").string());
  TDebugOptionDialog dialog;
  dialog.ComboBox1->setEditText(QStringLiteral("/old/perl"));
  TRunDialogsBoxAnswers answers({QMessageBox::Ok});
  dialog.Button2->click();
  // Comparing the whole list also proves that no second box appeared.
  EXPECT_EQ(answers.Texts(), (std::vector<std::string>{"Perlを検出することはできませんでした"}));
  EXPECT_EQ(dialog.ComboBox1->currentText().toStdString(), "/old/perl");
}

}  // namespace
}  // namespace qm::test
