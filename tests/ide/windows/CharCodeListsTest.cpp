// The character-code lists of the run, open and save dialogs, and the status bar's joined texts.
#include <gtest/gtest.h>

#include "ide/windows/CharCodeLists.h"
#include "ide/windows/JoinWithBar.h"

namespace qm {
namespace {

// Checks the mappings between TCharCode values and list positions in both directions, with codes
// and positions outside the lists, and the joining of status texts. Code turns a plain number into
// a TCharCode, so the tables can also hold values such as 0x87 or 0xFF.
TCharCode Code(int value) { return static_cast<TCharCode>(value); }

TEST(CharCodeLists, RunDialogListHoldsNoneSjisJisEucAndUtf8WithoutMark) {
  // The position in this table is the code: 7 gives list index 4, while 4, 5, 6 and 8 are not in
  // the list and fall back to 0.
  const int listIndexOfCode[] = {0, 1, 2, 3, 0, 0, 0, 4, 0};
  for (int code = 0; code <= 8; ++code) {
    SCOPED_TRACE(code);
    EXPECT_EQ(CharCodeToListIndex(Code(code)), listIndexOfCode[code]);
  }
  const TCharCode codeOfListIndex[] = {TCharCode::ccUnknown, TCharCode::ccSJIS, TCharCode::ccJIS, TCharCode::ccEUCJP,
                                       TCharCode::ccUTF8n};
  for (int index = 0; index < 5; ++index) EXPECT_EQ(ListIndexToCharCode(index), codeOfListIndex[index]);
  EXPECT_EQ(ListIndexToCharCode(5), TCharCode::ccUnknown);
  EXPECT_EQ(ListIndexToCharCode(-1), TCharCode::ccUnknown);
}

TEST(CharCodeLists, OpenAndSaveListsHoldTheSevenCodesFromShiftJis) {
  struct TRow {
    int code;
    int index;
  } const rows[] = {{1, 0}, {4, 3}, {7, 6}, {0, 0}, {8, 0}, {0x81, 0}, {0x87, 6}, {0x80, 0}, {0xFF, 0}};
  // The bit 0x80 does not count: 0x87 answers as 7 and gives 6, while 0xFF answers as 0x7F, which
  // is out of range, and gives 0.
  for (const TRow& row : rows) {
    SCOPED_TRACE(row.code);
    EXPECT_EQ(CharCodeToIndex(Code(row.code)), row.index);
  }
  for (int index = 0; index <= 6; ++index) EXPECT_EQ(IndexToCharCode(index), Code(index + 1));
  EXPECT_EQ(IndexToCharCode(7), TCharCode::ccSJIS);
  EXPECT_EQ(IndexToCharCode(-1), TCharCode::ccSJIS);
}

TEST(JoinWithBar, SeparatesEachTextFromTheNextByABar) {
  EXPECT_EQ(JoinWithBar({}), "");
  EXPECT_EQ(JoinWithBar({"挿入"}), "挿入");
  // An empty text keeps its place, so two bars stand side by side.
  EXPECT_EQ(JoinWithBar({"a", "", "c"}), "a||c");
}

}  // namespace
}  // namespace qm
