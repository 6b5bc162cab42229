/*
 * Checks a pane's editing calls: typing, replacing, deleting, inserting boxes and moving text by a
 * drop, with the measures for boxes, indents and scrolling. The edit tests load a text, make a
 * call and compare the result through Show, in which | is the caret and [ ] the selection; many
 * then step through Undo and Redo. Text reaches the pane as units with a count or through a reader
 * callback. Pane and kernel live for a whole test, so what one table row sets can carry over to
 * the next.
 */
#include <gtest/gtest.h>

#include <functional>

#include "editor/control/ClipTextLayout.h"
#include "editor/document/UnitsReader.h"
#include "tests/editor/control/ControlerTestSupport.h"

namespace qm::test {
namespace {

using Action = std::function<void(TMOXControler&)>;

class EditEngine : public ::testing::Test {
protected:
  EditEngine() { kernel->SetReturnStyle(TReturnStyle::rsLF); }
  TMOXControler& pane() { return fixture.Pane(); }
  void SelectBox(TLinePosition a, TLinePosition b) { pane().SetSelection({TSelectionMode::Box, {}, a, b}); }

  ControlerFixture fixture;
  TMOXKernel* kernel = fixture.kernel.get();
};

// Inserts encoded box bytes at the caret as one undo group. The bytes are read as 16-bit units,
// hence the halved size. The group is closed after a refusal too, so that callers can check that
// nothing was recorded.
bool PutBox(TMOXControler& pane, const std::string& bytes) {
  TUnitsReader reader(reinterpret_cast<const char16_t*>(bytes.data()), static_cast<int64_t>(bytes.size() / 2));
  pane.Kernel().BeginUndoGroup();
  const bool done = pane.InsertBox(pane.Caret(), &TUnitsReader::ReadProc, &reader);
  pane.Kernel().EndUndoGroup();
  return done;
}

// The undone state has its own column because undo does not restore a selection: a[bc]|d comes
// back as abc|d. The caret depends on the call as well. For {0, 1}, {0, 3}, undoing ReplaceText
// puts it at the first position, a|bcd, and undoing DeleteRange at the second, abc|d.
TEST_F(EditEngine, EveryEditIsUndoneAndRedoneWithItsCaret) {
  struct Row {
    const char* name;
    const char* before;
    Action edit;
    const char* after;
    const char* undone;
  } rows[] = {
      {"typed text", "a|bc", [](TMOXControler& p) { p.InsertChars(u"XY", 2); }, "aXY|bc", "a|bc"},
      {"typed over a selection", "a[bc]|d", [](TMOXControler& p) { p.InsertChars(u"Z", 1); }, "aZ|d", "abc|d"},
      {"overwrite", "a|bcd",
       [](TMOXControler& p) {
         p.SetInputMode(TInputMode::Overwrite);
         p.InsertChars(u"XY", 2);
       },
       "aXY|d", "a|bcd"},
      {"overwrite stops at the line end", "ab|c\nd",
       [](TMOXControler& p) {
         p.SetInputMode(TInputMode::Overwrite);
         p.InsertChars(u"XYZ", 3);
       },
       "abXYZ|\nd", "ab|c\nd"},
      {"replace forwards", "|abcd", [](TMOXControler& p) { p.ReplaceText({0, 1}, {0, 3}, 1, u"Q"); }, "aQ|d", "a|bcd"},
      {"replace backwards leaves the caret before the new text", "|abcd",
       [](TMOXControler& p) { p.ReplaceText({0, 3}, {0, 1}, 1, u"Q"); }, "a|Qd", "abc|d"},
      {"replace across lines", "|ab\ncd", [](TMOXControler& p) { p.ReplaceText({0, 1}, {1, 1}, 2, u"\n\n"); },
       "a\n\n|d", "a|b\ncd"},
      {"delete forwards keeps the caret at the earlier end", "|abcd",
       [](TMOXControler& p) { p.DeleteRange({0, 3}, {0, 1}); }, "a|d", "a|bcd"},
      {"delete backwards", "|abcd", [](TMOXControler& p) { p.DeleteRange({0, 1}, {0, 3}); }, "a|d", "abc|d"},
      {"delete a selection", "a[b\nc]|d", [](TMOXControler& p) { p.DeleteSelection(); }, "a|d", "ab\nc|d"},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    fixture.Setup(row.before);
    // The overwrite rows change the pane's mode, so each row starts by setting insert mode.
    pane().SetInputMode(TInputMode::Insert);
    row.edit(pane());
    EXPECT_EQ(fixture.Show(), row.after);
    EXPECT_TRUE(pane().Undo());
    EXPECT_EQ(fixture.Show(), row.undone);
    EXPECT_TRUE(pane().Redo());
    EXPECT_EQ(fixture.Show(), row.after);
  }
}

// The box covers columns 1 to 3, so bc, fg and jk go. Undo puts the caret at the box's top row and
// right edge.
TEST_F(EditEngine, ABoxIsDeletedRowByRowAndComesBackWhole) {
  fixture.Load(u"abcd\nefgh\nijkl");
  SelectBox({0, 1}, {2, 3});
  EXPECT_TRUE(pane().DeleteSelection());
  EXPECT_EQ(fixture.Show(), "ad\neh\ni|l");
  EXPECT_TRUE(pane().Undo());
  EXPECT_EQ(fixture.Show(), "abc|d\nefgh\nijkl");
  EXPECT_TRUE(pane().Redo());
  EXPECT_EQ(fixture.Show(), "ad\neh\ni|l");
}

// Z has no row to go into, so a new one is added, with one space to bring Z to the caret's column
// 1.
TEST_F(EditEngine, ABoxGoesInAsAColumnAndGrowsNewRowsIndented) {
  fixture.Setup("a|b\ncd");
  ASSERT_TRUE(PutBox(pane(), EncodeRectText({u"X", u"Y", u"Z"})));
  EXPECT_EQ(fixture.Show(), "aXb\ncYd\n Z|");
  EXPECT_TRUE(pane().Undo());
  EXPECT_EQ(fixture.Show(), "a|b\ncd");
  EXPECT_TRUE(pane().Redo());
  EXPECT_EQ(fixture.Show(), "aXb\ncYd\n Z|");
}

TEST_F(EditEngine, ABoxBeyondShortRowsPadsThemWithSpaces) {
  fixture.Setup("abcd|\nx\nlast");
  ASSERT_TRUE(PutBox(pane(), EncodeRectText({u"1", u"2"})));
  EXPECT_EQ(fixture.Show(), "abcd1\nx   2\n|last");
}

// The first four bytes hold the row count and the next four the first row's length. The stream cut
// in its last row begins with a good row, which must not be left in the text either.
TEST_F(EditEngine, AMalformedBoxStreamInsertsNothing) {
  const std::string good = EncodeRectText({u"XY", u"Z"});
  struct Row {
    const char* name;
    std::string bytes;
  } rows[] = {
      {"cut inside the last row", good.substr(0, good.size() - 2)},
      {"a row count beyond the data", std::string("\xff\xff\xff\x7f", 4) + good.substr(4)},
      {"a row length beyond the data", good.substr(0, 4) + std::string("\x00\x00\x00\x40", 4) + good.substr(8)},
      {"no rows", EncodeRectText({})},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    fixture.Setup("a|b\ncd");
    EXPECT_FALSE(PutBox(pane(), row.bytes));
    EXPECT_EQ(fixture.Show(), "a|b\ncd");
    EXPECT_FALSE(kernel->CanUndo());
  }
}

// The drop position refers to the text before the move. Taking out bc shifts the rest of its row,
// so {0, 5} becomes column 3 of adef, while a drop on another row keeps its column. A drop past
// the row's end is padded with spaces.
TEST_F(EditEngine, AMovingDropTakesTheRangeToWhereTheDropLandsAfterIt) {
  kernel->SetFreeCursor(true);
  struct Row {
    const char* name;
    TLinePosition drop;
    bool result;
    const char* after;
  } rows[] = {
      {"later on the same row", {0, 5}, true, "adebc|f\ngh"},
      {"on a later row", {1, 1}, true, "adef\ngbc|h"},
      {"beyond a later row's end", {1, 4}, true, "adef\ngh  bc|"},
      {"before the range", {0, 0}, true, "bc|adef\ngh"},
      {"inside the range", {0, 2}, false, "a|bcdef\ngh"},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    fixture.Setup("a|bcdef\ngh");
    kernel->BeginUndoGroup();
    TUnitsReader reader(u"bc", 2);
    EXPECT_EQ(pane().MoveDropped(row.drop, {0, 1}, {0, 3}, 2, &TUnitsReader::ReadProc, &reader), row.result);
    kernel->EndUndoGroup();
    EXPECT_EQ(fixture.Show(), row.after);
    if (!row.result) continue;
    EXPECT_TRUE(pane().Undo());
    EXPECT_EQ(fixture.Text(), u"abcdef\ngh");
  }
}

TEST_F(EditEngine, AnInsertOfNothingIsRefusedWithoutARecord) {
  fixture.Setup("a|b");
  kernel->BeginUndoGroup();
  EXPECT_FALSE(pane().InsertCore({0, 1}, 0, false, &TUnitsReader::ReadProc, nullptr));
  kernel->EndUndoGroup();
  EXPECT_FALSE(kernel->CanUndo());
}

// Tab stops are 4 columns apart: from column 2 to 9 the fill is a tab to 4, a tab to 8 and one
// space. From 5 to 7 no stop is reached, so spaces are used. One undo removes fill and text
// together.
TEST_F(EditEngine, AFreeCaretGapIsFilledInTheSameInsert) {
  kernel->SetFreeCursor(true);
  struct Row {
    const char* name;
    TWhiteSpaceStyle fill;
    const char* text;
    int32_t column;
    const char* after;
  } rows[] = {
      {"spaces", TWhiteSpaceStyle::wsSpace, "abcd", 10, "abcd      X|"},
      {"tabs across two tab stops and a space", TWhiteSpaceStyle::wsTab, "ab", 9, "ab\t\t X|"},
      {"spaces when no tab stop is crossed", TWhiteSpaceStyle::wsTab, "abcde", 7, "abcde  X|"},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    kernel->Options.FillStyle = row.fill;
    fixture.Setup(row.text);
    EXPECT_TRUE(pane().InsertText({0, row.column}, u"X", 1));
    EXPECT_EQ(fixture.Show(), row.after);
    EXPECT_TRUE(pane().Undo());
    EXPECT_EQ(fixture.Text(), Widen(row.text));
    EXPECT_FALSE(kernel->CanUndo());
  }
}

TEST_F(EditEngine, ABoxListNamesEachRowsCharactersBetweenTheColumns) {
  fixture.Load(u"0\n1\n2\nabcdef\nab\nabcdef");
  TBoxList list;
  EXPECT_EQ(pane().BuildBoxList({3, 2}, {5, 2}, list), 0) << "equal columns";
  EXPECT_EQ(pane().BuildBoxList({0, 3}, {2, 6}, list), 0) << "beyond every row's end";
  EXPECT_TRUE(list.Rows.empty());
  // The corners come in reverse order on both axes; the list still runs from row 3 down and from
  // column 1 to 5.
  const int64_t size = pane().BuildBoxList({5, 5}, {3, 1}, list);
  EXPECT_EQ(list.FirstRow, 3);
  ASSERT_EQ(list.Rows.size(), 3u);
  EXPECT_EQ(list.Rows[0].Start, 1);
  EXPECT_EQ(list.Rows[0].Count, 4);
  EXPECT_EQ(list.Rows[1].Count, 1);
  std::string bytes;
  pane().WriteBox(list, [](void* out, const void* data, int32_t count) {
    static_cast<std::string*>(out)->append(static_cast<const char*>(data), static_cast<size_t>(count));
    return count;
  }, &bytes);
  EXPECT_EQ(bytes, EncodeRectText({u"bcde", u"b", u"bcde"}));
  EXPECT_EQ(size, static_cast<int64_t>(bytes.size()));
}

// The search runs upwards from the given row. From row 3 it passes the blank rows 2 and 1 and
// measures the tab of row 0; above row 0 there is nothing, which gives -1 and a width of 0.
TEST_F(EditEngine, TheIndentMeasureSkipsLinesOfBlanksOnly) {
  fixture.Load(u"\tabc\n\n  \nx");
  int32_t width = -1;
  EXPECT_EQ(pane().MeasureIndent(3, width), 0);
  EXPECT_EQ(width, kernel->TabWidth());
  EXPECT_EQ(pane().MeasureIndent(0, width), -1);
  EXPECT_EQ(width, 0);
}

TEST_F(EditEngine, WheelAndScrollAcceleration) {
  EXPECT_EQ(TMOXControler::ScrollAccel(4), 4);
  EXPECT_EQ(TMOXControler::ScrollAccel(-5), -10);
  std::u16string text;
  for (int i = 0; i < 40; ++i) text += u"row\n";
  fixture.Load(text);
  pane().SetTopRow(20);
  // Half a notch of 60 moves nothing but is kept, so the second one completes 120 and scrolls one
  // row. With the second argument true, a whole notch moves four rows, from 19 to 23.
  pane().Wheel(60, false, false);
  EXPECT_EQ(pane().TopRow(), 20);
  pane().Wheel(60, false, false);
  EXPECT_EQ(pane().TopRow(), 19);
  pane().Wheel(-120, true, false);
  EXPECT_EQ(pane().TopRow(), 23);
}

}  // namespace
}  // namespace qm::test
