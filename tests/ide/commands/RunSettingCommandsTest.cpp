// The run setting commands ask through their dialogs and store what OK gives, with the histories.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include <QComboBox>
#include <QGroupBox>
#include <QPushButton>
#include <QRadioButton>

#include "ide/GlobalHistory.h"
#include "ide/GlobalObjects.h"
#include "ide/dialogs/DebugOptionDialog.h"
#include "ide/dialogs/QueryFileNameDialog.h"
#include "ide/dialogs/QuerySwitchDialog.h"
#include "ide/dialogs/RunOptionDialog.h"
#include "tests/ide/commands/EditCommandsFixture.h"

namespace qm::test {
namespace {

using RunSettingCommands = EditCommandsWindow;

// Each test runs a command by name while AnswerModal hands the dialog it opens to a callback,
// which checks the captions and starting values, edits the fields and presses a button. The global
// option and history objects are read afterwards, since they are where an accepted dialog leaves
// its result. Items turns a combo box's list into one string with "|" after each entry, so a
// single comparison covers the entries, their number and their order.
std::string Items(const QComboBox& box) {
  std::string items;
  for (int i = 0; i < box.count(); ++i) items += box.itemText(i).toStdString() + "|";
  return items;
}

// Two rounds on the same dialog: Button1 stores both texts, Button2 drops what was typed. The
// second round starts from the values the first one left.
TEST_F(RunSettingCommands, RunParamAsksForSwitchesAndArgumentsAndKeepsThemInTheirHistories) {
  DebugOption->SetSwitch("-w");
  DebugOption->SetParam("one two");
  // The seeds differ from the current values, so a dialog that mixed up the present setting and
  // the history would be noticed.
  RunSwitchHistory->Add("-T");
  RunParamHistory->Add("old");
  AnswerModal<TQuerySwitchDialog>([&] { ASSERT_TRUE(Run("Debug_RunParam")); },
                                  [](TQuerySwitchDialog& dialog) {
                                    EXPECT_EQ(dialog.windowTitle().toStdString(), "実行時引数設定");
                                    EXPECT_EQ(dialog.GroupBox1->title().toStdString(), "スイッチ");
                                    EXPECT_EQ(dialog.GroupBox2->title().toStdString(), "実行時引数");
                                    EXPECT_EQ(dialog.FirstText(), "-w");
                                    EXPECT_EQ(dialog.SecondText(), "one two");
                                    // Setting the switch to "-w" did not enter it in the history,
                                    // so the list holds "-T" alone while "-w" stands in the edit
                                    // field.
                                    EXPECT_EQ(Items(*dialog.ComboBox1), "-T|");
                                    EXPECT_EQ(Items(*dialog.ComboBox2), "old|");
                                    EXPECT_EQ(dialog.HelpContext(), 3007);
                                    // setEditText changes the edit field and not the list, so a
                                    // new history entry can come only from accepting the dialog.
                                    dialog.ComboBox1->setEditText(QStringLiteral("-W -Mstrict"));
                                    dialog.ComboBox2->setEditText(QStringLiteral("日本語 'a b'"));
                                    dialog.Button1->click();
                                  });
  EXPECT_EQ(DebugOption->Switch(), "-W -Mstrict");
  // Spaces, quotes and Japanese characters come back as one unsplit string.
  EXPECT_EQ(DebugOption->Param(), "日本語 'a b'");
  // The accepted text goes in front of the older entry. The replaced "-w" is not added.
  EXPECT_EQ(RunSwitchHistory->Lines(), (std::vector<std::string>{"-W -Mstrict", "-T"}));
  EXPECT_EQ(RunParamHistory->Lines(), (std::vector<std::string>{"日本語 'a b'", "old"}));

  AnswerModal<TQuerySwitchDialog>([&] { ASSERT_TRUE(Run("Debug_RunParam")); },
                                  [](TQuerySwitchDialog& dialog) {
                                    dialog.ComboBox1->setEditText(QStringLiteral("-X"));
                                    dialog.Button2->click();
                                  });
  // "-X" was typed but Button2 closed the dialog, so the value of the first round stands.
  EXPECT_EQ(DebugOption->Switch(), "-W -Mstrict");
}

TEST_F(RunSettingCommands, FileQueriesSetTheTargetAndTheRunFilesWithTheirHistories) {
  // One row for each command that asks for a file name. The value is a function because it is read
  // several times and must be fresh at each reading; the history is a plain pointer to an object
  // that its global owns.
  struct Row {
    const char* command;
    const char* caption;
    const char* label;
    int32_t helpContext;
    std::function<std::string()> value;
    TLineHistory* history;
  } rows[] = {
      {"Debug_Target", "デバッグターゲット設定", "デバッグターゲット", 3006, [] { return DebugOption->Target(); },
       DebugTargetHistory.get()},
      {"Option_InFile", "入力ファイル名設定", "入力ファイル名", 3011, [] { return RunOption->InFileName(); },
       InputFileHistory.get()},
      {"Option_OutFile", "出力ファイル名設定", "出力ファイル名", 3012, [] { return RunOption->OutFileName(); },
       OutputFileHistory.get()},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.command);
    // The name is built from the command, as in "Debug_Target.txt", so a value left by an earlier
    // row cannot satisfy a later one.
    const std::string chosen = EditCommandsFile(std::string(row.command) + ".txt");
    // Taken before the first dialog, as the starting value is whatever the option holds and need
    // not be empty.
    const std::string before = row.value();
    AnswerModal<TQueryFileNameDialog>([&] { ASSERT_TRUE(Run(row.command)); },
                                      [&](TQueryFileNameDialog& dialog) {
                                        EXPECT_EQ(dialog.windowTitle().toStdString(), row.caption);
                                        EXPECT_EQ(dialog.GroupBox1->title().toStdString(), row.label);
                                        EXPECT_EQ(dialog.FileName(), before);
                                        EXPECT_EQ(dialog.HelpContext(), row.helpContext);
                                        dialog.SetFileName(chosen);
                                        // The new name is already in the field when Button2 is
                                        // pressed, so this round shows that editing alone stores
                                        // nothing.
                                        dialog.Button2->click();
                                      });
    EXPECT_EQ(row.value(), before);
    AnswerModal<TQueryFileNameDialog>([&] { ASSERT_TRUE(Run(row.command)); },
                                      [&](TQueryFileNameDialog& dialog) {
                                        dialog.SetFileName(chosen);
                                        dialog.Button1->click();
                                      });
    EXPECT_EQ(row.value(), chosen);
    // front() on an empty vector is undefined, so an empty history has to end the test here.
    ASSERT_FALSE(row.history->Lines().empty());
    EXPECT_EQ(row.history->Lines().front(), chosen);
  }
}

TEST_F(RunSettingCommands, TheOptionCommandsShowTheirDialogs) {
  AnswerModal<TRunOptionDialog>([&] { ASSERT_TRUE(Run("Option_RunOption")); },
                                [](TRunOptionDialog& dialog) {
                                  EXPECT_EQ(dialog.windowTitle().toStdString(), "実行 オプション");
                                  // The second radio button is the choice that must arrive as
                                  // isFile.
                                  dialog.RadioButton2->setChecked(true);
                                  dialog.OKButton->click();
                                });
  EXPECT_EQ(RunOption->InStyle(), TInStyle::isFile);
  AnswerModal<TDebugOptionDialog>([&] { ASSERT_TRUE(Run("Tool_Debug")); },
                                  [](TDebugOptionDialog& dialog) {
                                    EXPECT_EQ(dialog.windowTitle().toStdString(), "デバッガ オプション");
                                    // Only the caption matters here; the dialog is closed through
                                    // Button4 and no stored setting is compared.
                                    dialog.Button4->click();
                                  });
}

TEST_F(RunSettingCommands, RunInformationIsOffWhileNoSessionRuns) { EXPECT_FALSE(Enabled("View_RunInfo")); }

}  // namespace
}  // namespace qm::test
