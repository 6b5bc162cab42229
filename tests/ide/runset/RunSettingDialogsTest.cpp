// The memo dialog shares its size with the next one and hands back its text; the variable-name
// wizard's three-state boxes follow the selection and select their groups.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include <QCheckBox>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>

#include "ide/options/WindowOption.h"
#include "ide/runset/EnvWizardDialog.h"
#include "ide/runset/MemoDialog.h"
#include "tests/ide/commands/EditCommandsModal.h"

namespace qm::test {
namespace {

// Puts the shared global size back after each test, since closing a dialog changes it.
class RunSettingMemoDialog : public testing::Test {
protected:
  void TearDown() override {
    MemoDialogWidth = 300;
    MemoDialogHeight = 220;
  }
};

TEST_F(RunSettingMemoDialog, OpensWithTheSizeTheLastOneClosedWithWhetherConfirmedOrNot) {
  // Differs from the 300 x 220 that TearDown restores, so a dialog ignoring the variables would be
  // noticed.
  MemoDialogWidth = 340;
  MemoDialogHeight = 260;
  TMemoDialog first;
  EXPECT_EQ(first.size(), QSize(340, 260));
  // ShowModal blocks until the dialog closes, so the second function acts on it while it is up.
  // Button2 cancels, and the new size must be kept all the same.
  AnswerModal<TMemoDialog>([&] { EXPECT_EQ(first.ShowModal(), TModalResult::mrCancel); },
                           [](TMemoDialog& dialog) {
                             dialog.resize(410, 290);
                             dialog.Button2->click();
                           });
  EXPECT_EQ(MemoDialogWidth, 410);
  EXPECT_EQ(MemoDialogHeight, 290);
  TMemoDialog second;
  EXPECT_EQ(second.size(), QSize(410, 290));
}

TEST_F(RunSettingMemoDialog, GivesBackTheLinesTypedWithoutWrappingThem) {
  TMemoDialog dialog;
  EXPECT_EQ(dialog.Memo1->lineWrapMode(), QPlainTextEdit::NoWrap);
  dialog.SetText("一行目\n二行目");
  AnswerModal<TMemoDialog>([&] { EXPECT_EQ(dialog.ShowModal(), TModalResult::mrOk); },
                           [](TMemoDialog& shown) {
                             // appendPlainText starts a new paragraph, so the result gains exactly
                             // one line break before the third line.
                             shown.Memo1->appendPlainText(QString::fromUtf8("三行目 a&b=c"));
                             shown.Button1->click();
                           });
  EXPECT_EQ(dialog.Text(), "一行目\n二行目\n三行目 a&b=c");
}

struct EnvWizardFixture : testing::Test {
  TEnvWizardDialog dialog;

  // Changes only the named items and leaves the rest of the selection alone. The assertion for a
  // missing or doubled name ends this helper, not the calling test, which goes on with a failure
  // noted.
  void Select(const std::vector<std::string>& names, bool selected = true) {
    for (const std::string& name : names) {
      const auto items = dialog.ListBox1->findItems(QString::fromStdString(name), Qt::MatchExactly);
      ASSERT_EQ(items.size(), 1) << name;
      items.front()->setSelected(selected);
    }
  }
  int SelectedCount() const { return static_cast<int>(dialog.ListBox1->selectedItems().size()); }
};

using EnvWizardDialogTest = EnvWizardFixture;

// The group the first box stands for: it is checked when all five are selected and gray when only
// some are.
const std::vector<std::string> kSessionNames{"CONTENT_TYPE", "CONTENT_LENGTH", "HTTP_COOKIE", "REQUEST_METHOD",
                                             "QUERY_STRING"};

TEST_F(EnvWizardDialogTest, OffersTheTwentyThreeStandardNamesInOrderWithNothingSelected) {
  ASSERT_EQ(dialog.ListBox1->count(), 23);
  // First, tenth and last item pin down the order without repeating the whole list.
  EXPECT_EQ(dialog.ListBox1->item(0)->text().toStdString(), "AUTH_TYPE");
  EXPECT_EQ(dialog.ListBox1->item(9)->text().toStdString(), "HTTP_X_FORWARDED_FOR");
  EXPECT_EQ(dialog.ListBox1->item(22)->text().toStdString(), "SERVER_SOFTWARE");
  EXPECT_EQ(dialog.windowTitle().toStdString(), "環境変数追加");
  EXPECT_EQ(dialog.HelpContext(), 3019);
  EXPECT_EQ(dialog.CheckBox1->checkState(), Qt::Unchecked);
  EXPECT_EQ(dialog.CheckBox2->checkState(), Qt::Unchecked);
}

TEST_F(EnvWizardDialogTest, SomeOfTheSessionNamesShowTheFirstBoxGrayedAndItsClickSelectsAllFive) {
  // Three of the five session names, and three of all 23, so both boxes turn gray.
  Select({"CONTENT_TYPE", "HTTP_COOKIE", "QUERY_STRING"});
  EXPECT_EQ(dialog.CheckBox1->checkState(), Qt::PartiallyChecked);
  EXPECT_EQ(dialog.CheckBox2->checkState(), Qt::PartiallyChecked);
  // A click on a gray box completes its group: the two missing names join the three, giving 5.
  dialog.CheckBox1->click();
  EXPECT_EQ(dialog.CheckBox1->checkState(), Qt::Checked);
  EXPECT_EQ(SelectedCount(), 5);
  for (const std::string& name : kSessionNames)
    EXPECT_TRUE(dialog.ListBox1->findItems(QString::fromStdString(name), Qt::MatchExactly).front()->isSelected())
        << name;
  // A click on a checked box clears its group. Nothing outside the group was selected, so the
  // count falls to 0.
  dialog.CheckBox1->click();
  EXPECT_EQ(dialog.CheckBox1->checkState(), Qt::Unchecked);
  EXPECT_EQ(SelectedCount(), 0);
}

TEST_F(EnvWizardDialogTest, TheSecondBoxSelectsEveryNameAndTheFirstFollows) {
  Select({"AUTH_TYPE"});
  // One of 23 is selected, so this box is gray and the click selects everything. The first box
  // follows because its five names are among them.
  dialog.CheckBox2->click();
  EXPECT_EQ(SelectedCount(), 23);
  EXPECT_EQ(dialog.CheckBox2->checkState(), Qt::Checked);
  EXPECT_EQ(dialog.CheckBox1->checkState(), Qt::Checked);
  // SERVER_NAME is not a session name, so only the second box turns gray.
  Select({"SERVER_NAME"}, false);
  EXPECT_EQ(dialog.CheckBox2->checkState(), Qt::PartiallyChecked);
  EXPECT_EQ(dialog.CheckBox1->checkState(), Qt::Checked);
  // Leaves four of the five session names, so the first box turns gray as well.
  Select({"REQUEST_METHOD"}, false);
  EXPECT_EQ(dialog.CheckBox1->checkState(), Qt::PartiallyChecked);
  // From gray the click selects all 23 again; the next click, from checked, clears them all.
  dialog.CheckBox2->click();
  EXPECT_EQ(SelectedCount(), 23);
  dialog.CheckBox2->click();
  EXPECT_EQ(SelectedCount(), 0);
  EXPECT_EQ(dialog.CheckBox1->checkState(), Qt::Unchecked);
}

TEST_F(EnvWizardDialogTest, OkGivesTheSelectedNamesInListOrder) {
  // Selected in another order than the list's, so the result below shows that ChosenNames goes by
  // list position and not by order of selection.
  Select({"SERVER_PORT", "AUTH_TYPE", "QUERY_STRING"});
  AnswerModal<TEnvWizardDialog>([&] { EXPECT_EQ(dialog.ShowModal(), TModalResult::mrOk); },
                                [](TEnvWizardDialog& shown) { shown.Button1->click(); });
  EXPECT_EQ(dialog.ChosenNames(), (std::vector<std::string>{"AUTH_TYPE", "QUERY_STRING", "SERVER_PORT"}));
}

}  // namespace
}  // namespace qm::test
