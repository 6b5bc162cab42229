// The environment dialog: it shows the environment options and writes them back only on OK.
#include <gtest/gtest.h>

#include <vector>

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

#include "ide/GlobalObjects.h"
#include "ide/optdlg/EnvDialog.h"
#include "ide/optdlg/OptColorPane.h"
#include "tests/ide/dialogs/RunDialogsSupport.h"
#include "ui/SysHintWindow.h"

namespace qm::test {
namespace {

// The fixture's member works on the global EnvironmentOption, which the tests read and write
// directly. A dialog is built only after the options it should show have been set.
class EnvDialogTest : public ::testing::Test {
protected:
  TRunDialogsSwapped<TEnvironmentOption> environment_{EnvironmentOption};
};

TEST_F(EnvDialogTest, EveryCheckBoxShowsAndWritesItsOption) {
  using O = TEnvironmentOption;
  // Each row ties an option to its check box through pointers to members, so one loop body serves
  // all fourteen pairs. CheckBox8 is not among them, because its option is reached through
  // AnimateHint() and SetAnimateHint() and has its own test below.
  struct Row {
    bool O::*option;
    QCheckBox* TEnvDialog::*box;
  } rows[] = {
      {&O::RestoreDesktop, &TEnvDialog::CheckBox1},     {&O::Backup, &TEnvDialog::CheckBox2},
      {&O::MaxSizeWindow, &TEnvDialog::CheckBox3},      {&O::RestoreWindow, &TEnvDialog::CheckBox4},
      {&O::NewWindow, &TEnvDialog::CheckBox6},          {&O::HideTab, &TEnvDialog::CheckBox7},
      {&O::AutoCurFileTarget, &TEnvDialog::CheckBox9},  {&O::ShortFilePath, &TEnvDialog::CheckBox10},
      {&O::NewOutputWindow, &TEnvDialog::CheckBox11},   {&O::SplitOutputWindow, &TEnvDialog::CheckBox12},
      {&O::UseTexture, &TEnvDialog::CheckBox5},         {&O::ShowVariable, &TEnvDialog::CheckBox13},
      {&O::ShowSetVariable, &TEnvDialog::CheckBox14},   {&O::ShowSub, &TEnvDialog::CheckBox15},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(&row - rows);
    // Both start values run, so a box that is stuck in one state fails in one of the passes. With
    // true, the box must show checked, is then cleared, and OK must leave the option false.
    for (const bool value : {true, false}) {
      (*EnvironmentOption).*row.option = value;
      // The dialog must be built after the option is set, since nothing else is called to load the
      // box before it is read.
      TEnvDialog dialog;
      EXPECT_EQ((dialog.*row.box)->isChecked(), value);
      (dialog.*row.box)->setChecked(!value);
      dialog.Button1->click();
      EXPECT_EQ(dialog.ModalResult(), TModalResult::mrOk);
      EXPECT_EQ((*EnvironmentOption).*row.option, !value);
    }
  }
}

TEST_F(EnvDialogTest, CancelLeavesTheOptionsAlsoAfterTheFontAndColourDialogs) {
  EnvironmentOption->UseDefFont = true;
  EnvironmentOption->FontName = "Sans";
  EnvironmentOption->FontSize = 9;
  EnvironmentOption->FontCharset = 128;
  EnvironmentOption->WinForeColor = 0x000000;
  TEnvDialog dialog;
  // The callback edits the font in place and returns true, so ChooseFont takes Serif at 20 points
  // with no user present, and the edit field shows both as "Serif,20".
  dialog.FontChooser = [](QFont& font) {
    font.setFamily("Serif");
    font.setPointSize(20);
    return true;
  };
  dialog.RadioButton5->setChecked(true);
  dialog.ChooseFont();
  EXPECT_EQ(dialog.Edit1->text().toStdString(), "Serif,20");
  dialog.ColorPane1->ChangeColor(0x00FF00);
  dialog.Button2->click();
  EXPECT_EQ(dialog.ModalResult(), TModalResult::mrCancel);
  EXPECT_TRUE(EnvironmentOption->UseDefFont);
  EXPECT_EQ(EnvironmentOption->FontName, "Sans");
  EXPECT_EQ(EnvironmentOption->FontSize, 9);
  EXPECT_EQ(EnvironmentOption->WinForeColor, 0x000000u);

  // Writing directly after the cancel shows that the dialog still held the edits. The unchanged
  // options above are therefore due to Cancel and not to edits that got lost.
  dialog.WriteOptions();
  EXPECT_FALSE(EnvironmentOption->UseDefFont);
  EXPECT_EQ(EnvironmentOption->FontName, "Serif");
  EXPECT_EQ(EnvironmentOption->FontSize, 20);
  // Nothing chooses a character set here: the stored one stays.
  EXPECT_EQ(EnvironmentOption->FontCharset, 128);
  EXPECT_EQ(EnvironmentOption->WinForeColor, 0x00FF00u);
}

TEST_F(EnvDialogTest, AnUnknownDefaultCodeShowsSjisAndIsSavedAsSjisForTheProjectToo) {
  struct Row {
    TCharCode stored;
    // The position in the combo box is listed by hand, so the test does not rely on the order of
    // the enum.
    int index;
    TCharCode saved;
  } rows[] = {
      {TCharCode::ccUnknown, 0, TCharCode::ccSJIS},
      {TCharCode::ccEUCJP, 2, TCharCode::ccEUCJP},
      {TCharCode::ccUTF8n, 6, TCharCode::ccUTF8n},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(static_cast<int>(row.stored));
    EnvironmentOption->DefaultCharCode = row.stored;
    TEnvDialog dialog;
    EXPECT_EQ(dialog.ComboBox1->currentIndex(), row.index);
    std::vector<TCharCode> handed;
    // The handler is set before the click, as OK is what calls it. Comparing with a vector of one
    // element also proves that it runs exactly once for each OK.
    dialog.OnDefaultCharCode = [&handed](TCharCode code) { handed.push_back(code); };
    dialog.Button1->click();
    EXPECT_EQ(EnvironmentOption->DefaultCharCode, row.saved);
    EXPECT_EQ(handed, std::vector<TCharCode>{row.saved});
  }
  // The last row left ccUTF8n stored, so the text is read by index and not from the current entry.
  EXPECT_EQ(TEnvDialog().ComboBox1->itemText(0).toStdString(), "SJIS");
}

TEST_F(EnvDialogTest, TurningTheHintAnimationOffSwitchesTheHintWindowsAtOnce) {
  // The animation flag lives outside the test, so its value is kept here and put back at the end.
  const bool kept = HintAnimation();
  SetHintAnimation(true);
  // With this switch installed, a change of the option reaches the hint windows, which is why
  // HintAnimation() can be checked right after OK.
  SetHintAnimationSwitch(SetHintAnimation);
  EnvironmentOption->SetAnimateHint(true);
  TEnvDialog dialog;
  EXPECT_TRUE(dialog.CheckBox8->isChecked());
  dialog.CheckBox8->setChecked(false);
  dialog.Button1->click();
  EXPECT_FALSE(EnvironmentOption->AnimateHint());
  EXPECT_FALSE(HintAnimation());
  SetHintAnimationSwitch(nullptr);
  SetHintAnimation(kept);
}

}  // namespace
}  // namespace qm::test
