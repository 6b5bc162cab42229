// The run option dialog shows the global run option and writes it back at once on OK.
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

#include "ide/GlobalObjects.h"
#include "ide/dialogs/RunOptionDialog.h"
#include "tests/ide/dialogs/RunDialogsSupport.h"

namespace qm::test {
namespace {

// Every setting of the dialog, as the option holds it.
struct TRunOptionValues {
  // The order of the fields matters: Of, Shown and the two constants fill them by position. Two of
  // these bools swapped there would still compile.
  bool console, cacheOutput, initEnv, clearPerlEnv, encoded, updateCookie, useCookie;
  TInStyle inStyle;
  TOutStyle outStyle;
  TCGIMethodType method;
  std::string combinater, separater;
  TCharCode debugCode, inCode, outCode;

  // The setters may notify listeners, so a test that counts notifications sets its counter back to
  // 0 after calling this.
  void WriteTo(TRunOption& o) const {
    o.SetConsole(console);
    o.SetCacheOutput(cacheOutput);
    o.SetInitEnv(initEnv);
    o.SetClearPerlEnv(clearPerlEnv);
    o.SetEncoded(encoded);
    o.SetUpdateCookie(updateCookie);
    o.SetUseCookie(useCookie);
    o.SetInStyle(inStyle);
    o.SetOutStyle(outStyle);
    o.SetMethodType(method);
    o.SetCombinater(combinater);
    o.SetSeparater(separater);
    o.SetDebugCharCode(debugCode);
    o.SetInCharCode(inCode);
    o.SetOutCharCode(outCode);
  }
  static TRunOptionValues Of(const TRunOption& o) {
    return {o.Console(),    o.CacheOutput(), o.InitEnv(),    o.ClearPerlEnv(),  o.Encoded(),
            o.UpdateCookie(), o.UseCookie(), o.InStyle(),    o.OutStyle(),      o.MethodType(),
            o.Combinater(), o.Separater(),   o.DebugCharCode(), o.InCharCode(), o.OutCharCode()};
  }
  // What the dialog's controls show.
  static TRunOptionValues Shown(const TRunOptionDialog& d) {
    // The third value is what remains when neither a nor b is checked, so the result is the same
    // whether the third button is checked or none is.
    auto pick = [](const QRadioButton* a, const QRadioButton* b, auto va, auto vb, auto vc) {
      return a->isChecked() ? va : b->isChecked() ? vb : vc;
    };
    // The lists begin with the code of value 1, so the index is one less than the code; Enter
    // subtracts the same 1. Index 2, for example, is ccEUCJP.
    auto code = [](const QComboBox* box) { return static_cast<TCharCode>(box->currentIndex() + 1); };
    // CheckBox1 shows the opposite of the console setting: it is checked when console is false.
    return {!d.CheckBox1->isChecked(),
            d.CheckBox10->isChecked(),
            d.CheckBox6->isChecked(),
            d.CheckBox7->isChecked(),
            d.CheckBox5->isChecked(),
            d.CheckBox9->isChecked(),
            d.CheckBox8->isChecked(),
            pick(d.RadioButton1, d.RadioButton2, TInStyle::isText, TInStyle::isFile, TInStyle::isCGI),
            pick(d.RadioButton4, d.RadioButton5, TOutStyle::osText, TOutStyle::osFile, TOutStyle::osBrowser),
            pick(d.RadioButton7, d.RadioButton8, TCGIMethodType::mtGet, TCGIMethodType::mtPost,
                 TCGIMethodType::mtHead),
            d.Edit1->text().toStdString(),
            d.Edit2->text().toStdString(),
            code(d.ComboBox1),
            code(d.ComboBox2),
            code(d.ComboBox3)};
  }
  // Sets the dialog's controls to these values.
  void Enter(TRunOptionDialog& d) const {
    // CheckBox1 takes the negated value, as in Shown. For the radio groups further down only the
    // wanted button is switched on; the group's exclusiveness clears the others.
    d.CheckBox1->setChecked(!console);
    d.CheckBox10->setChecked(cacheOutput);
    d.CheckBox6->setChecked(initEnv);
    d.CheckBox7->setChecked(clearPerlEnv);
    d.CheckBox5->setChecked(encoded);
    d.CheckBox9->setChecked(updateCookie);
    d.CheckBox8->setChecked(useCookie);
    (inStyle == TInStyle::isText ? d.RadioButton1 : inStyle == TInStyle::isFile ? d.RadioButton2 : d.RadioButton3)
        ->setChecked(true);
    (outStyle == TOutStyle::osText ? d.RadioButton4 : outStyle == TOutStyle::osFile ? d.RadioButton5 : d.RadioButton6)
        ->setChecked(true);
    (method == TCGIMethodType::mtGet ? d.RadioButton7 : method == TCGIMethodType::mtPost ? d.RadioButton8
                                                                                        : d.RadioButton9)
        ->setChecked(true);
    d.Edit1->setText(QString::fromStdString(combinater));
    d.Edit2->setText(QString::fromStdString(separater));
    d.ComboBox1->setCurrentIndex(static_cast<int>(debugCode) - 1);
    d.ComboBox2->setCurrentIndex(static_cast<int>(inCode) - 1);
    d.ComboBox3->setCurrentIndex(static_cast<int>(outCode) - 1);
  }
  // The comparison covers every field, so a new one joins it by itself, but it must also be added
  // to WriteTo, Of, Shown and Enter.
  bool operator==(const TRunOptionValues&) const = default;
};

// Two sets that differ in every setting, each radio group on a different button, every
// character code off the default.
const TRunOptionValues kConsoleFileCGI{true,  true,  true,         false,          false,
                                       false, true,  TInStyle::isFile, TOutStyle::osBrowser, TCGIMethodType::mtHead,
                                       ":",   ";",   TCharCode::ccEUCJP, TCharCode::ccUTF16be, TCharCode::ccUTF8n};
const TRunOptionValues kRedirectedTextPost{false, false, false,           true,              true,
                                           true,  false, TInStyle::isCGI, TOutStyle::osFile, TCGIMethodType::mtPost,
                                           "=",   "&amp;", TCharCode::ccJIS, TCharCode::ccUTF8, TCharCode::ccUTF16le};

class RunOptionDialogTest : public ::testing::Test {
protected:
  RunOptionDialogTest() {
    // The option member is already built when this body runs, so the listener is added to the
    // fresh RunOption and not to the one put aside. The fresh object is destroyed together with
    // the fixture.
    RunOption->AddNotifyEvent(TNotifyEvent::Of<&RunOptionDialogTest::Heard>(this));
  }
  void Heard(TObject* /*sender*/) { ++notified; }

  TRunDialogsSwapped<TRunOption> option{RunOption};
  int notified = 0;
};

TEST_F(RunOptionDialogTest, ShowsEveryRunSettingAndOKWritesEveryOneWithOneNotification) {
  // Going from one set to the other and back changes each setting in both directions, so a control
  // that can only be switched on, or only off, would be noticed.
  for (const auto& [from, to] : {std::pair{kConsoleFileCGI, kRedirectedTextPost},
                                 std::pair{kRedirectedTextPost, kConsoleFileCGI}}) {
    from.WriteTo(*RunOption);
    TRunOptionDialog dialog;
    EXPECT_TRUE(TRunOptionValues::Shown(dialog) == from);
    // Shown and Enter both negate this box, so its meaning is also checked here directly.
    EXPECT_EQ(dialog.CheckBox1->isChecked(), !from.console);
    to.Enter(dialog);
    // WriteTo may have raised the counter; from here on only the click counts. OK changes all
    // fifteen settings yet must notify just once.
    notified = 0;
    dialog.OKButton->click();
    EXPECT_EQ(dialog.ModalResult(), TModalResult::mrOk);
    EXPECT_TRUE(TRunOptionValues::Of(*RunOption) == to);
    EXPECT_EQ(notified, 1);
  }
}

TEST_F(RunOptionDialogTest, OKWithoutChangesAndCancelNotifyNobody) {
  for (const TRunOptionValues& values : {kConsoleFileCGI, kRedirectedTextPost}) {
    values.WriteTo(*RunOption);
    notified = 0;
    {
      TRunOptionDialog dialog;
      dialog.OKButton->click();
    }
    {
      TRunOptionDialog dialog;
      // The console flag differs between the two sets, so comparing it picks the set that is not
      // in the option. Every setting is thus changed in the dialog before Cancel drops it.
      kConsoleFileCGI.console == values.console ? kRedirectedTextPost.Enter(dialog) : kConsoleFileCGI.Enter(dialog);
      dialog.CancelButton->click();
      EXPECT_EQ(dialog.ModalResult(), TModalResult::mrCancel);
    }
    EXPECT_EQ(notified, 0);
    EXPECT_TRUE(TRunOptionValues::Of(*RunOption) == values);
  }
}

TEST_F(RunOptionDialogTest, ACodeTheListCannotShowStaysUntilItsEntryIsChosen) {
  // The lists have no entry for ccUnknown. An untouched OK must not replace it with whatever the
  // box happens to show, nor count as a change.
  RunOption->SetDebugCharCode(TCharCode::ccUnknown);
  notified = 0;
  {
    TRunOptionDialog dialog;
    dialog.OKButton->click();
  }
  EXPECT_EQ(RunOption->DebugCharCode(), TCharCode::ccUnknown);
  EXPECT_EQ(notified, 0);
  TRunOptionDialog dialog;
  // Once an entry is picked, its code is written: index 2 gives ccEUCJP.
  dialog.ComboBox1->setCurrentIndex(2);
  dialog.OKButton->click();
  EXPECT_EQ(RunOption->DebugCharCode(), TCharCode::ccEUCJP);
}

TEST_F(RunOptionDialogTest, WithNoButtonOfAGroupCheckedTheThirdValueIsTaken) {
  // This set starts with osFile and mtPost, so output and method have to move to their third
  // values, while the input is isCGI already and must stay so.
  kRedirectedTextPost.WriteTo(*RunOption);
  TRunOptionDialog dialog;
  for (QRadioButton* button : {dialog.RadioButton1, dialog.RadioButton2, dialog.RadioButton3, dialog.RadioButton4,
                               dialog.RadioButton5, dialog.RadioButton6, dialog.RadioButton7, dialog.RadioButton8,
                               dialog.RadioButton9}) {
    // Exclusiveness has to go first, since Qt does not let the checked button of an exclusive
    // group be unchecked.
    button->setAutoExclusive(false);
    button->setChecked(false);
  }
  dialog.OKButton->click();
  EXPECT_EQ(RunOption->InStyle(), TInStyle::isCGI);
  EXPECT_EQ(RunOption->OutStyle(), TOutStyle::osBrowser);
  EXPECT_EQ(RunOption->MethodType(), TCGIMethodType::mtHead);
}

TEST_F(RunOptionDialogTest, TheDefaultBoxKeepsTheSettingsAsTheDefaultRunSetting) {
  kConsoleFileCGI.WriteTo(*RunOption);
  {
    TRunOptionDialog dialog;
    kRedirectedTextPost.Enter(dialog);
    dialog.OKButton->click();
  }
  // Without the box, nothing is kept as the default.
  LoadDefaultRunSetting();
  // OK has just put kRedirectedTextPost into the option, so the load must have replaced it with
  // something else.
  EXPECT_FALSE(TRunOptionValues::Of(*RunOption) == kRedirectedTextPost);
  {
    TRunOptionDialog dialog;
    kRedirectedTextPost.Enter(dialog);
    // This box is not part of TRunOptionValues, so Enter leaves it alone and it has to be checked
    // separately.
    dialog.CheckBox2->setChecked(true);
    dialog.OKButton->click();
  }
  // The option is moved to the other set first, so the match after the load can only come from the
  // kept default.
  kConsoleFileCGI.WriteTo(*RunOption);
  LoadDefaultRunSetting();
  EXPECT_TRUE(TRunOptionValues::Of(*RunOption) == kRedirectedTextPost);
}

}  // namespace
}  // namespace qm::test
