// The integer spin edit: its key filter, range, clipboard, wheel, steps at the integer limits,
// button layout and the held-button repeat on the manual clock.
#include "ui/CxNumEdit.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QLineEdit>
#include <QMenu>
#include <QMouseEvent>
#include <QTest>
#include <QTimer>
#include <QWheelEvent>

#include <climits>

#include "platform/gui/MouseCapture.h"
#include "platform/gui/TickClock.h"
#include "tests/ui/MouseEvents.h"

namespace qm {
namespace {

using test::SendMouse;

// Backspace is '\b'; every other character is typed as itself.
void TypeKeys(QWidget* target, const char* keys) {
  for (const char* k = keys; *k; ++k) {
    // Typing stops at the string's NUL, so a key string can hold backspaces and Latin-1 characters
    // but no NUL key.
    if (*k == '\b')
      QTest::keyClick(target, Qt::Key_Backspace);
    else
      QTest::keyClick(target, *k);
  }
}

// Typed text is kept raw until something takes it. With the range -10..100 and the start 5, the
// keys "00" leave "500" in the field, and Enter then turns it into 100. Text that is no 32-bit
// integer is dropped instead of clamped: 99999999999 exceeds 2147483647, so the number stays 5
// even though the maximum is INT_MAX.
TEST(CxNumEditKeys, TypedTextFollowsTheFilterAndEnterTakesItIntoTheRange) {
  struct Row {
    const char* name;
    int32_t min, max, start;
    const char* keys;
    // The field before Enter, which may hold a number outside the range or a lone minus.
    const char* typedText;
    int32_t number;
    const char* shownAfterEnter;
  };
  const Row rows[] = {
      {"a digit is appended to the number", -10, 100, 5, "3", "53", 53, "53"},
      {"a minus into a filled field does nothing", -10, 100, 5, "-", "5", 5, "5"},
      {"a minus starts an empty field", -10, 100, 5, "\b-3", "-3", -3, "-3"},
      {"a minus alone is no integer and keeps the number", -10, 100, 5, "\b-", "-", 5, "5"},
      {"an empty field keeps the number", -10, 100, 5, "\b", "", 5, "5"},
      {"letters and spaces do nothing", -10, 100, 5, "a x", "5", 5, "5"},
      {"a number beyond the maximum is clamped", -10, 100, 5, "00", "500", 100, "100"},
      {"a number below the minimum is clamped", -10, 100, 5, "\b-99", "-99", -10, "-10"},
      {"a number beyond 32 bits is no integer", 0, INT_MAX, 5, "\b99999999999", "99999999999", 5, "5"},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    TIntFilterEdit edit;
    // The bounds go in before the number, so the start value is judged by the row's own range.
    edit.SetMin(row.min);
    edit.SetMax(row.max);
    edit.SetNumber(row.start);
    TypeKeys(&edit, row.keys);
    EXPECT_EQ(edit.text(), QString::fromLatin1(row.typedText));
    // The caret has to stay behind the last character, or the next digit would land inside the
    // number.
    EXPECT_EQ(edit.cursorPosition(), edit.text().size());
    QTest::keyClick(&edit, Qt::Key_Return);
    // Typed() is asked before Number(), because reading the number takes typed text as well and
    // would hide an Enter that did nothing.
    EXPECT_FALSE(edit.Typed());
    EXPECT_EQ(edit.Number(), row.number);
    // Refused text is replaced too: after a lone minus the field shows 5 again.
    EXPECT_EQ(edit.text(), QString::fromLatin1(row.shownAfterEnter));
  }
}

// Typed text is taken in two further ways besides Enter: by the loss of the focus and by a call of
// Number().
TEST(CxNumEditKeys, ReadingTheNumberOrLeavingTheFieldTakesTypedText) {
  QWidget form;
  auto* edit = new TIntFilterEdit(&form);
  auto* other = new QLineEdit(&form);
  form.show();
  // A widget in a hidden window gets no real focus, and without it there would be no loss of focus
  // to test.
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&form));
  edit->setFocus();
  TypeKeys(edit, "\b42");
  EXPECT_TRUE(edit->Typed());
  other->setFocus();
  // Checked before the number is read, so that the focus change alone must have taken the text.
  EXPECT_FALSE(edit->Typed());
  EXPECT_EQ(edit->Number(), 42);
  edit->setFocus();
  // The 7 lands behind 42 and makes 427. Number() takes it while the field still has the focus and
  // clamps it to 100, the maximum in force when SetMax was not called.
  TypeKeys(edit, "7");
  EXPECT_EQ(edit->Number(), 100);
}

// The bound set last wins and moves the other one with it, so the minimum cannot end up above the
// maximum. Here SetMax(5) pulls the minimum down from 10 to 5, and SetMin(200) pushes the maximum
// up from 5 to 200. The number follows into the new range after both calls.
TEST(CxNumEditRange, EachBoundDragsTheOtherAndTheNumberIsClampedAgain) {
  TCxNumEdit edit;
  int changes = 0;
  edit.OnChange = [&] { ++changes; };
  edit.SetMin(10);
  EXPECT_EQ(edit.Number(), 10);
  EXPECT_EQ(changes, 1);
  edit.SetMax(5);
  EXPECT_EQ(edit.Min(), 5);
  EXPECT_EQ(edit.Max(), 5);
  EXPECT_EQ(edit.Number(), 5);
  EXPECT_EQ(edit.NumEdit()->text(), QStringLiteral("5"));
  edit.SetMin(200);
  EXPECT_EQ(edit.Max(), 200);
  EXPECT_EQ(edit.Number(), 200);
  // One notification per call: the number went to 10, then 5, then 200. That a bound moved along
  // with it adds no further call.
  EXPECT_EQ(changes, 3);
  // Setting the number it already has is no change and must not notify.
  edit.SetNumber(200);
  EXPECT_EQ(changes, 3);
}

// Cutting acts like copying, so the field cannot be emptied through the clipboard. The "x" put on
// the clipboard before each key proves that the key wrote the number and that no earlier 42 was
// left there.
TEST(CxNumEditClipboard, CopyAndCutCarryTheNumberAndChangeNothingAndPasteTakesOnlyIntegers) {
  TIntFilterEdit edit;
  edit.SetNumber(42);
  edit.selectAll();
  QClipboard* clipboard = QGuiApplication::clipboard();
  clipboard->setText(QStringLiteral("x"));
  QTest::keyClick(&edit, Qt::Key_X, Qt::ControlModifier);
  EXPECT_EQ(clipboard->text(), QStringLiteral("42"));
  EXPECT_EQ(edit.text(), QStringLiteral("42"));
  clipboard->setText(QStringLiteral("x"));
  // Shift+Delete is the older key for cutting and has to follow the same rule as Ctrl+X.
  QTest::keyClick(&edit, Qt::Key_Delete, Qt::ShiftModifier);
  EXPECT_EQ(clipboard->text(), QStringLiteral("42"));
  EXPECT_EQ(edit.text(), QStringLiteral("42"));
  // One backspace makes 4 of 42, which also shows that the earlier selection is gone; with all of
  // the text selected the key would have emptied the field.
  TypeKeys(&edit, "\b");
  clipboard->setText(QStringLiteral("x"));
  // Nothing is selected here, and a plain QLineEdit would copy nothing. The edit copies its whole
  // number instead.
  QTest::keyClick(&edit, Qt::Key_C, Qt::ControlModifier);
  EXPECT_EQ(clipboard->text(), QStringLiteral("4"));

  struct Row {
    const char* name;
    const char* clipboard;
    int32_t number;
  };
  // A paste replaces the whole number. The last row is 2^32, whose low 32 bits are zero, so a
  // conversion that merely cut off the high bits would give 0 instead of leaving 4.
  const Row rows[] = {{"an integer", "17", 17},
                      {"an integer with spaces around it", " 23 ", 23},
                      {"an integer beyond the maximum, clamped", "250", 100},
                      {"words are ignored", "abc", 4},
                      {"a decimal is ignored", "1.5", 4},
                      {"a number beyond 32 bits is ignored", "4294967296", 4}};
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    // Starting from 4 again makes an ignored paste visible, as no accepted row ends at 4.
    edit.SetNumber(4);
    clipboard->setText(QString::fromLatin1(row.clipboard));
    QTest::keyClick(&edit, Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(edit.Number(), row.number);
    // The field shows the number as taken, so "250" appears as 100 and the spaces around 23 are
    // gone.
    EXPECT_EQ(edit.text(), QString::number(row.number));
  }
}

// Opens the edit's context menu and triggers the entry with the text.
void ChooseFromContextMenu(QWidget* edit, const QString& entry) {
  bool found = false;
  // The timer is queued before the menu opens and fires in the event loop that the menu runs while
  // it is up. The captures by reference hold because sendEvent returns after that loop has ended.
  QTimer::singleShot(0, [&] {
    auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
    // Without a menu found stays false, and the check at the end reports the entry.
    if (!menu) return;
    for (QAction* action : menu->actions()) {
      // The text must match including its & shortcut mark, and a disabled entry counts as missing.
      if (action->text() == entry && action->isEnabled()) {
        found = true;
        action->trigger();
      }
    }
    // Triggering an action from code does not close the popup, so without this the menu's loop
    // would go on and sendEvent would not return.
    menu->close();
  });
  QContextMenuEvent event(QContextMenuEvent::Mouse, QPoint(5, 5), edit->mapToGlobal(QPoint(5, 5)));
  QApplication::sendEvent(edit, &event);
  EXPECT_TRUE(found) << entry.toStdString();
}

TEST(CxNumEditClipboard, TheContextMenuGoesThroughTheSameRules) {
  TCxNumEdit spin;
  spin.SetNumber(42);
  spin.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&spin));
  QClipboard* clipboard = QGuiApplication::clipboard();
  clipboard->setText(QStringLiteral("x"));
  ChooseFromContextMenu(spin.NumEdit(), QStringLiteral("切り取り(&T)"));
  EXPECT_EQ(clipboard->text(), QStringLiteral("42"));
  EXPECT_EQ(spin.NumEdit()->text(), QStringLiteral("42"));
  // The paste entry must be enabled even for "abc", since the helper accepts no disabled entry.
  // The text is refused when it is pasted.
  clipboard->setText(QStringLiteral("abc"));
  ChooseFromContextMenu(spin.NumEdit(), QStringLiteral("貼り付け(&P)"));
  EXPECT_EQ(spin.Number(), 42);
  clipboard->setText(QStringLiteral("17"));
  ChooseFromContextMenu(spin.NumEdit(), QStringLiteral("貼り付け(&P)"));
  EXPECT_EQ(spin.Number(), 17);
}

// Qt reports 120 units for one wheel notch. The step is 1 plain and 10 with Shift, so 240 units
// take 50 to 52, while 60 units are no whole notch and leave it.
TEST(CxNumEditWheel, ANotchStepsSmallAndWithShiftLarge) {
  struct Row {
    const char* name;
    int delta;
    Qt::KeyboardModifiers modifiers;
    int32_t number;
  };
  const Row rows[] = {{"up", 120, Qt::NoModifier, 51},
                      {"down", -120, Qt::NoModifier, 49},
                      {"Shift up", 120, Qt::ShiftModifier, 60},
                      {"Shift down", -120, Qt::ShiftModifier, 40},
                      {"two notches at once", 240, Qt::NoModifier, 52},
                      {"half a notch", 60, Qt::NoModifier, 50}};
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    // A new edit for each row keeps wheel movement of one row out of the next.
    TIntFilterEdit edit;
    edit.SetNumber(50);
    QWheelEvent wheel(QPointF(5, 5), QPointF(5, 5), QPoint(), QPoint(0, row.delta), Qt::NoButton, row.modifiers,
                      Qt::NoScrollPhase, false);
    QApplication::sendEvent(&edit, &wheel);
    // The event is accepted even when half a notch changes nothing, so it does not go on to a
    // parent that might scroll.
    EXPECT_TRUE(wheel.isAccepted());
    EXPECT_EQ(edit.Number(), row.number);
  }
}

// A step past a bound must stop there and not wrap around. INT_MAX - 1 plus 10 is 2147483656,
// which does not fit in 32 bits, so it ends at INT_MAX. A step of INT_MIN upwards from INT_MIN
// stays at the bottom, where a wrapped sum would be 0. The same step downwards is INT_MIN -
// INT_MIN, which really is 0.
TEST(CxNumEditSteps, StepsNearTheIntegerLimitsStopAtTheBounds) {
  struct Row {
    const char* name;
    int32_t start, small, large;
    // The step under test, called through a member pointer so that one loop serves all four
    // methods.
    void (TIntFilterEdit::*step)();
    int32_t number;
  };
  const Row rows[] = {
      {"page up just below the top", INT_MAX - 1, 1, 10, &TIntFilterEdit::PageUp, INT_MAX},
      {"step up at the top", INT_MAX, 1, 10, &TIntFilterEdit::StepUp, INT_MAX},
      {"a step as large as the range", INT_MAX, INT_MAX, INT_MAX, &TIntFilterEdit::PageUp, INT_MAX},
      {"page down just above the bottom", INT_MIN + 1, 1, 10, &TIntFilterEdit::PageDown, INT_MIN},
      {"step down at the bottom", INT_MIN, 1, 10, &TIntFilterEdit::StepDown, INT_MIN},
      {"a negative step at the bottom", INT_MIN, INT_MIN, 10, &TIntFilterEdit::StepUp, INT_MIN},
      {"a negative step going down from the bottom", INT_MIN, INT_MIN, 10, &TIntFilterEdit::StepDown, 0},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    TIntFilterEdit edit;
    edit.SetMin(INT_MIN);
    edit.SetMax(INT_MAX);
    edit.SetSmallChange(row.small);
    edit.SetLargeChange(row.large);
    edit.SetNumber(row.start);
    (edit.*row.step)();
    EXPECT_EQ(edit.Number(), row.number);
  }
}

TEST(CxNumEditLayout, ButtonsTakeTheirBandsAndTheHeightIsTheEditsSizeHint) {
  const TCxEditBtnStyle styles[] = {TCxEditBtnStyle::csLeft,   TCxEditBtnStyle::csTop,  TCxEditBtnStyle::csRight,
                                    TCxEditBtnStyle::csBottom, TCxEditBtnStyle::csHorz, TCxEditBtnStyle::csVert};
  for (TCxEditBtnStyle style : styles) {
    SCOPED_TRACE(int(style));
    TCxNumEdit edit;
    edit.SetMargin(2);
    edit.SetStyle(style);
    // Just the width is chosen here; the height is the one the edit set for itself and is passed
    // back unchanged.
    edit.resize(120, edit.height());
    // In these styles the buttons lie above or below the edit and add to the height. In the others
    // they stand beside it and take width.
    const bool vertical = style == TCxEditBtnStyle::csTop || style == TCxEditBtnStyle::csBottom ||
                          style == TCxEditBtnStyle::csVert;
    const int band = vertical ? edit.UpButton()->height() : edit.UpButton()->width();
    // With a button 10 high and the margin 2, csTop and csBottom add 12 and csVert, with a button
    // on both sides, adds 24.
    EXPECT_EQ(edit.height(), edit.NumEdit()->sizeHint().height() + (style == TCxEditBtnStyle::csVert ? 2 * (band + 2)
                                                                   : vertical                          ? band + 2
                                                                                                       : 0));
    const QRect editRect = edit.NumEdit()->geometry();
    for (TCustomScrollButton* button : {edit.UpButton(), edit.DownButton()}) {
      EXPECT_TRUE(edit.rect().contains(button->geometry()));
      // The edit's rectangle is grown by the margin, so a button that comes nearer than 2 pixels
      // fails as well.
      EXPECT_FALSE(editRect.adjusted(-2, -2, 2, 2).intersects(button->geometry()));
    }
    EXPECT_FALSE(edit.UpButton()->geometry().intersects(edit.DownButton()->geometry()));
  }
  TCxNumEdit edit;
  // Going through csRight first makes sure that csNone takes existing buttons away. UpButton() is
  // null afterwards, so callers must expect that.
  edit.SetStyle(TCxEditBtnStyle::csRight);
  edit.SetStyle(TCxEditBtnStyle::csNone);
  EXPECT_EQ(edit.UpButton(), nullptr);
  EXPECT_EQ(edit.NumEdit()->geometry(), edit.rect());
  // Without a frame the edit is lower, and so is the spin edit.
  const int framed = edit.height();
  edit.SetBorderStyle(TEditBorderStyle::bsNone);
  EXPECT_EQ(edit.height(), edit.NumEdit()->sizeHint().height());
  // Not strictly less, since a frame need not add any height in each Qt style.
  EXPECT_LE(edit.height(), framed);
}

TEST(CxNumEditLayout, TheFocusGoesToTheInnerEdit) {
  QWidget form;
  auto* spin = new TCxNumEdit(&form);
  form.show();
  form.activateWindow();
  // The focus can be seen on a widget only while its window is active, so the test waits for that.
  ASSERT_TRUE(QTest::qWaitForWindowActive(&form));
  spin->setFocus();
  EXPECT_TRUE(spin->NumEdit()->hasFocus());
}

class CxNumEditRepeat : public testing::Test {
protected:
  void SetUp() override {
    edit.SetStyle(TCxEditBtnStyle::csRight);
    // A far maximum keeps clamping out of the step counts.
    edit.SetMax(1000);
    edit.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&edit));
  }
  // The capture manager is shared by the whole program, so a capture left by one test would reach
  // the next.
  void TearDown() override { TCaptureManager::Instance().ReleaseCapture(); }
  void Press() { SendMouse(edit.UpButton(), QEvent::MouseButtonPress, QPoint(2, 2), Qt::LeftButton, Qt::LeftButton); }
  // A move names no button of its own; the held left button shows in the button state alone.
  void MoveTo(QPoint at) { SendMouse(edit.UpButton(), QEvent::MouseMove, at, Qt::NoButton, Qt::LeftButton); }

  // Declared before the edit, so the clock exists before the edit is built and is still there when
  // it is destroyed.
  TManualTickClock clock;
  TCxNumEdit edit;
};

// The press itself makes the first step, the second comes at 500 ms, and the following ones come
// 50 ms apart: 550 ms gives 3 and 650 ms gives 5. The checks at 499 and 549 ms pin both waits to
// the millisecond.
TEST_F(CxNumEditRepeat, AHeldButtonStepsAtOnceAfter500MsAndThenEvery50Ms) {
  Press();
  EXPECT_EQ(edit.Number(), 1);
  clock.Advance(499);
  EXPECT_EQ(edit.Number(), 1);
  clock.Advance(1);
  EXPECT_EQ(edit.Number(), 2);
  clock.Advance(49);
  EXPECT_EQ(edit.Number(), 2);
  clock.Advance(1);
  EXPECT_EQ(edit.Number(), 3);
  clock.Advance(100);
  EXPECT_EQ(edit.Number(), 5);
  // Off the button the repeat pauses; back on it, it goes on.
  MoveTo(QPoint(-20, 2));
  clock.Advance(100);
  EXPECT_EQ(edit.Number(), 5);
  MoveTo(QPoint(2, 2));
  // Coming back makes no step at once and does not start the 500 ms wait again; the next step is
  // due after 50 ms.
  clock.Advance(50);
  EXPECT_EQ(edit.Number(), 6);
  SendMouse(edit.UpButton(), QEvent::MouseButtonRelease, QPoint(2, 2), Qt::LeftButton, Qt::NoButton);
  clock.Advance(1000);
  EXPECT_EQ(edit.Number(), 6);
  // The down button repeats the other way.
  SendMouse(edit.DownButton(), QEvent::MouseButtonPress, QPoint(2, 2), Qt::LeftButton, Qt::LeftButton);
  // The press takes 6 to 5, the end of the long wait makes it 4, and the 50 ms after that make it
  // 3.
  clock.Advance(550);
  EXPECT_EQ(edit.Number(), 3);
}

TEST_F(CxNumEditRepeat, LosingTheCaptureStopsTheRepeat) {
  Press();
  // One step at the press and one each at 500, 550 and 600 ms make 4.
  clock.Advance(600);
  EXPECT_EQ(edit.Number(), 4);
  QWidget other;
  // The button gets no release event here. Losing the capture alone has to end both the pressed
  // state and the repeat.
  TCaptureManager::Instance().SetCapture(&other);
  EXPECT_FALSE(edit.UpButton()->Pressed());
  EXPECT_FALSE(edit.UpButton()->Captured());
  clock.Advance(1000);
  EXPECT_EQ(edit.Number(), 4);
}

}  // namespace
}  // namespace qm
