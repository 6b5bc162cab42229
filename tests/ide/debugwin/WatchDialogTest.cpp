/*
 * Checks that a watch's values survive the trip into the dialog's controls and back, and that the
 * expression history is fed by OK alone. SetValues fills the controls, GetValues reads them, and
 * Click on a button sets the modal result without the dialog being shown. The history is a global
 * shared with the dialog, so the fixture creates it before a test and frees it afterwards.
 */
#include "ide/debugwin/WatchDialog.h"

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QPushButton>
#include <QRadioButton>

#include "ide/GlobalHistory.h"

namespace qm {
namespace {

class WatchDialogTest : public testing::Test {
protected:
  void SetUp() override { CreateHistories(); }
  void TearDown() override { FreeHistories(); }
};

QString CheckedStyle(const TWatchDialog& dialog) {
  for (QRadioButton* button : dialog.RadioButtons)
    if (button->isChecked()) return button->text();
  return {};
}

TEST_F(WatchDialogTest, ValuesShowInTheirControlsAndReadBackUnchanged) {
  struct TCase {
    TWatchDialogValues values;
    const char* style;
    const char* code;
    const char* resultCode;
  };
  // The first code in a row is the result's and shows in ComboBox4, the second is the expression's
  // and shows in ComboBox3. An unknown code has a different text in each box.
  const TCase cases[] = {
      {{u"@list", TCharCode::ccUnknown, TCharCode::ccUnknown, true, TWatchStyle::Array}, "配列", "実行中の位置", "自動判別"},
      {{u"$h{'日本'}", TCharCode::ccEUCJP, TCharCode::ccSJIS, false, TWatchStyle::Hash}, "ハッシュ", "SJIS", "EUC"},
      {{u"$n", TCharCode::ccJIS, TCharCode::ccUTF8n, true, TWatchStyle::Hex}, "16進整数", "UTF8", "JIS"},
      {{u"$b", TCharCode::ccUTF8n, TCharCode::ccEUCJP, false, TWatchStyle::Binary}, "バイナリ", "EUC", "UTF8"},
  };
  for (const TCase& c : cases) {
    TWatchDialog dialog;
    dialog.SetValues(c.values);
    SCOPED_TRACE(c.style);
    EXPECT_EQ(CheckedStyle(dialog), QString::fromUtf8(c.style));
    EXPECT_EQ(dialog.ComboBox3->currentText(), QString::fromUtf8(c.code));
    EXPECT_EQ(dialog.ComboBox4->currentText(), QString::fromUtf8(c.resultCode));
    EXPECT_EQ(dialog.CheckBox1->isChecked(), c.values.Enabled);
    const TWatchDialogValues read = dialog.GetValues();
    EXPECT_EQ(read.Expression, c.values.Expression);
    EXPECT_EQ(read.Style, c.values.Style);
    EXPECT_EQ(read.Enabled, c.values.Enabled);
    EXPECT_EQ(read.CharCode, c.values.CharCode);
    EXPECT_EQ(read.ResultCharCode, c.values.ResultCharCode);
  }
}

TEST_F(WatchDialogTest, ANewDialogIsEnabledDefaultAndNoCheckedStyleReadsAsTheLast) {
  TWatchDialog dialog;
  EXPECT_TRUE(dialog.CheckBox1->isChecked());
  EXPECT_EQ(dialog.GetValues().Style, TWatchStyle::Default);
  for (QRadioButton* button : dialog.RadioButtons) {
    // An exclusive group does not let its checked button be unchecked, so that rule is switched
    // off first.
    button->setAutoExclusive(false);
    button->setChecked(false);
  }
  // With nothing checked the reading falls through to the last style, not to Default.
  EXPECT_EQ(dialog.GetValues().Style, TWatchStyle::Binary);
  EXPECT_EQ(dialog.HelpContext(), 3008);
}

TEST_F(WatchDialogTest, TheExpressionListOffersTheHistoryAndOKPutsTheExpressionOnTop) {
  WatchHistory->Add("$old");
  WatchHistory->Add("@日本");
  TWatchDialog dialog;
  ASSERT_EQ(dialog.ComboBox1->count(), 2);
  EXPECT_EQ(dialog.ComboBox1->itemText(0), QString::fromUtf8("@日本"));
  EXPECT_EQ(dialog.ComboBox1->currentText(), QString());

  dialog.SetValues({u"$old"});
  // $old is already in the history, so OK moves it to the top instead of adding a second entry:
  // still two lines.
  dialog.Button1->click();
  EXPECT_EQ(dialog.ModalResult(), TModalResult::mrOk);
  EXPECT_EQ(WatchHistory->Lines(), (std::vector<std::string>{"$old", "@日本"}));

  TWatchDialog cancelled;
  cancelled.SetValues({u"$never"});
  cancelled.Button2->click();
  EXPECT_EQ(cancelled.ModalResult(), TModalResult::mrCancel);
  EXPECT_EQ(WatchHistory->Lines().size(), 2u) << "cancel keeps the history";
}

}  // namespace
}  // namespace qm
