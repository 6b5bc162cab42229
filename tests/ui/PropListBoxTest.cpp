// The property list against an owner that keeps its rows in a vector: checks and commits of
// edits, the editor's three styles, keys, wheel and presses routed to the list, and rows
// deleted under a pending edit.
#include "ui/PropListBox.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QCoreApplication>
#include <QLineEdit>
#include <QMouseEvent>
#include <QTest>
#include <QVBoxLayout>
#include <QWheelEvent>

#include <memory>
#include <string>
#include <vector>

#include "platform/gui/MouseCapture.h"
#include "ui/NBComboBox.h"
#include "ui/ROComboBox.h"
#include "ui/ReferButton.h"

namespace qm {
namespace {

using Log = std::vector<std::string>;

// The list holds no values: it asks for a row through OnData and gives an edit back through
// OnCheck, then OnUpdate. Both are logged with the row and the text, so a test can see that an
// edit was committed once, to the right row.
class PropListBoxOwner : public testing::Test {
protected:
  void SetUp() override {
    window = std::make_unique<QWidget>();
    window->resize(300, 300);
    auto* layout = new QVBoxLayout(window.get());
    list = new TPropListBox(window.get());
    other = new QLineEdit(window.get());
    layout->addWidget(list);
    layout->addWidget(other);
    for (int i = 0; i < 6; ++i)
      rows.push_back({"name" + std::to_string(i), "value" + std::to_string(i), TPropEditStyle::Edit, false});
    // The at() throws if the list asks for a row that the vector no longer has, so a stale index
    // does not go unnoticed.
    list->OnData = [this](TCustomPropListBox&, int32_t index, TPropItem& item) {
      item = rows.at(static_cast<size_t>(index));
    };
    // A test refuses edits by setting accept to false; the list reads the answer from canUpdate.
    list->OnCheck = [this](TCustomPropListBox& sender, int32_t index, bool& canUpdate) {
      log.push_back("check " + std::to_string(index) + " " + sender.EditText());
      canUpdate = accept;
    };
    // The one handler that changes a row, so a value that differs afterwards must have come
    // through a commit.
    list->OnUpdate = [this](TCustomPropListBox& sender, int32_t index) {
      log.push_back("update " + std::to_string(index) + " " + sender.EditText());
      rows.at(static_cast<size_t>(index)).Value = sender.EditText();
    };
    // The count comes after the handlers, so the first question for a row already finds OnData in
    // place.
    list->SetItemCount(static_cast<int32_t>(rows.size()));
    window->show();
    window->activateWindow();
    // Focus exists only in an active window, and most tests send their keys to the focus widget.
    ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
  }
  void TearDown() override {
    TCaptureManager::Instance().ReleaseCapture();
    // Closing the window commits a pending edit into the rows, which must still exist.
    window.reset();
  }

  // The focus is given to the list, which passes it on to its editor, so the keys that follow are
  // typed into the row.
  void Select(int32_t index) {
    list->SetItemIndex(index);
    list->setFocus();
  }
  static QWidget* Focus() { return QApplication::focusWidget(); }
  QLineEdit* Edit() const { return list->PropEdit()->Edit(); }

  // Declared before the rows, so by itself it would be destroyed after them; this is why TearDown
  // has to reset it.
  std::unique_ptr<QWidget> window;
  TPropListBox* list = nullptr;
  QLineEdit* other = nullptr;
  std::vector<TPropItem> rows;
  Log log;
  bool accept = true;
};

// Leaving an unchanged row asks the owner nothing. Once a character is typed, the same key first
// checks the text of row 2, then updates that row, and only then shows row 3.
TEST_F(PropListBoxOwner, TypingThenMovingChecksAndUpdatesOnceAndMovingAloneNeither) {
  Select(1);
  ASSERT_EQ(Focus(), Edit());
  EXPECT_EQ(list->EditText(), "value1");
  QTest::keyClick(Focus(), Qt::Key_Down);
  EXPECT_EQ(list->ItemIndex(), 2);
  EXPECT_EQ(log, Log{});

  QTest::keyClicks(Focus(), "X");
  EXPECT_TRUE(list->PropEdit()->Modified());
  QTest::keyClick(Focus(), Qt::Key_Down);
  EXPECT_EQ(list->ItemIndex(), 3);
  EXPECT_EQ(log, (Log{"check 2 value2X", "update 2 value2X"}));
  EXPECT_EQ(rows[2].Value, "value2X");
  EXPECT_EQ(list->EditText(), "value3");
  EXPECT_FALSE(list->PropEdit()->Modified());
}

// Enter commits through the same check and update as a move, but keeps the row and the focus. It
// also clears the modified state, which is why the second Enter logs nothing.
TEST_F(PropListBoxOwner, EnterCommitsAndStaysOnTheRow) {
  Select(2);
  QTest::keyClicks(Focus(), "!");
  QTest::keyClick(Focus(), Qt::Key_Return);
  EXPECT_EQ(list->ItemIndex(), 2);
  EXPECT_EQ(log, (Log{"check 2 value2!", "update 2 value2!"}));
  EXPECT_EQ(Focus(), Edit());
  // Nothing left to commit: a second Enter is quiet.
  QTest::keyClick(Focus(), Qt::Key_Return);
  EXPECT_EQ(log.size(), 2u);
}

TEST_F(PropListBoxOwner, LosingTheFocusCommits) {
  Select(0);
  QTest::keyClicks(Focus(), "?");
  // The focus goes to a widget outside the list, so neither a key nor a change of row can have
  // caused the commit.
  other->setFocus(Qt::TabFocusReason);
  EXPECT_EQ(log, (Log{"check 0 value0?", "update 0 value0?"}));
  EXPECT_EQ(rows[0].Value, "value0?");
}

// A refusal stops the move as well as the update, so the typed text is not lost. Both ways to
// leave, the key and SetItemIndex, ask again since the edit is still pending, hence two checks and
// no update.
TEST_F(PropListBoxOwner, ARefusedEditKeepsTheRowTheTextAndModified) {
  Select(4);
  QTest::keyClicks(Focus(), "#");
  accept = false;
  QTest::keyClick(Focus(), Qt::Key_Up);
  list->SetItemIndex(0);
  EXPECT_EQ(list->ItemIndex(), 4);
  EXPECT_EQ(list->EditText(), "value4#");
  EXPECT_TRUE(list->PropEdit()->Modified());
  EXPECT_EQ(rows[4].Value, "value4");
  EXPECT_EQ(log, (Log{"check 4 value4#", "check 4 value4#"}));
}

// The press alone asks the owner. After a refusal it must not begin a selecting drag, or the move
// and the release that follow would each ask again.
TEST_F(PropListBoxOwner, AClickOnAnotherRowAsksOnceWhenTheEditIsRefused) {
  Select(1);
  QTest::keyClicks(Focus(), "#");
  accept = false;
  const QPoint row4 = list->ItemRect(4).center();
  QTest::mousePress(list->Client(), Qt::LeftButton, {}, row4);
  EXPECT_FALSE(list->AutoScrolling());
  QTest::mouseMove(list->Client(), list->ItemRect(3).center());
  QTest::mouseRelease(list->Client(), Qt::LeftButton, {}, list->ItemRect(3).center());
  EXPECT_EQ(list->ItemIndex(), 1);
  EXPECT_EQ(log, Log{"check 1 value1#"});
  // The same edit is still pending, so accepting it now lets one click commit row 1 and go to row
  // 4.
  accept = true;
  QTest::mouseClick(list->Client(), Qt::LeftButton, {}, row4);
  EXPECT_EQ(list->ItemIndex(), 4);
  EXPECT_EQ(rows[1].Value, "value1#");
}

// Typing is dropped before it can mark the editor as modified, so neither Enter nor a move has
// anything to commit.
TEST_F(PropListBoxOwner, AReadOnlyRowShowsItsValueButTakesNoTyping) {
  rows[3].ReadOnly = true;
  Select(3);
  EXPECT_EQ(list->EditText(), "value3");
  QTest::keyClicks(Focus(), "abc");
  EXPECT_EQ(list->EditText(), "value3");
  QTest::keyClick(Focus(), Qt::Key_Return);
  QTest::keyClick(Focus(), Qt::Key_Down);
  EXPECT_EQ(log, Log{});
}

TEST_F(PropListBoxOwner, AReadOnlyDropDownRowTakesNoTyping) {
  rows[2].EditStyle = TPropEditStyle::DropDown;
  rows[2].ReadOnly = true;
  Select(2);
  // The widget that takes the focus depends on the row's style, so the test asks the editor for it
  // instead of assuming the plain edit.
  ASSERT_EQ(Focus(), list->PropEdit()->FocusTarget());
  QTest::keyClicks(Focus(), "abc");
  EXPECT_EQ(list->EditText(), "value2");
  QTest::keyClick(Focus(), Qt::Key_Up);
  EXPECT_EQ(list->ItemIndex(), 1);
  EXPECT_EQ(log, Log{});
}

// With no rows the index becomes -1 and the editor is hidden. A hidden widget cannot keep the
// focus, so it goes back to the list, and keys still have somewhere to go.
TEST_F(PropListBoxOwner, WithoutRowsTheEditorHidesAndTheTextIsEmpty) {
  Select(2);
  list->SetItemCount(0);
  EXPECT_EQ(list->ItemIndex(), -1);
  EXPECT_TRUE(list->PropEdit()->isHidden());
  EXPECT_EQ(list->EditText(), "");
  EXPECT_EQ(Focus(), list);
}

TEST_F(PropListBoxOwner, ADropDownRowListsTheOwnersEntriesAndAPickIsAnEdit) {
  rows[1].EditStyle = TPropEditStyle::DropDown;
  Log asked;
  list->OnDropDown = [&](TCustomPropListBox&, int32_t index, std::vector<std::string>& entries) {
    asked.push_back("drop " + std::to_string(index));
    entries = {"GET", "POST", "HEAD"};
  };
  Select(1);
  // The entries are asked for when the row is selected, without the list being dropped down.
  EXPECT_EQ(asked, Log{"drop 1"});
  TROComboBox* combo = list->PropEdit()->ComboBox();
  EXPECT_FALSE(list->PropEdit()->DropDownHolder()->isHidden());
  EXPECT_TRUE(Edit()->isHidden());
  ASSERT_EQ(combo->count(), 3);
  EXPECT_EQ(combo->itemText(1).toStdString(), "POST");
  // The value is not among the entries and is shown all the same; filling the list must not
  // replace it.
  EXPECT_EQ(list->EditText(), "value1");
  EXPECT_TRUE(combo->hasFocus());
  // Picking an entry counts as typing would: the new text is committed to row 1 when Down leaves
  // it.
  combo->setCurrentIndex(2);
  EXPECT_EQ(list->EditText(), "HEAD");
  QTest::keyClick(Focus(), Qt::Key_Down);
  EXPECT_EQ(list->ItemIndex(), 2);
  EXPECT_EQ(rows[1].Value, "HEAD");
  // An edit row gets no entries and no question.
  EXPECT_EQ(asked, Log{"drop 1"});
  EXPECT_EQ(combo->count(), 0);
}

// The five rows go from edit to drop-down to reference to drop-down and back to edit, so each step
// swaps the visible control. The focus must follow it, or the next key would go to a hidden widget
// and the walk would stop.
TEST_F(PropListBoxOwner, MovingThroughRowsOfEveryStyleKeepsTheFocusInTheEditor) {
  rows[1].EditStyle = TPropEditStyle::DropDown;
  rows[2].EditStyle = TPropEditStyle::Refer;
  rows[3].EditStyle = TPropEditStyle::DropDown;
  Log keys;
  list->OnKeyDown = [&](TVirtualKey& key, Qt::KeyboardModifiers) { keys.push_back(std::to_string(key)); };
  Select(0);
  for (int32_t row = 1; row <= 4; ++row) {
    SCOPED_TRACE(row);
    QTest::keyClick(Focus(), Qt::Key_Down);
    ASSERT_EQ(list->ItemIndex(), row);
    EXPECT_EQ(Focus(), list->PropEdit()->FocusTarget());
    EXPECT_EQ(list->EditText(), rows[static_cast<size_t>(row)].Value);
  }
  EXPECT_EQ(log, Log{});
  // Every key reached the list once, the keys the edit leaves alone included.
  keys.clear();
  QTest::keyClick(Focus(), Qt::Key_F5);
  QTest::keyClick(Focus(), Qt::Key_Escape);
  // The list receives Windows key codes, so F5 is VK_F1 + 4. One entry for each key also shows
  // that none is passed on twice, once by the editor and once by the list.
  EXPECT_EQ(keys, (Log{std::to_string(VK_F1 + 4), std::to_string(VK_ESCAPE)}));
}

// Alt with Down asks for the reference instead of moving, so the row stays at 2 and both ways log
// the same question.
TEST_F(PropListBoxOwner, TheThreeDotButtonAndAltDownAskForTheRowsReference) {
  rows[2].EditStyle = TPropEditStyle::Refer;
  Log refers;
  list->OnRefer = [&](TCustomPropListBox&, int32_t index) { refers.push_back("refer " + std::to_string(index)); };
  Select(2);
  TReferButton* button = list->PropEdit()->Button();
  ASSERT_FALSE(button->isHidden());
  QTest::mouseClick(button, Qt::LeftButton, {}, button->rect().center());
  QTest::keyClick(Focus(), Qt::Key_Down, Qt::AltModifier);
  EXPECT_EQ(list->ItemIndex(), 2);
  EXPECT_EQ(refers, (Log{"refer 2", "refer 2"}));
  // The button sits right of the edit, inside the editor.
  EXPECT_LE(Edit()->geometry().right(), button->geometry().left());
}

TEST_F(PropListBoxOwner, TheWheelOverTheEditorMovesTheRow) {
  Select(2);
  // A delta of 120 is one notch. Turning towards the user is negative and goes one row down, so
  // from 2 the row goes to 3, and two notches back bring it to 1.
  auto turn = [&](int delta) {
    QWheelEvent wheel(QPointF(5, 5), Edit()->mapToGlobal(QPointF(5, 5)), QPoint(), QPoint(0, delta), Qt::NoButton,
                      Qt::NoModifier, Qt::NoScrollPhase, false);
    QCoreApplication::sendEvent(Edit(), &wheel);
  };
  turn(-120);
  EXPECT_EQ(list->ItemIndex(), 3);
  turn(120);
  turn(120);
  EXPECT_EQ(list->ItemIndex(), 1);
}

// The editor lies over the selected row and covers the split line there, so a press in its name
// part has to be handed on to the list, which does the dragging.
TEST_F(PropListBoxOwner, APressInTheNamePartDragsTheSplit) {
  Select(1);
  TCustomPropEdit* editor = list->PropEdit();
  const int split = list->Spliter();
  // The list measures the split from inside the editor's frame, so kFrame is added; the point is
  // the last pixel of the name part.
  const QPoint press(TCustomPropEdit::kFrame + split - 1, editor->height() / 2);
  QTest::mousePress(editor, Qt::LeftButton, {}, press);
  ASSERT_TRUE(list->SplitDragging());
  // Built by hand so that it carries the held left button and goes to the list's client, which
  // follows the drag after the press on the editor.
  QMouseEvent move(QEvent::MouseMove, QPointF(split + 30, 5), list->Client()->mapToGlobal(QPointF(split + 30, 5)),
                   Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
  QCoreApplication::sendEvent(list->Client(), &move);
  EXPECT_EQ(list->Spliter(), split + 30);
  // The editor has to take the new split too, or its name part would no longer line up with the
  // rows.
  EXPECT_EQ(editor->NameWidth(), split + 30);
  QMouseEvent release(QEvent::MouseButtonRelease, QPointF(split + 30, 5),
                      list->Client()->mapToGlobal(QPointF(split + 30, 5)), Qt::LeftButton, Qt::NoButton,
                      Qt::NoModifier);
  QCoreApplication::sendEvent(list->Client(), &release);
  EXPECT_FALSE(list->SplitDragging());
  EXPECT_EQ(list->ItemIndex(), 1);
}

// The edit belongs to a row that is gone. Committing it on the new count would write "value3typed"
// over "value4", which has moved up to index 3, so SetItemCount drops the edit and reads the row
// again.
TEST_F(PropListBoxOwner, DeletingTheEditedRowChangesNoOtherEntry) {
  Select(3);
  QTest::keyClicks(Focus(), "typed");
  // The owner deletes row 3 and gives the new count: nothing is written anywhere.
  rows.erase(rows.begin() + 3);
  list->SetItemCount(static_cast<int32_t>(rows.size()));
  EXPECT_EQ(log, Log{});
  EXPECT_EQ(list->ItemIndex(), 3);
  EXPECT_EQ(list->EditText(), "value4");
  EXPECT_FALSE(list->PropEdit()->Modified());
  // Moving away afterwards shows that no trace of the dropped edit is left to commit.
  list->SetItemIndex(0);
  EXPECT_EQ(log, Log{});
  const std::vector<std::string> expected = {"value0", "value1", "value2", "value4", "value5"};
  for (size_t i = 0; i < rows.size(); ++i) EXPECT_EQ(rows[i].Value, expected[i]);
}

TEST_F(PropListBoxOwner, AnOwnerThatCommitsFirstKeepsTheEditInItsRow) {
  Select(3);
  QTest::keyClicks(Focus(), "typed");
  // Committing while the indexes still match is how an owner keeps the edit: SetItemCount alone
  // would drop it.
  ASSERT_TRUE(list->CommitEdit());
  // Index 4 is the row after the edited one, so value5 moves up to 4 and row 3 keeps the committed
  // text.
  rows.erase(rows.begin() + 4);
  list->SetItemCount(static_cast<int32_t>(rows.size()));
  EXPECT_EQ(log, (Log{"check 3 value3typed", "update 3 value3typed"}));
  EXPECT_EQ(rows[3].Value, "value3typed");
  EXPECT_EQ(rows[4].Value, "value5");
}

// List and editor count as one stop in the tab order. Going forwards and backwards must each leave
// the editor in one step, or the list would send the focus straight back to it.
TEST(PropListBoxFocus, TabAndShiftTabPassThroughTheListToTheEditorAndOn) {
  QWidget window;
  auto* layout = new QVBoxLayout(&window);
  auto* before = new QLineEdit(&window);
  auto* list = new TPropListBox(&window);
  auto* after = new QLineEdit(&window);
  for (QWidget* w : {static_cast<QWidget*>(before), static_cast<QWidget*>(list), static_cast<QWidget*>(after)})
    layout->addWidget(w);
  std::vector<TPropItem> rows(3);
  list->OnData = [&](TCustomPropListBox&, int32_t index, TPropItem& item) { item = rows.at(static_cast<size_t>(index)); };
  list->SetItemCount(3);
  list->SetItemIndex(1);
  window.show();
  window.activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
  before->setFocus();
  QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
  EXPECT_EQ(QApplication::focusWidget(), list->PropEdit()->Edit());
  QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
  EXPECT_EQ(QApplication::focusWidget(), after);
  QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab, Qt::ShiftModifier);
  EXPECT_EQ(QApplication::focusWidget(), list->PropEdit()->Edit());
  QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab, Qt::ShiftModifier);
  EXPECT_EQ(QApplication::focusWidget(), before);
}

// The row height follows the drop-down control's own height, less 2 when raised and less 3 when
// flat, so the editor fits over a row. It is worked out again on a change of look or font.
TEST(PropListBoxHeight, RowsFitTheDropDownListFlatOrRaised) {
  TPropListBox list;
  const int combo = list.PropEdit()->ComboBox()->sizeHint().height();
  EXPECT_EQ(list.ItemHeight(), combo - 2);
  list.SetFlat(true);
  EXPECT_EQ(list.ItemHeight(), combo - 3);
  QFont big = list.font();
  big.setPixelSize(30);
  list.setFont(big);
  // The size hint is read again because the larger font has changed it as well.
  EXPECT_EQ(list.ItemHeight(), list.PropEdit()->ComboBox()->sizeHint().height() - 3);
  EXPECT_GT(list.ItemHeight(), combo);
  list.SetDropDownCount(12);
  EXPECT_EQ(list.PropEdit()->ComboBox()->maxVisibleItems(), 12);
}

}  // namespace
}  // namespace qm
