/*
 * Checks the operations built on the basic edits: return, tab, backspace, line deletion,
 * indenting, the clipboard, write protection, surrogate pairs and wrapped lines. Each test sets
 * kernel options, loads a marked text, runs one or more operations on the pane and compares text
 * and caret through Show. In that notation @ is a surrogate pair, ~ a wrap inside a line and +2 a
 * caret two columns past the row's end. Options stay set on the kernel for the rest of a test, so
 * the table loops assign the ones they depend on before each row.
 */
#include <gtest/gtest.h>

#include <functional>

#include "editor/control/ClipTextLayout.h"
#include "tests/editor/control/ControlerTestSupport.h"

namespace qm::test {
namespace {

class Operations : public ::testing::Test {
protected:
  Operations() { kernel->SetReturnStyle(TReturnStyle::rsLF); }
  TMOXControler& pane() { return fixture.Pane(); }

  ControlerFixture fixture;
  TMOXKernel* kernel = fixture.kernel.get();
};

// The cases at column 8 stand on an empty row. Without smart return, that row is filled with 8
// spaces before the break; with it, the row stays empty. Either way the new caret takes the indent
// of 2 from the line above without writing blanks. Without SaveEndSpace, the free caret at column
// 6 breaks the row right after ab.
TEST_F(Operations, ReturnFollowsSaveEndSpaceSmartReturnAndAutoIndent) {
  kernel->SetFreeCursor(true);
  struct Row {
    const char* name;
    bool saveEndSpace, smartReturn, autoIndent;
    const char* before;
    int32_t freeColumn;  // -1: the caret of the marked text
    const char* after;
  } rows[] = {
      {"plain", true, false, false, "ab|cd", -1, "ab\n|cd"},
      {"auto-indent after an indented line", true, false, true, "  ab|cd", -1, "  ab\n  |cd"},
      {"caret at the start of an indented row moves the row down", true, false, true, "x\n|  ab", -1,
       "x\n\n|  ab"},
      {"caret inside the leading blanks keeps its column", true, false, true, "x\n  |  ab", -1, "x\n\n  |  ab"},
      {"smart return on an empty line puts no blanks on it", true, true, true, "  ab\n|", 8, "  ab\n\n|+2"},
      {"without smart return the gap is filled", true, false, true, "  ab\n|", 8, "  ab\n        \n|+2"},
      {"without SaveEndSpace a free caret returns at the row's end", false, false, false, "ab", 6, "ab\n|"},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    kernel->Options.SaveEndSpace = row.saveEndSpace;
    kernel->Options.SmartReturn = row.smartReturn;
    kernel->Options.AutoIndent = row.autoIndent;
    fixture.Setup(row.before);
    // Keeps the row from the marked text and changes only the column, which may lie past the row's
    // end because the free cursor is on.
    if (row.freeColumn >= 0) pane().SetSelection({TSelectionMode::None, {pane().Caret().Index, row.freeColumn}, {}, {}});
    EXPECT_TRUE(pane().InsertReturn());
    EXPECT_EQ(fixture.Show(), row.after);
  }
}

// The line above is indented to column 5, a tab to 4 and a space. The tab style repeats a tab and
// a space, the other style writes five spaces. The single undo at the end takes back the break and
// the indent together.
TEST_F(Operations, AutoIndentUsesTabsOnlyWhenTheIndentStyleSaysSo) {
  kernel->Options.AutoIndent = true;
  kernel->Options.IndentStyle = TWhiteSpaceStyle::wsTab;
  fixture.Setup("\t x|");
  EXPECT_TRUE(pane().InsertReturn());
  EXPECT_EQ(fixture.Show(), "\t x\n\t |");
  kernel->Options.IndentStyle = TWhiteSpaceStyle::wsSpace;
  fixture.Setup("\t x|");
  EXPECT_TRUE(pane().InsertReturn());
  EXPECT_EQ(fixture.Show(), "\t x\n     |");
  EXPECT_TRUE(pane().Undo());
  EXPECT_EQ(fixture.Text(), u"\t x");
}

TEST_F(Operations, OverwriteReturnMovesToTheNextRowWithoutInserting) {
  kernel->Options.OverWriteReturn = true;
  fixture.Setup("a|b\ncd");
  pane().SetInputMode(TInputMode::Overwrite);
  EXPECT_TRUE(pane().InsertReturn());
  EXPECT_EQ(fixture.Show(), "ab\n|cd");
  // The caret is now on the last row, so there is no next one to move to.
  EXPECT_FALSE(pane().InsertReturn());
}

// The spaces are counted from the caret before the selection is removed. For [ab]|c the caret is
// at column 2, two short of the stop at 4, so ab is replaced by two spaces and not four.
TEST_F(Operations, TabInsertsATabOrSpacesToTheNextStop) {
  struct Row {
    const char* name;
    TWhiteSpaceStyle style;
    const char* before;
    const char* after;
  } rows[] = {
      {"a tab", TWhiteSpaceStyle::wsTab, "a|b", "a\t|b"},
      {"spaces to the stop", TWhiteSpaceStyle::wsSpace, "a|b", "a   |b"},
      {"a whole tab of spaces at a stop", TWhiteSpaceStyle::wsSpace, "abcd|", "abcd    |"},
      {"over a selection", TWhiteSpaceStyle::wsSpace, "[ab]|c", "  |c"},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    kernel->Options.TabStyle = row.style;
    fixture.Setup(row.before);
    EXPECT_TRUE(pane().InsertTab());
    EXPECT_EQ(fixture.Show(), row.after);
  }
}

// Looks upwards for the first line indented less than the caret's column. From column 8, a line at
// 8 is passed over and one at 4 is taken; from 4, with no smaller indent above, the caret goes to
// 0. With a letter before the caret, only that letter is deleted.
TEST_F(Operations, BackspaceUnindentsToTheNearestLessIndentedLine) {
  kernel->Options.BSUnindent = true;
  struct Row {
    const char* name;
    const char* before;
    const char* once;
    const char* twice;
  } rows[] = {
      {"four above eight", "    a\n        b\n        |c", "    a\n        b\n    |c", "    a\n        b\n|c"},
      {"eight above four", "        a\n    b\n        |c", "        a\n    b\n    |c", "        a\n    b\n|c"},
      {"a letter before the caret", "    a\n  x|c", "    a\n  |c", "    a\n  |c"},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    fixture.Setup(row.before);
    EXPECT_TRUE(pane().DeleteBackChar());
    EXPECT_EQ(fixture.Show(), row.once);
    // Equal strings mark a case with a single backspace. The conversion makes this a comparison of
    // characters and not of pointers.
    if (std::string(row.once) != row.twice) {
      EXPECT_TRUE(pane().DeleteBackChar());
      EXPECT_EQ(fixture.Show(), row.twice);
    }
  }
}

TEST_F(Operations, BackspaceAndDeleteAtLineEndsAndTheTextsEnds) {
  struct Row {
    const char* name;
    const char* before;
    bool back;
    bool result;
    const char* after;
  } rows[] = {
      {"back at the very start", "|ab", true, false, "|ab"},
      {"back joins lines", "ab\n|cd", true, true, "ab|cd"},
      {"forward joins lines", "ab|\ncd", false, true, "ab|cd"},
      {"forward at the very end", "ab|", false, false, "ab|"},
      {"back cancels a selection but keeps its text", "a[bc]|d", true, true, "ab|d"},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    fixture.Setup(row.before);
    EXPECT_EQ(row.back ? pane().DeleteBackChar() : pane().DeleteForwardChar(), row.result);
    EXPECT_EQ(fixture.Show(), row.after);
  }
}

TEST_F(Operations, UndoOfABackspaceLeavesTheCaretAfterTheCharacter) {
  fixture.Setup("ab|c");
  EXPECT_TRUE(pane().DeleteBackChar());
  EXPECT_TRUE(pane().Undo());
  EXPECT_EQ(fixture.Show(), "ab|c");
}

TEST_F(Operations, DeleteLineTakesTheLineAndItsEnd) {
  fixture.Setup("ab\nc|d\nef");
  EXPECT_TRUE(pane().DeleteLine());
  EXPECT_EQ(fixture.Show(), "ab\n|ef");
  // The last line has no line end of its own, so the one before it stays and leaves an empty row.
  EXPECT_TRUE(pane().DeleteLine());
  EXPECT_EQ(fixture.Show(), "ab\n|");
  EXPECT_TRUE(pane().Undo());
  EXPECT_EQ(fixture.Text(), u"ab\nef");
}

// The partly selected rows 0 and 2 are indented as whole lines, and the new selection covers them
// in full. The empty row 1 gets no tab, so no trailing blanks appear.
TEST_F(Operations, IndentAndUnindentKeepEmptyRowsAndSelectTheBlock) {
  kernel->Options.IndentStyle = TWhiteSpaceStyle::wsTab;
  fixture.Setup("a[b\n\nc]|d\ne");
  EXPECT_TRUE(pane().Indent());
  EXPECT_EQ(fixture.Show(), "[\tab\n\n\tcd]|\ne");
  EXPECT_TRUE(pane().Unindent());
  EXPECT_EQ(fixture.Show(), "[ab\n\ncd]|\ne");
  EXPECT_FALSE(pane().Unindent());
  EXPECT_EQ(fixture.Text(), u"ab\n\ncd\ne");
  // Undoes the successful unindent, so the refused one after it has left no record. The selection
  // is not restored; the caret goes to the start of the block.
  EXPECT_TRUE(pane().Undo());
  EXPECT_EQ(fixture.Show(), "|\tab\n\n\tcd\ne");
  fixture.Setup("x\n|\ny");
  EXPECT_FALSE(pane().Indent()) << "a block without text";
  EXPECT_EQ(fixture.Text(), u"x\n\ny");
}

TEST_F(Operations, IndentWithSpacesUsesOneTabWidthOfSpaces) {
  fixture.Setup("a|b");
  EXPECT_TRUE(pane().Indent());
  EXPECT_EQ(fixture.Text(), u"    ab");
  kernel->Options.IndentStyle = TWhiteSpaceStyle::wsSpace;
  // A leading tab counts as one indent step even when the style is spaces. It is removed and the
  // two spaces behind it stay.
  fixture.Setup("\t  x|");
  EXPECT_TRUE(pane().Unindent());
  EXPECT_EQ(fixture.Text(), u"  x");
}

TEST_F(Operations, CopyCutAndPasteAStreamAndABox) {
  fixture.Setup("a[bc]|d");
  EXPECT_TRUE(pane().CutToClipboard());
  EXPECT_EQ(fixture.Show(), "a|d");
  EXPECT_TRUE(pane().PasteFromClipboard());
  EXPECT_EQ(fixture.Show(), "abc|d");
  fixture.Load(u"abcd\nefgh");
  pane().SetSelection({TSelectionMode::Box, {}, {0, 1}, {1, 3}});
  EXPECT_TRUE(pane().CopyToClipboard());
  ASSERT_TRUE(fixture.clipboard.held);
  EXPECT_TRUE(fixture.clipboard.held->Box);
  EXPECT_EQ(fixture.clipboard.held->Bytes, EncodeRectText({u"bc", u"fg"}));
  // Ends the box selection, so that the paste goes in at the start of the text as a column and
  // replaces nothing.
  pane().SetSelection({TSelectionMode::None, {0, 0}, {}, {}});
  EXPECT_TRUE(pane().PasteFromClipboard());
  EXPECT_EQ(fixture.Text(), u"bcabcd\nfgefgh");
}

// Removing the selected text and inserting the new one are recorded apart, so the first undo stops
// at ad.
TEST_F(Operations, PasteWithASelectionMakesTwoUndoSteps) {
  fixture.clipboard.held = TClipboardText{false, EncodePlaneText(u"XY")};
  fixture.Setup("a[bc]|d");
  EXPECT_TRUE(pane().PasteFromClipboard());
  EXPECT_EQ(fixture.Show(), "aXY|d");
  EXPECT_TRUE(pane().Undo());
  EXPECT_EQ(fixture.Text(), u"ad");
  EXPECT_TRUE(pane().Undo());
  EXPECT_EQ(fixture.Text(), u"abcd");
}

// A pasted CR that meets a LF forms one line end with it: x and CR put before the LF of y and A
// give two rows, not three. Undo has to take that pair apart again and leave the original LF.
TEST_F(Operations, UndoAndRedoOfAPasteThatJoinsALineEndRestoreEachText) {
  kernel->SetReturnStyle(TReturnStyle::rsCRLF);  // pasted line ends are kept as they come
  struct Row {
    const char* name;
    const char16_t* text;
    TLinePosition caret;
    const char16_t* pasted;
  } rows[] = {
      {"a CR pasted before a LF", u"y\nA", {0, 1}, u"x\r"},
      {"a LF pasted after a CR", u"y\rA", {1, 0}, u"\nx"},
      {"a lone CR pasted before a LF", u"y\nA", {0, 1}, u"\r"},
      {"a control character and a CR pasted before a LF", u"y\nA", {0, 1}, u"\x02\r"},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    fixture.Load(row.text);
    pane().SetSelection({TSelectionMode::None, row.caret, {}, {}});
    fixture.clipboard.held = TClipboardText{false, EncodePlaneText(row.pasted)};
    ASSERT_TRUE(pane().PasteFromClipboard());
    // Taken from the pane and not written out per case, as the test is about redo giving the same
    // text again.
    const std::u16string pasted = fixture.Text();
    EXPECT_TRUE(pane().Undo());
    EXPECT_EQ(Narrow(fixture.Text()), Narrow(row.text));
    EXPECT_TRUE(pane().Redo());
    EXPECT_EQ(Narrow(fixture.Text()), Narrow(pasted));
  }
}

// The selection must survive, so the clipboard's content has to be checked before the selected
// text is deleted. The malformed box has a row count but no rows after it.
TEST_F(Operations, PasteWithNothingUsableChangesNothing) {
  struct Row {
    const char* name;
    std::optional<TClipboardText> offer;
  } rows[] = {
      {"an empty clipboard", std::nullopt},
      {"empty text", TClipboardText{false, ""}},
      {"a malformed box", TClipboardText{true, std::string("\x05\x00\x00\x00", 4)}},
      {"a box of no rows", TClipboardText{true, EncodeRectText({})}},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    fixture.clipboard.held = row.offer;
    fixture.Setup("a[bc]|d");
    EXPECT_FALSE(pane().PasteFromClipboard());
    EXPECT_EQ(fixture.Show(), "a[bc]|d");
    EXPECT_FALSE(kernel->CanUndo());
  }
}

// Each refused command must return false; the three accepted below it, such as 3, which moves
// left, must still return true and leave the text as it was.
TEST_F(Operations, WriteProtectRefusesEditsButNotMotionsOrCopies) {
  fixture.Setup("a[bc]|d");
  kernel->Options.WriteProtect = true;
  for (int32_t code : {515, 516, 517, 518, 519, 521, 522, 523, 524, 525, 526, 527, 514})
    EXPECT_FALSE(pane().ExecuteCommand(code)) << code;
  EXPECT_FALSE(pane().InsertChars(u"x", 1));
  EXPECT_TRUE(pane().ExecuteCommand(513));
  EXPECT_TRUE(pane().ExecuteCommand(262));
  EXPECT_TRUE(pane().ExecuteCommand(3));
  EXPECT_EQ(fixture.Text(), u"abcd");
}

// U+20BB7 is a pair of code units that every edit and motion takes whole.
TEST_F(Operations, ASurrogatePairIsNeverSplit) {
  struct Row {
    const char* name;
    const char* before;
    std::function<void(TMOXControler&)> act;
    const char* after;
  } rows[] = {
      {"backspace", "a@|b", [](TMOXControler& p) { p.DeleteBackChar(); }, "a|b"},
      {"delete", "a|@b", [](TMOXControler& p) { p.DeleteForwardChar(); }, "a|b"},
      {"right", "a|@b", [](TMOXControler& p) { p.ExecuteCommand(4); }, "a@|b"},
      {"left", "a@|b", [](TMOXControler& p) { p.ExecuteCommand(3); }, "a|@b"},
      {"select right", "a|@b", [](TMOXControler& p) { p.ExecuteCommand(8); }, "a[@]|b"},
      {"overwrite one character by a pair", "|ab",
       [](TMOXControler& p) {
         p.SetInputMode(TInputMode::Overwrite);
         p.InsertChars(Widen("@").c_str(), 2);
       },
       "@|b"},
      {"overwrite a pair by one character", "|@b",
       [](TMOXControler& p) {
         p.SetInputMode(TInputMode::Overwrite);
         p.InsertChars(u"x", 1);
       },
       "x|b"},
      {"down onto a pair's second half", "ab|c\n@@",
       [](TMOXControler& p) { p.ExecuteCommand(2); }, "abc\n@|@"},
      {"box right edge in a pair", "|@ab\nxyz",
       [](TMOXControler& p) {
         p.SetSelection({TSelectionMode::Box, {}, {0, 0}, {1, 1}});
         p.DeleteSelection();
       },
       "ab\n|yz"},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    fixture.Setup(row.before);
    pane().SetInputMode(TInputMode::Insert);
    row.act(pane());
    EXPECT_EQ(fixture.Show(), row.after);
  }
}

}  // namespace
}  // namespace qm::test

namespace qm::test {
namespace {

// The same pane with rows of at most 4 columns and word wrap on, so that short texts already give
// lines of several rows.
class WrappedRows : public Operations {
protected:
  WrappedRows() {
    kernel->SetMaxLength(4);
    kernel->SetWordWrap(true);
  }
};

TEST_F(WrappedRows, LineOperationsTakeEveryRowOfTheLogicalLine) {
  fixture.Setup("abcdefghij\nxy");
  ASSERT_EQ(fixture.Show(), "|abcd~efgh~ij\nxy");
  // The middle row of the three that make up the first line. Deleting from here must remove all
  // three, and the indent further down must go to the start of the line, not of this row.
  pane().SetSelection({TSelectionMode::None, {1, 2}, {}, {}});
  EXPECT_TRUE(pane().DeleteLine());
  EXPECT_EQ(fixture.Show(), "|xy");
  EXPECT_TRUE(pane().Undo());
  EXPECT_EQ(fixture.Text(), u"abcdefghij\nxy");
  pane().SetSelection({TSelectionMode::None, {1, 1}, {}, {}});
  kernel->Options.IndentStyle = TWhiteSpaceStyle::wsTab;
  EXPECT_TRUE(pane().Indent());
  EXPECT_EQ(fixture.Text(), u"\tabcdefghij\nxy");
  EXPECT_TRUE(pane().Undo());
  EXPECT_TRUE(pane().Redo());
  EXPECT_EQ(fixture.Text(), u"\tabcdefghij\nxy");
}

// ab c fills the 4 columns exactly. One more letter moves the last word to a new row, and the
// caret with it. After the undo that row is gone, so the caret must return to row 0, column 4,
// where typing x then wraps in the same way.
TEST_F(WrappedRows, UndoingTypingThatWrappedAWordPutsTheCaretBackOnItsRow) {
  fixture.Setup("ab c|");
  ASSERT_EQ(fixture.Show(), "ab c|");
  EXPECT_TRUE(pane().InsertChars(u"d", 1));
  ASSERT_EQ(fixture.Show(), "ab ~cd|");
  EXPECT_TRUE(pane().Undo());
  EXPECT_EQ(fixture.Show(), "ab c|");
  EXPECT_TRUE(pane().InsertChars(u"x", 1));
  EXPECT_EQ(fixture.Show(), "ab ~cx|");
}

}  // namespace
}  // namespace qm::test
