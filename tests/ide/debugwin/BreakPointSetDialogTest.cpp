// The breakpoint dialog: a line from 1 and a pass count from 0 up as whole numbers, anything else
// refused with its message while the dialog stays open on the box at fault; what OK accepts
// goes into the four histories, which fill the drop-down lists of the next dialog.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <QComboBox>
#include <QPushButton>

#include "ide/GlobalHistory.h"
#include "ide/debugwin/BreakPointSetDialog.h"
#include "tests/ide/pages/PageTestSupport.h"

namespace qm {
namespace {

using Button = QMessageBox::StandardButton;

// Works on real dialogs by typing into their combo boxes and clicking their buttons, then reads
// the accepted values, the modal result and the four global histories. The histories start empty
// for each test, since a dialog both reads and writes them. Message boxes are answered by a queue
// that has to exist before the click that raises them.
class BreakPointDialogTest : public testing::Test {
protected:
  void SetUp() override {
    Own(BreakPointFileHistory);
    Own(BreakPointLineHistory);
    Own(BreakPointExprHistory);
    Own(BreakPointPassHistory);
    // A history that existed before this fixture may hold lines, so it is emptied as well.
    for (TLineHistory* history : Histories()) history->Assign(std::vector<std::string>{});
  }
  void TearDown() override {
    // Emptying comes before the drops: Histories() hands out plain pointers, and after a drop the
    // one for that history would be null.
    for (TLineHistory* history : Histories()) history->Assign(std::vector<std::string>{});
    for (const auto& drop : drops_) drop();
  }
  // Makes the history when there is none and notes how to drop it again. One that already exists
  // is left alone and gets no drop, so TearDown removes just what SetUp made. The drop holds a
  // reference to the pointer itself, which must therefore outlive the fixture, as the globals do.
  template <class T>
  void Own(std::unique_ptr<T>& history) {
    if (history) return;
    history = std::make_unique<T>();
    drops_.push_back([&history] { history.reset(); });
  }
  static std::vector<TLineHistory*> Histories() {
    return {BreakPointFileHistory.get(), BreakPointLineHistory.get(), BreakPointExprHistory.get(),
            BreakPointPassHistory.get()};
  }
  // focusWidget() names the child that has or would get the focus, so the dialog need not be the
  // active window. The focus may also sit on a part inside the combo box, hence the ancestor test.
  static bool HasFocus(const TBreakPointSetDialog& dialog, const QComboBox* box) {
    const QWidget* focus = dialog.focusWidget();
    return focus && (focus == box || box->isAncestorOf(focus));
  }

private:
  std::vector<std::function<void()>> drops_;
};

TEST_F(BreakPointDialogTest, StartsEmptyOnLineOneWithoutPassCount) {
  TBreakPointSetDialog dialog;
  EXPECT_EQ(dialog.FileName(), "");
  EXPECT_EQ(dialog.ComboBox2->currentText(), "1");
  EXPECT_EQ(dialog.Line(), 1);
  EXPECT_EQ(dialog.Condition(), "");
  EXPECT_EQ(dialog.ComboBox4->currentText(), "0");
  EXPECT_EQ(dialog.PassCount(), 0);
  EXPECT_EQ(dialog.HelpContext(), 3009);
}

TEST_F(BreakPointDialogTest, TextThatIsNoLineOrPassCountIsRefusedWithItsMessageAndTheDialogStaysOpen) {
  const std::string lineMessage = "行番号は1から2147483647の範囲です";
  const std::string passMessage = "パスカウントは0から2147483647の範囲です";
  struct TCase {
    const char* line;
    const char* passCount;
    const std::string* message;
  };
  // Covers zero, words, empty text, negative numbers and 2147483648, which is one more than a
  // signed 32-bit integer holds. In the last row both boxes are wrong and the line's message is
  // expected, so the line is checked before the pass count.
  const TCase cases[] = {{"0", "0", &lineMessage},         {"abc", "0", &lineMessage},
                         {"", "0", &lineMessage},          {"-3", "0", &lineMessage},
                         {"2147483648", "0", &lineMessage}, {"12", "-1", &passMessage},
                         {"12", "x", &passMessage},        {"12", "", &passMessage},
                         {"0", "x", &lineMessage}};
  for (const TCase& c : cases) {
    SCOPED_TRACE(std::string("line [") + c.line + "] pass [" + c.passCount + "]");
    TBreakPointSetDialog dialog;
    // 7 and 2 are valid values taken before the bad text is typed. Line() and PassCount() must
    // still return them afterwards, which shows that they give the last accepted value and not
    // what stands in the box.
    dialog.SetLine(7);
    dialog.SetPassCount(2);
    dialog.ComboBox2->setEditText(QString::fromUtf8(c.line));
    dialog.ComboBox4->setEditText(QString::fromUtf8(c.passCount));
    dialog.show();
    // One answer for the one message expected; the click returns only after the box has been
    // closed.
    test::TQueuedAnswers answers({Button::Ok});
    dialog.Button1->click();
    ASSERT_EQ(answers.Texts().size(), 1u);
    EXPECT_EQ(answers.Texts()[0], *c.message);
    EXPECT_EQ(dialog.ModalResult(), TModalResult::mrNone) << "the dialog stays open";
    // The message's address tells which box is at fault, so the table needs no extra column for
    // it.
    EXPECT_TRUE(HasFocus(dialog, c.message == &lineMessage ? dialog.ComboBox2 : dialog.ComboBox4));
    EXPECT_EQ(dialog.Line(), 7) << "nothing refused is taken";
    EXPECT_EQ(dialog.PassCount(), 2);
    for (TLineHistory* history : Histories()) EXPECT_TRUE(history->Lines().empty());
  }
}

TEST_F(BreakPointDialogTest, OKTakesTheNumbersAndKeepsTheFourTextsForTheNextDialog) {
  {
    TBreakPointSetDialog dialog;
    dialog.SetFileName("/home/u/a.pl");
    // The blanks around the number are allowed: Line() gives 42, while the history keeps the text
    // " 42 " as typed.
    dialog.ComboBox2->setEditText(" 42 ");
    dialog.SetCondition("$i > 3");
    dialog.ComboBox4->setEditText("2147483647");
    // The queue is empty because no message may appear.
    test::TQueuedAnswers answers({});
    dialog.Button1->click();
    EXPECT_TRUE(answers.Texts().empty());
    EXPECT_EQ(dialog.ModalResult(), TModalResult::mrOk);
    EXPECT_EQ(dialog.Line(), 42);
    // The largest pass count is itself accepted.
    EXPECT_EQ(dialog.PassCount(), 2147483647);
    EXPECT_EQ(dialog.FileName(), "/home/u/a.pl");
    EXPECT_EQ(dialog.Condition(), "$i > 3");
  }
  EXPECT_EQ(BreakPointFileHistory->Lines(), std::vector<std::string>{"/home/u/a.pl"});
  EXPECT_EQ(BreakPointLineHistory->Lines(), std::vector<std::string>{" 42 "});
  EXPECT_EQ(BreakPointExprHistory->Lines(), std::vector<std::string>{"$i > 3"});
  EXPECT_EQ(BreakPointPassHistory->Lines(), std::vector<std::string>{"2147483647"});

  BreakPointExprHistory->Add("$j");
  TBreakPointSetDialog next;
  // One text from the OK above and one added just now.
  ASSERT_EQ(next.ComboBox3->count(), 2);
  EXPECT_EQ(next.ComboBox3->itemText(0), "$j") << "the newest first";
  EXPECT_EQ(next.ComboBox3->itemText(1), "$i > 3");
  EXPECT_EQ(next.ComboBox1->itemText(0), "/home/u/a.pl");
  EXPECT_EQ(next.Condition(), "") << "the lists offer the texts; the boxes start as set";
  EXPECT_EQ(next.ComboBox2->currentText(), "1");
}

TEST_F(BreakPointDialogTest, CancelKeepsNothing) {
  TBreakPointSetDialog dialog;
  // Gives the dialog something that OK would have stored, so the empty histories below mean that
  // Cancel stored nothing.
  dialog.SetCondition("$x");
  dialog.Button2->click();
  EXPECT_EQ(dialog.ModalResult(), TModalResult::mrCancel);
  for (TLineHistory* history : Histories()) EXPECT_TRUE(history->Lines().empty());
}

}  // namespace
}  // namespace qm
