/*
 * Runs the find and replace dialogs through their real forms and checks what the caller gets back.
 * Most tests fill a dialog object, then pass ExecuteWhile a function that works the open form and
 * closes it with a button or a key. The result is true after a search button and false after a
 * cancel, and the dialog's properties are read only after that. The dialog object keeps the state
 * between runs, so some tests run it twice to see the second form start from the first one's
 * choices. The last test builds the forms directly and checks texts and sizes.
 */
#include "ui/CoolFindDialog.h"

#include <algorithm>

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

#include <string>
#include <vector>

#include "tests/ui/FindDialogDriver.h"
#include "ui/CoolFindForm.h"

namespace qm {
namespace {

using test::ExecuteWhile;
using test::Items;
using test::Str;
using enum TFindOption;

// One set of options to show and the set expected back. The two differ where the form has no
// control for a member.
struct OptionCase {
  const char* name;
  TFindOptions given;
  TFindOptions readBack;  // after "search down"; what the form cannot show is gone
};

TEST(CoolFindDialog, OptionsShowOnTheFormAndComeBackAsTheFormLeavesThem) {
  // The second case gets no frDown back although the down button closes the form: frDown is the
  // default direction, while the button pressed is reported by SearchDown alone.
  const OptionCase cases[] = {
      {"down only", {frDown}, {frDown}},
      {"up by default", {}, {}},
      {"every member the form shows",
       {frDown, frHideMatchCase, frHideWholeWord, frMatchCase, frDisableMatchCase, frDisableWholeWord, frWholeWord,
        frShowHelp},
       {frDown, frHideMatchCase, frHideWholeWord, frMatchCase, frDisableMatchCase, frDisableWholeWord, frWholeWord,
        frShowHelp}},
      {"members the form never shows are dropped",
       {frFindNext, frHideUpDown, frDisableUpDown, frReplace, frReplaceAll, frMatchCase},
       {frMatchCase}},
      {"help only", {frShowHelp}, {frShowHelp}},
  };
  for (const OptionCase& c : cases) {
    SCOPED_TRACE(c.name);
    TCoolFindDialog dialog;
    dialog.SetOptions(c.given);
    // Without a text the search button would leave the form open and the run would not end.
    dialog.SetFindText("x");
    const bool ok = ExecuteWhile<TCoolFindForm>(dialog, [&](TCoolFindForm& form) {
      // isHidden() tells whether the box itself was hidden, whatever the state of its parents.
      EXPECT_EQ(form.CheckBox1->isHidden(), c.given.Contains(frHideMatchCase));
      EXPECT_EQ(form.CheckBox1->isEnabled(), !c.given.Contains(frDisableMatchCase));
      EXPECT_EQ(form.CheckBox1->isChecked(), c.given.Contains(frMatchCase));
      EXPECT_EQ(form.CheckBox2->isHidden(), c.given.Contains(frHideWholeWord));
      EXPECT_EQ(form.CheckBox2->isEnabled(), !c.given.Contains(frDisableWholeWord));
      EXPECT_EQ(form.CheckBox2->isChecked(), c.given.Contains(frWholeWord));
      // The default button is the one Enter presses, so frDown shows on the form only through this
      // choice.
      EXPECT_EQ(form.DefaultButton(), c.given.Contains(frDown) ? form.Button2 : form.Button1);
      EXPECT_EQ(form.Button4->isVisible(), c.given.Contains(frShowHelp));
      form.Button2->click();
    });
    ASSERT_TRUE(ok);
    // Comparing the bits covers the whole set, so a member that should have been dropped fails the
    // case too.
    EXPECT_EQ(dialog.Options().Bits(), c.readBack.Bits());
    EXPECT_TRUE(dialog.SearchDown());
  }
}

TEST(CoolFindDialog, TheUserChoicesComeBackAndTheUpButtonLeavesTheDefaultDirection) {
  TCoolFindDialog dialog;
  dialog.SetOptions({frDown});
  dialog.SetFindText("old");
  dialog.SetFindHistory({"old", "older"});
  bool ok = ExecuteWhile<TCoolFindForm>(dialog, [](TCoolFindForm& form) {
    EXPECT_EQ(Str(form.ComboBox1->currentText()), "old");
    EXPECT_EQ(Items(*form.ComboBox1), (QStringList{"old", "older"}));
    EXPECT_TRUE(form.RadioButton1->isChecked());
    form.ComboBox1->setEditText("new");
    form.CheckBox1->setChecked(true);
    form.CheckBox2->setChecked(true);
    // The third radio button stands for the selected area and the second for the whole document;
    // the run further down uses the second.
    form.RadioButton3->setChecked(true);
    form.Button1->click();
  });
  ASSERT_TRUE(ok);
  EXPECT_EQ(dialog.FindText(), "new");
  // frDown is still there though the up button closed the form. The two check boxes add their
  // members to the set.
  EXPECT_EQ(dialog.Options(), (TFindOptions{frDown, frMatchCase, frWholeWord}));
  EXPECT_EQ(dialog.Position(), TFindWhere::fwSelectArea);
  EXPECT_FALSE(dialog.SearchDown()) << "the up button closed it";
  // The history is the owner's to extend.
  EXPECT_EQ(dialog.FindHistory(), (std::vector<std::string>{"old", "older"}));

  // The next run starts where this one ended.
  ok = ExecuteWhile<TCoolFindForm>(dialog, [](TCoolFindForm& form) {
    // The text typed in the first run is shown, although it was never added to the history.
    EXPECT_EQ(Str(form.ComboBox1->currentText()), "new");
    EXPECT_TRUE(form.RadioButton3->isChecked());
    form.RadioButton2->setChecked(true);
    form.Button2->click();
  });
  ASSERT_TRUE(ok);
  EXPECT_EQ(dialog.Position(), TFindWhere::fwDocument);
  EXPECT_TRUE(dialog.SearchDown());
}

TEST(CoolFindDialog, TextsOutsideAnyLegacyCodePageReachTheOwnerWhole) {
  // No single legacy code page holds this mix. The first character, like the camel below, also
  // lies outside the Basic Multilingual Plane: four bytes in UTF-8 and two units in a QString, so
  // a conversion unit by unit would break it.
  const std::string text = "𠮷野家の鰻 한국어 — café";
  TCoolReplaceDialog dialog;
  dialog.SetFindText(text);
  dialog.SetReplaceText("©2024 ①");
  dialog.SetFindHistory({text, "ASCII"});
  dialog.SetReplaceHistory({"①②③"});
  const bool ok = ExecuteWhile<TCoolReplaceForm>(dialog, [&](TCoolReplaceForm& form) {
    EXPECT_EQ(Str(form.ComboBox1->currentText()), text);
    EXPECT_EQ(Str(form.ComboBox2->currentText()), "©2024 ①");
    EXPECT_EQ(Items(*form.ComboBox2), QStringList{QString::fromUtf8("①②③")});
    form.ComboBox2->setEditText(QString::fromUtf8("🐪 ラクダ"));
    form.Button2->click();
  });
  ASSERT_TRUE(ok);
  // The find text was not edited, but it still went from UTF-8 to the field and back.
  EXPECT_EQ(dialog.FindText(), text);
  EXPECT_EQ(dialog.ReplaceText(), "🐪 ラクダ");
}

TEST(CoolFindDialog, AnEmptyTextKeepsTheFormOpenWithTheFocusInTheField) {
  TCoolFindDialog dialog;
  const bool ok = ExecuteWhile<TCoolFindForm>(dialog, [](TCoolFindForm& form) {
    for (QPushButton* search : {form.Button1, form.Button2}) {
      // The focus is first put on the cancel button, so the check below passes only if the refused
      // search moved it to the field.
      form.Button3->setFocus();
      search->click();
      EXPECT_EQ(form.ModalResult(), TModalResult::mrNone);
      EXPECT_TRUE(form.isVisible());
      // An editable combo box may pass the focus to its inner line edit, so both the box and its
      // descendants count.
      EXPECT_TRUE(form.ComboBox1->isAncestorOf(form.focusWidget()) || form.focusWidget() == form.ComboBox1);
    }
    // With a text in the field the same button now closes the form, so the earlier refusals left
    // it usable.
    form.ComboBox1->setEditText("found");
    form.Button2->click();
  });
  ASSERT_TRUE(ok);
  EXPECT_EQ(dialog.FindText(), "found");
}

TEST(CoolFindDialog, CancellingKeepsEverythingAsItWas) {
  TCoolReplaceDialog dialog;
  // Each value differs from what the function below puts on the form, so a choice that leaked
  // through a cancel would show.
  dialog.SetOptions({frMatchCase});
  dialog.SetPosition(TFindWhere::fwDocument);
  dialog.SetFindText("a");
  dialog.SetReplaceText("b");
  dialog.SetQueryReplacing(true);
  dialog.SetFindHistory({"a"});
  dialog.SetReplaceHistory({"b"});
  // The cancel button, Escape and the window's close button all cancel.
  const std::vector<std::function<void(TCoolReplaceForm&)>> cancels = {
      [](TCoolReplaceForm& form) { form.Button3->click(); },
      [](TCoolReplaceForm& form) { QTest::keyClick(&form, Qt::Key_Escape); },
      [](TCoolReplaceForm& form) { form.close(); },
  };
  // The same dialog serves all three ways of cancelling, so each run also starts from what the one
  // before left.
  for (const auto& cancel : cancels) {
    const bool ok = ExecuteWhile<TCoolReplaceForm>(dialog, [&](TCoolReplaceForm& form) {
      form.ComboBox1->setEditText("changed");
      form.ComboBox2->setEditText("changed");
      form.CheckBox1->setChecked(false);
      form.CheckBox3->setChecked(true);
      form.CheckBox4->setChecked(false);
      form.RadioButton3->setChecked(true);
      // The cancel comes last, when all the controls already hold changed values.
      cancel(form);
    });
    EXPECT_FALSE(ok);
    EXPECT_EQ(dialog.Options(), TFindOptions{frMatchCase});
    EXPECT_EQ(dialog.Position(), TFindWhere::fwDocument);
    EXPECT_EQ(dialog.FindText(), "a");
    EXPECT_EQ(dialog.ReplaceText(), "b");
    EXPECT_TRUE(dialog.QueryReplacing());
    EXPECT_EQ(dialog.FindHistory(), std::vector<std::string>{"a"});
    EXPECT_EQ(dialog.ReplaceHistory(), std::vector<std::string>{"b"});
  }
}

TEST(CoolFindDialog, EnterPressesTheSearchButtonOfTheDefaultDirection) {
  for (const bool down : {true, false}) {
    TCoolFindDialog dialog;
    dialog.SetOptions(down ? TFindOptions{frDown} : TFindOptions{});
    dialog.SetFindText("x");
    const bool ok = ExecuteWhile<TCoolFindForm>(dialog, [](TCoolFindForm& form) {
      // The key goes to the text field and not to a button, as it does for a user who has just
      // typed.
      QTest::keyClick(form.ComboBox1, Qt::Key_Return);
    });
    ASSERT_TRUE(ok);
    EXPECT_EQ(dialog.SearchDown(), down);
    EXPECT_EQ(dialog.Options().Contains(frDown), down);
  }
}

TEST(CoolFindDialog, ATypedTextIsSoughtAsTypedWhenTheHistoryHoldsALongerOne) {
  TCoolFindDialog dialog;
  // Both entries begin with the typed text if case is ignored. The completer that Qt gives an
  // editable combo box ignores case and completes in place, which would turn "print" into
  // "Printf".
  dialog.SetFindHistory({"Printf", "print_all"});
  const bool ok = ExecuteWhile<TCoolFindForm>(dialog, [](TCoolFindForm& form) {
    form.ComboBox1->setFocus();
    // The text is sent key by key, because setEditText would bypass the completion under test.
    QTest::keyClicks(form.ComboBox1, "print");
    QTest::keyClick(form.ComboBox1, Qt::Key_Return);
  });
  ASSERT_TRUE(ok);
  EXPECT_EQ(dialog.FindText(), "print");
}

TEST(CoolFindDialog, TheReplaceFormReadsItsOwnOptionsAndTheFindFormNeverReplacesAll) {
  TCoolReplaceDialog replace;
  replace.SetFindText("x");
  replace.SetOptions({frDown, frReplaceAll});
  bool ok = ExecuteWhile<TCoolReplaceForm>(replace, [](TCoolReplaceForm& form) {
    // The third box shows frReplaceAll, a member of the options. The fourth shows QueryReplacing,
    // a property of its own, so ticking it leaves the options as they were.
    EXPECT_TRUE(form.CheckBox3->isChecked());
    EXPECT_FALSE(form.CheckBox4->isChecked());
    form.CheckBox4->setChecked(true);
    form.Button2->click();
  });
  ASSERT_TRUE(ok);
  EXPECT_EQ(replace.Options(), (TFindOptions{frDown, frReplaceAll}));
  EXPECT_TRUE(replace.QueryReplacing());

  ok = ExecuteWhile<TCoolReplaceForm>(replace, [](TCoolReplaceForm& form) {
    // The tick set in the first run is back, which shows that the dialog kept it.
    EXPECT_TRUE(form.CheckBox4->isChecked());
    form.CheckBox3->setChecked(false);
    form.Button2->click();
  });
  ASSERT_TRUE(ok);
  EXPECT_EQ(replace.Options(), TFindOptions{frDown});

  // The find form has no box for frReplaceAll, so the member is lost on reading back even though
  // the caller set it.
  TCoolFindDialog find;
  find.SetFindText("x");
  find.SetOptions({frDown, frReplaceAll});
  ok = ExecuteWhile<TCoolFindForm>(find, [](TCoolFindForm& form) { form.Button2->click(); });
  ASSERT_TRUE(ok);
  EXPECT_FALSE(find.Options().Contains(frReplaceAll));
}

// At least the form's own size; taller where the fonts need it, never clipping a row.
void ExpectFormSize(const QWidget& form, QSize size) {
  // Fonts differ between systems, so the expected size is the larger of the design size and the
  // layout's hint. If the hint asks for 210 where the design says 198, the form must be 210 high.
  EXPECT_EQ(form.width(), std::max(size.width(), form.sizeHint().width()));
  EXPECT_EQ(form.height(), std::max(size.height(), form.sizeHint().height()));
  // Equal limits mean that the user cannot resize the form.
  EXPECT_EQ(form.minimumSize(), form.maximumSize());
}

TEST(CoolFindDialog, TheFormsCarryTheirCaptionsAndSizes) {
  TCoolFindForm find;
  EXPECT_EQ(Str(find.Caption()), "検索");
  ExpectFormSize(find, QSize(320, 198));
  EXPECT_EQ(Str(find.Label1->text()), "検索文字列:");
  EXPECT_EQ(Str(find.GroupBox1->title()), "オプション");
  // text() returns the & along with the letter it marks as the access key. The letters on a form
  // must differ: M, W, C, D, S, U, N and H here, with R and Q added on the replace form.
  EXPECT_EQ(Str(find.CheckBox1->text()), "大/小文字の区別(&M)");
  EXPECT_EQ(Str(find.CheckBox2->text()), "ワード検索(&W)");
  EXPECT_EQ(Str(find.GroupBox2->title()), "検索範囲");
  EXPECT_EQ(Str(find.RadioButton1->text()), "カーソルの位置から(&C)");
  EXPECT_EQ(Str(find.RadioButton2->text()), "ファイル全体(&D)");
  EXPECT_EQ(Str(find.RadioButton3->text()), "選択領域のみ(&S)");
  EXPECT_EQ(Str(find.Button1->text()), "上候補検索(&U)");
  EXPECT_EQ(Str(find.Button2->text()), "下候補検索(&N)");
  EXPECT_EQ(Str(find.Button3->text()), "キャンセル");
  EXPECT_EQ(Str(find.Button4->text()), "ヘルプ(&H)");

  TCoolReplaceForm replace;
  EXPECT_EQ(Str(replace.Caption()), "置換");
  // The extra height makes room for the second text field and the two further boxes; the width is
  // the same.
  ExpectFormSize(replace, QSize(320, 274));
  EXPECT_EQ(Str(replace.Label2->text()), "置換文字列:");
  EXPECT_EQ(Str(replace.CheckBox3->text()), "すべて置換(&R)");
  EXPECT_EQ(Str(replace.CheckBox4->text()), "置換動作の確認(&Q)");
  EXPECT_EQ(Str(replace.GroupBox2->title()), "検索範囲");
}

}  // namespace
}  // namespace qm
