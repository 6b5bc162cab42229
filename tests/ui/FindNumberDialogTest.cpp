/*
 * Drives the number dialog through its real form: the tests set range, number and history on the
 * component, and a callback run by ExecuteWhile types into the form and presses its buttons or
 * keys. The component's number changes only when the form accepts the text; a cancel leaves the
 * old one.
 */
#include "ui/FindNumberDialog.h"

#include <gtest/gtest.h>

#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QTest>

#include <cstdint>
#include <optional>
#include <string>

#include "tests/ui/FindDialogDriver.h"
#include "ui/FindNumberForm.h"

namespace qm {
namespace {

using test::ExecuteWhile;
using test::Items;
using test::Str;

TEST(FindNumberDialog, ANumberIsAcceptedOnlyWithinTheRangeAndAnythingElseKeepsTheFormOpen) {
  struct Case {
    const char* text;
    std::optional<int32_t> accepted;
  };
  // Surrounding spaces and a plus sign are accepted. Refused are the neighbours of the range, 0
  // and 121, other notations, full-width digits and a number too large for 32 bits.
  const Case cases[] = {
      {"1", 1},          {"120", 120},      {" 57 ", 57},  {"+8", 8},     {"0", std::nullopt},
      {"121", std::nullopt}, {"-3", std::nullopt}, {"", std::nullopt}, {"12a", std::nullopt},
      {"1.5", std::nullopt}, {"0x10", std::nullopt}, {"99999999999", std::nullopt}, {"-", std::nullopt},
      {"１２", std::nullopt},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    TFindNumberDialog dialog;
    dialog.SetMin(1);
    dialog.SetMax(120);
    // Outside the range, so a number left unchanged cannot be mistaken for an accepted one.
    dialog.SetNumber(-1);
    const bool ok = ExecuteWhile<TFindNumberForm>(dialog, [&](TFindNumberForm& form) {
      EXPECT_EQ(Str(form.Label3->text()), "(1)-(120)");
      form.ComboBox1->setEditText(QString::fromUtf8(c.text));
      // Takes the focus away from the input, so the check further down can show that a refusal
      // puts it back there.
      form.Button2->setFocus();
      QTest::keyClick(&form, Qt::Key_Return);  // the jump button is the default
      if (c.accepted) return;
      EXPECT_TRUE(form.isVisible());
      EXPECT_EQ(form.ModalResult(), TModalResult::mrNone);
      // The focus may sit on the combo box or on the line edit inside it.
      EXPECT_TRUE(form.focusWidget() == form.ComboBox1 || form.ComboBox1->isAncestorOf(form.focusWidget()));
      // A refused text leaves the form open, so the test cancels it; otherwise the driver would
      // report a failure.
      form.Button2->click();
    });
    EXPECT_EQ(ok, c.accepted.has_value());
    EXPECT_EQ(dialog.Number(), c.accepted.value_or(-1));
  }
}

TEST(FindNumberDialog, TheFormShowsItsRangeAndListsTheHistory) {
  TFindNumberDialog dialog;
  dialog.SetMin(-5);
  // The largest 32-bit number has to appear in full in the range text.
  dialog.SetMax(2147483647);
  dialog.SetHistory({"10", "200"});
  const bool ok = ExecuteWhile<TFindNumberForm>(dialog, [](TFindNumberForm& form) {
    EXPECT_EQ(Str(form.Caption()), "行番号検索");
    EXPECT_EQ(form.size(), QSize(254, 86));
    EXPECT_EQ(Str(form.Label2->text()), "有効範囲:");
    EXPECT_EQ(Str(form.Label3->text()), "(-5)-(2147483647)");
    EXPECT_EQ(Str(form.Label1->text()), "行番号(&N):");
    EXPECT_EQ(Str(form.Button1->text()), "ジャンプ(&J)");
    EXPECT_EQ(Str(form.Button2->text()), "キャンセル");
    EXPECT_EQ(Str(form.Button3->text()), "ヘルプ(&H)");
    EXPECT_EQ(Items(*form.ComboBox1), (QStringList{"10", "200"}));
    // The history fills the list but not the input, which starts empty; choosing row 1 then puts
    // in 200.
    EXPECT_TRUE(form.ComboBox1->currentText().isEmpty());
    form.ComboBox1->setCurrentIndex(1);
    form.Button1->click();
  });
  ASSERT_TRUE(ok);
  EXPECT_EQ(dialog.Number(), 200);
}

TEST(FindNumberDialog, CancellingKeepsTheNumber) {
  TFindNumberDialog dialog;
  dialog.SetMax(10);
  dialog.SetNumber(4);
  const bool ok = ExecuteWhile<TFindNumberForm>(dialog, [](TFindNumberForm& form) {
    // A valid number within the range, so only the Escape key keeps the 4.
    form.ComboBox1->setEditText("7");
    QTest::keyClick(&form, Qt::Key_Escape);
  });
  EXPECT_FALSE(ok);
  EXPECT_EQ(dialog.Number(), 4);
}

}  // namespace
}  // namespace qm
