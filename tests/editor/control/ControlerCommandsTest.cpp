/*
 * Runs the editor's command codes as one long script and compares the whole pane after each step,
 * then checks what edits in one pane do to the caret of another. RunScript() sets up the text,
 * feeds kScript to the acting pane and makes sure that all panes keep their carets inside the
 * document. It serves a single pane and the second of two, so a command that reached the wrong
 * pane would show. The later tests call edit functions directly with two panes on one document, or
 * block commands with a busy scroll stepper.
 */
#include <gtest/gtest.h>

#include "tests/editor/control/ControlerTestSupport.h"

namespace qm::test {
namespace {

// A step has no starting text because it works on what the step before it left, so a step added or
// removed changes the expectations of those after it. For example, code 8 turns "|ab" into "[a]|b"
// and code 6 extends that same selection to the next row. The result tells whether the code was
// carried out, not whether anything moved: 257 returns true at the top of the text, while 520 and
// the unknown 999 return false.
struct Step {
  int32_t code;
  bool result;
  // "top=" and "left=" appear when the pane is scrolled: code 259 puts row 2, the last one, at the
  // top, and 261 goes to column 79.
  const char* after;
};

// Every command code once or more, each step starting where the one before left off.
const Step kScript[] = {
    {4, true, "a|b cd\nef\nghij"},
    {2, true, "ab cd\ne|f\nghij"},
    {1, true, "a|b cd\nef\nghij"},
    {3, true, "|ab cd\nef\nghij"},
    {8, true, "[a]|b cd\nef\nghij"},
    {6, true, "[ab cd\ne]|f\nghij"},
    {5, true, "[a]|b cd\nef\nghij"},
    {7, true, "|ab cd\nef\nghij"},
    {12, true, "a|b cd\nef\nghij box(0,0-0,1)"},
    {10, true, "ab cd\ne|f\nghij box(0,0-1,1)"},
    {9, true, "a|b cd\nef\nghij box(0,0-0,1)"},
    {11, true, "|ab cd\nef\nghij"},
    {16, true, "ab |cd\nef\nghij"},
    {15, true, "|ab cd\nef\nghij"},
    {14, true, "ab cd\nef\n|ghij"},
    {13, true, "|ab cd\nef\nghij"},
    {20, true, "[ab ]|cd\nef\nghij"},
    {19, true, "|ab cd\nef\nghij"},
    {18, true, "[ab cd\nef\n]|ghij"},
    {17, true, "|ab cd\nef\nghij"},
    {24, true, "ab |cd\nef\nghij box(0,0-0,3)"},
    {22, true, "ab cd\nef\nghi|j box(0,0-2,3)"},
    {21, true, "ab |cd\nef\nghij box(0,0-0,3)"},
    {23, true, "|ab cd\nef\nghij"},
    {26, true, "ab cd|\nef\nghij"},
    {25, true, "|ab cd\nef\nghij"},
    {28, true, "[ab cd]|\nef\nghij"},
    {27, true, "|ab cd\nef\nghij"},
    {30, true, "ab cd|\nef\nghij box(0,0-0,5)"},
    {29, true, "|ab cd\nef\nghij"},
    {32, true, "ab cd\nef\nghij|"},
    {31, true, "|ab cd\nef\nghij"},
    {34, true, "[ab cd\nef\nghij]|"},
    {33, true, "|ab cd\nef\nghij"},
    {36, true, "ab cd\nef\nghij| box(0,0-2,4)"},
    {35, true, "|ab cd\nef\nghij"},
    {257, true, "|ab cd\nef\nghij"},
    {257, true, "|ab cd\nef\nghij"},
    {259, true, "|ab cd\nef\nghij top=2"},
    {258, true, "|ab cd\nef\nghij"},
    {261, true, "|ab cd\nef\nghij left=79"},
    {260, true, "|ab cd\nef\nghij"},
    {262, true, "[ab cd\nef\nghij]|"},
    {513, true, "[ab cd\nef\nghij]|"},
    {514, true, "|"},
    {515, true, "ab cd\nef\nghij|"},
    {516, true, "|"},
    {517, true, "ab cd\nef\nghij|"},
    {31, true, "|ab cd\nef\nghij"},
    {518, true, "[    ab cd]|\nef\nghij"},
    {519, true, "[ab cd]|\nef\nghij"},
    {520, false, "[ab cd]|\nef\nghij"},
    {521, true, "\n|\nef\nghij"},
    {523, true, "\n\t|\nef\nghij"},
    {522, true, "\n|\nef\nghij"},
    {524, true, "\n|ef\nghij"},
    {525, true, "|ef\nghij"},
    {526, true, "|f\nghij"},
    {527, true, "|ghij"},
    {516, true, "f\n|ghij"},
    {999, false, "f\n|ghij"},
};

// Panes are numbered from 0, and the text is set up and shown through the acting one.
void RunScript(ControlerFixture& fixture, int acting) {
  fixture.kernel->SetReturnStyle(TReturnStyle::rsLF);
  fixture.Setup("|ab cd\nef\nghij", acting);
  for (const Step& step : kScript) {
    SCOPED_TRACE("code " + std::to_string(step.code));
    EXPECT_EQ(fixture.Pane(acting).ExecuteCommand(step.code), step.result);
    EXPECT_EQ(fixture.Show(acting), step.after);
    // Another pane keeps a caret inside the text.
    for (auto& pane : fixture.panes) {
      const TLinePosition caret = pane->Caret();
      // An assertion and not an expectation, because the next line dereferences the row at this
      // index. After a step that empties the text, one row is still left to stand in.
      ASSERT_LT(caret.Index, fixture.kernel->Document().LineCount());
      // An offset equal to the length is allowed: it is the place behind the last character.
      EXPECT_LE(caret.Offset, fixture.kernel->Document().GetLine(caret.Index)->Length);
    }
  }
}

TEST(CommandScript, EveryCodeInOnePane) {
  ControlerFixture fixture(1);
  RunScript(fixture, 0);
}

TEST(CommandScript, EveryCodeInTheSecondOfTwoPanes) {
  ControlerFixture fixture(2);
  fixture.Pane(0).SetSelection({TSelectionMode::None, {2, 2}, {}, {}});
  RunScript(fixture, 1);
  // The script selects in the other pane many times, and none of that may reach this one.
  EXPECT_EQ(fixture.Pane(0).Selection().Mode(), TSelectionMode::None);
}

TEST(CommandScript, AnotherPanesCaretFollowsRowsInsertedAndRemovedAboveIt) {
  ControlerFixture fixture(2);
  fixture.kernel->SetReturnStyle(TReturnStyle::rsLF);
  fixture.Setup("ab\ncd\nef|gh", 0);
  fixture.Pane(1).SetSelection({TSelectionMode::None, {0, 0}, {}, {}});
  // Two rows come in above pane 0's caret, which goes from row 2 to row 4 and keeps its offset of
  // 2.
  EXPECT_TRUE(fixture.Pane(1).InsertChars(u"x\ny\n", 4));
  EXPECT_EQ(fixture.Show(0), "x\ny\nab\ncd\nef|gh");
  // Removes rows 1 to 3, so the caret's row 4 becomes row 1.
  EXPECT_TRUE(fixture.Pane(1).DeleteRange({1, 0}, {4, 0}));
  EXPECT_EQ(fixture.Show(0), "x\nef|gh");
  // This range holds the caret itself, which falls back to the start of the range.
  EXPECT_TRUE(fixture.Pane(1).DeleteRange({0, 0}, {1, 4}));
  EXPECT_EQ(fixture.Show(0), "|");
}

TEST(CommandScript, AnotherPanesCaretStaysInsideItsShortenedRowAndOffPairs) {
  ControlerFixture fixture(2);
  fixture.Setup("ab@cd|", 0);
  fixture.Pane(1).SetSelection({TSelectionMode::None, {0, 0}, {}, {}});
  // The pair "@" takes two units, so c and d are units 4 and 5 and the caret stands at 6. After
  // the deletion the row is 4 long and the caret is pulled back to its end.
  EXPECT_TRUE(fixture.Pane(1).DeleteRange({0, 4}, {0, 6}));
  EXPECT_EQ(fixture.Show(0), "ab@|");
  fixture.Pane(0).SetSelection({TSelectionMode::None, {0, 4}, {}, {}});
  // Two units become one, so a caret left at 4 would lie behind the row's new end at 3.
  EXPECT_TRUE(fixture.Pane(1).ReplaceText({0, 2}, {0, 4}, 1, u"x"));
  EXPECT_EQ(fixture.Show(0), "abx|");
}

TEST(CommandScript, CommandsWaitWhileASmoothScrollRuns) {
  struct Stepper : TControlerScrollStepper {
    // Stays true for the whole test, which keeps the pane in the state of a scroll that has not
    // finished.
    bool Busy() const override { return busy; }
    bool Start(int32_t, int32_t) override { return false; }
    void Finish() override {}
    bool busy = true;
  } stepper;
  ControlerFixture fixture(1);
  fixture.Setup("|ab");
  fixture.Pane().SetScrollStepper(&stepper);
  // Covers a motion, select all, a line break and undo, so the wait is shown to hold across the
  // groups of codes and not just for motions.
  for (int32_t code : {4, 262, 521, 516}) EXPECT_FALSE(fixture.Pane().ExecuteCommand(code)) << code;
  EXPECT_EQ(fixture.Show(), "|ab");
  fixture.Pane().SetScrollStepper(nullptr);
}

}  // namespace
}  // namespace qm::test
