// Tests of the paged line store on fixed cases: many lines, long lines, cursors, line ends,
// clearing, stored texts, 64-bit offsets and refusals.
#include "editor/document/DocumentList.h"

#include <gtest/gtest.h>

#include <signal.h>
#include <sys/resource.h>

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "tests/editor/document/LineStoreText.h"

namespace qm {
namespace {

using test::LineText;
using test::SetText;
using test::StoreText;
using test::TextOf;

// Three pages of four lines keep at most 12 lines in memory and the arena has 8 entries, so a
// store of a few dozen lines already has to page both blocks and texts.
constexpr TDocumentListSizes kTiny{.PageCount = 3, .BlockSize = 4, .ArenaSize = 256, .ArenaEntries = 8};

// The seed shifts where the run starts: seed 1 begins at 0x301F, seed 2 at 0x303E. Values stay
// within 0x3000 to 0x7FFF, so no zero and no surrogate occurs, and texts longer than 0x5000
// characters wrap around.
std::u16string Pattern(size_t length, char16_t seed) {
  std::u16string text(length, u'\0');
  for (size_t i = 0; i < length; ++i) text[i] = static_cast<char16_t>(0x3000 + (seed * 31 + i) % 0x5000);
  return text;
}

// Fills a store with lines "<i>" each ending in LF, the last one in the end-of-document kind.
void FillNumbered(TDocumentList& list, int32_t count) {
  // The lines must exist, empty, before they can be set. The cursor is located once, because
  // SetText leaves it on the next line.
  list.InsertLines(0, count);
  TBlockCursor cursor;
  list.LocateLine(cursor, 0);
  for (int32_t i = 0; i < count; ++i) {
    const std::string digits = std::to_string(i);
    SetText(list, cursor, std::u16string(digits.begin(), digits.end()), i + 1 == count ? kEndOfDocument : kEndLF);
  }
}

// Gives the text FillNumbered put in line i, as the expected value.
std::u16string Numbered(int32_t i) {
  const std::string digits = std::to_string(i);
  return std::u16string(digits.begin(), digits.end());
}

TEST(DocumentList, HundredThousandShortLinesKeepSixteenBlocksResidentAndWalkBackIntact) {
  constexpr int32_t kLines = 100000;
  TDocumentList list;
  list.InsertLines(0, kLines);
  TBlockCursor cursor;
  list.LocateLine(cursor, 0);
  int32_t mostResident = 0;
  // Texts repeat every 80 lines, so a line read from the wrong place shows up unless it is off by
  // a multiple of 80.
  for (int32_t i = 0; i < kLines; ++i) {
    SetText(list, cursor, std::u16string(1, static_cast<char16_t>(u'ぁ' + i % 80)), i + 1 == kLines ? kEndOfDocument : kEndLF);
    mostResident = std::max(mostResident, list.ResidentBlockCount());
  }
  // Equality checks two things: the limit was never exceeded, and the store was large enough to
  // reach it.
  EXPECT_EQ(mostResident, 16);
  list.CheckInvariants();

  list.LocateLine(cursor, 0);
  int32_t walked = 0;
  while (const TLineRecord* record = list.NextLine(cursor)) {
    ASSERT_EQ(TextOf(record), std::u16string(1, static_cast<char16_t>(u'ぁ' + walked % 80))) << walked;
    ++walked;
    ASSERT_LE(list.ResidentBlockCount(), 16);
  }
  EXPECT_EQ(walked, kLines);

  list.LocateLine(cursor, kLines - 1);
  for (int32_t i = kLines - 1; i >= 0; i -= 1) {
    ASSERT_EQ(TextOf(list.PrevLine(cursor)), std::u16string(1, static_cast<char16_t>(u'ぁ' + i % 80))) << i;
  }
  EXPECT_EQ(list.PrevLine(cursor), nullptr);
  // The range includes its last line, and the end-of-document kind counts as a line end: 99999 LFs
  // and one document end make 100000.
  EXPECT_EQ(list.CountLineEnds(0, kLines - 1), kLines);
  list.CheckInvariants();
}

TEST(DocumentList, CursorsStopAfterTheLastLineAndBeforeTheFirst) {
  TDocumentList list(kTiny);
  FillNumbered(list, 10);  // blocks of 4, 4 and 2 lines
  TBlockCursor cursor;
  list.LocateLine(cursor, 0);
  std::vector<std::u16string> forward;
  while (const TLineRecord* record = list.NextLine(cursor)) forward.push_back(TextOf(record));
  EXPECT_EQ(forward.size(), 10u);
  EXPECT_EQ(forward.back(), u"9");
  // A cursor that has run off the end stays there: asking again gives null, not the first line or
  // a stale record.
  EXPECT_EQ(list.NextLineRecord(cursor), nullptr);

  list.LocateLine(cursor, 9);
  std::vector<std::u16string> backward;
  while (const TLineRecord* record = list.PrevLine(cursor)) backward.push_back(TextOf(record));
  EXPECT_EQ(backward.size(), 10u);
  EXPECT_EQ(backward.back(), u"0");
  EXPECT_EQ(list.PrevLineRecord(cursor), nullptr);

  for (int32_t index : {-1, 10}) {
    SCOPED_TRACE(index);
    EXPECT_EQ(list.GetLineRecord(index), nullptr);
    list.LocateLine(cursor, index);
    EXPECT_EQ(list.GetLineRecordAt(cursor), nullptr);
  }
  // Ten lines fill blocks 0 to 2, so block 4 does not exist.
  EXPECT_EQ(list.GetLineRecordAt(TBlockCursor{4, 0}), nullptr);
  list.LocateLine(cursor, 5);
  EXPECT_EQ(cursor, (TBlockCursor{1, 1}));
  EXPECT_EQ(TextOf(list.GetLine(5)), u"5");
}

TEST(DocumentList, TwoLinesReadInTurnReadRightAfterLinesGoInOrOutBeforeBetweenOrAfterThem) {
  struct TCase {
    const char* what;
    int32_t index;
    int32_t count;  // inserted when positive, deleted when negative
  };
  // Lines 2 and 30 are read in turn, so the store knows both their blocks when the lines change.
  const TCase cases[] = {
      {"inserted before both", 0, 5},     {"inserted between", 16, 9},     {"inserted after both", 36, 3},
      {"deleted before both", 0, -2},     {"deleted between", 8, -13},     {"deleted around the second", 27, -6},
      {"deleted around the first", 1, -3}, {"inserted in the second's block", 29, 4},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.what);
    TDocumentList list(kTiny);
    FillNumbered(list, 40);
    std::vector<std::u16string> expected;
    for (int32_t i = 0; i < 40; ++i) expected.push_back(Numbered(i));
    // Two rounds make the jump go both ways, from 2 to 30 and from 30 back to 2, before the lines
    // change.
    for (int round = 0; round < 2; ++round) {
      EXPECT_EQ(LineText(list, 2), expected[2]);
      EXPECT_EQ(LineText(list, 30), expected[30]);
    }
    if (c.count > 0) {
      list.InsertLines(c.index, c.count);
      // Inserted lines read as empty texts until they are set.
      expected.insert(expected.begin() + c.index, static_cast<size_t>(c.count), std::u16string());
    } else {
      list.DeleteLines(c.index, -c.count);
      expected.erase(expected.begin() + c.index, expected.begin() + c.index - c.count);
    }
    list.CheckInvariants();
    // Every line, read alternately from both ends so that each read is far from the one before.
    const auto lines = static_cast<int32_t>(expected.size());
    for (int32_t i = 0; i < lines; ++i) {
      // With 45 lines the order is 0, 44, 1, 43 and so on, meeting in the middle, so every line is
      // read exactly once.
      const int32_t line = i % 2 == 0 ? i / 2 : lines - 1 - i / 2;
      ASSERT_EQ(LineText(list, line), expected[static_cast<size_t>(line)]) << "line " << line;
    }
    list.CheckInvariants();
  }
}

TEST(DocumentList, ALineOfFortyThousandCharactersLivesOutsideTheArenaAndSurvivesSwapping) {
  TDocumentList list;
  list.InsertLines(0, 3);
  // Different seeds and lengths make sure one long text can't pass for the other.
  const std::u16string first = Pattern(40000, 1);
  const std::u16string second = Pattern(40001, 2);
  TBlockCursor cursor;
  list.LocateLine(cursor, 1);
  SetText(list, cursor, first, kEndCRLF);
  // The text went to the large block and took no arena entry.
  EXPECT_TRUE(list.Swaper().BigInUse());
  EXPECT_EQ(list.Swaper().UsedCount(), 0);

  // The second long line takes the large block; the first one goes to the text file.
  SetText(list, cursor, second, kEndOfDocument);
  const TLineRecord* record = list.GetLineRecord(1);
  // A null Text with an offset of 0 or more means the text is now only in the text file.
  EXPECT_EQ(record->Text, nullptr);
  EXPECT_GE(record->SwapOffset, 0);
  EXPECT_EQ(LineText(list, 1), first);
  EXPECT_EQ(list.GetLineRecord(2)->Text, nullptr);
  EXPECT_EQ(LineText(list, 2), second);

  // Thousands of lines in front push the long lines' block out of memory and back.
  list.InsertLines(0, 20 * 256);
  list.LocateLine(cursor, 0);
  for (int32_t i = 0; i < 20 * 256; ++i) SetText(list, cursor, Numbered(i), kEndLF);
  EXPECT_EQ(LineText(list, 20 * 256 + 1), first);
  EXPECT_EQ(LineText(list, 20 * 256 + 2), second);
  EXPECT_EQ(list.GetLineRecord(20 * 256 + 1)->EndKind, kEndCRLF);
  list.CheckInvariants();
}

TEST(DocumentList, ReadLineTextCopiesResidentAndSwappedOutTextsWithoutMovingThem) {
  TDocumentList list(kTiny);
  FillNumbered(list, 40);
  int32_t swappedOut = 0;
  // Across blocks and back, so that both texts in memory and texts in the file are read.
  for (int32_t i : {39, 38, 0, 1, 17, 18, 3, 36, 37}) {
    const TLineRecord* record = list.GetLineRecord(i);
    // Null when the text is only in the file. The pointer and the arena's entry count are compared
    // after the read, to show that ReadLineText neither loaded nor evicted anything.
    const char16_t* resident = record->Text;
    const int32_t used = list.Swaper().UsedCount();
    if (!resident) ++swappedOut;
    // The question marks show any character the read failed to fill in.
    std::u16string text(record->Length, u'?');
    list.ReadLineText(*record, text.data());
    EXPECT_EQ(text, Numbered(i)) << i;
    EXPECT_EQ(record->Text, resident) << i;
    EXPECT_EQ(list.Swaper().UsedCount(), used) << i;
  }
  // Without this the test could pass with every text in memory and never read one from the file.
  EXPECT_GT(swappedOut, 0);
  list.CheckInvariants();
}

TEST(DocumentList, CountLineEndsCountsOnlyRowsThatEndALogicalLine) {
  // Kind 0 marks a row that continues in the next one. The rows that end a logical line are 2, 4,
  // 8 and 11.
  const std::vector<TLineEndKind> ends = {0, 0, 1, 0, 4, 0, 0, 0, 2, 0, 0, 5};
  TDocumentList list(kTiny);
  list.InsertLines(0, static_cast<int32_t>(ends.size()));
  TBlockCursor cursor;
  list.LocateLine(cursor, 0);
  for (TLineEndKind end : ends) SetText(list, cursor, u"row", end);
  struct Case {
    int32_t first;
    int32_t last;
    int32_t expected;
  };
  // Both bounds are included: 1 to 8 covers rows 2, 4 and 8, which gives 3. A range reaching
  // outside the store is cut to it, and a reversed one counts 0.
  const Case cases[] = {{0, 11, 4}, {0, 1, 0}, {2, 2, 1}, {1, 8, 3}, {4, 7, 1}, {5, 7, 0}, {8, 11, 2}, {-5, 100, 4}, {6, 5, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.first << ".." << c.last);
    EXPECT_EQ(list.CountLineEnds(c.first, c.last), c.expected);
  }
}

TEST(DocumentList, ClearLinesEmptiesResidentBlocksAndLeavesTheOthersToTheirNextStore) {
  TDocumentList list(kTiny);
  FillNumbered(list, 20);  // 5 blocks, 3 of them resident
  int64_t charsBefore = 0;
  for (int32_t i = 2; i < 18; ++i) charsBefore += Numbered(i).size() + 1;

  TBlockCursor cursor;
  const int64_t cleared = list.ClearLines(cursor, 2, 16);
  TBlockCursor expected;
  list.LocateLine(expected, 2);
  EXPECT_EQ(cursor, expected);
  // Strictly between 0 and 40, since ClearLines counts only the texts it empties at once, those in
  // resident blocks.
  EXPECT_GT(cleared, 0);
  EXPECT_LT(cleared, charsBefore);
  list.CheckInvariants();

  int64_t returned = 0;
  for (int32_t i = 2; i < 18; ++i) returned += SetText(list, cursor, u"new", kEndLF);
  // Every old character is reported once, by the clearing or by the next store. A caller keeping a
  // running total depends on this.
  EXPECT_EQ(cleared + returned, charsBefore);
  for (int32_t i = 0; i < 20; ++i) EXPECT_EQ(LineText(list, i), i >= 2 && i < 18 ? u"new" : Numbered(i)) << i;
  list.CheckInvariants();
}

TEST(DocumentList, AWhollyClearedBlockGivesUpItsSlotAndReadsAsEmptyLines) {
  TDocumentList list(kTiny);
  FillNumbered(list, 20);
  for (int32_t i = 0; i < 20; ++i) LineText(list, i);  // every block has been written out once
  ASSERT_NE(list.GetLineRecord(4), nullptr);           // block 1 resident again
  const int32_t freeSlots = list.BlockSlots().Count();
  TBlockCursor cursor;
  EXPECT_EQ(list.ClearLines(cursor, 4, 4), 4 * 2);
  EXPECT_EQ(list.BlockSlots().Count(), freeSlots + 1);
  for (int32_t i = 19; i >= 0; --i) LineText(list, i);  // block 1 paged out and in again
  for (int32_t i = 4; i < 8; ++i) {
    const TLineRecord* record = list.GetLineRecord(i);
    EXPECT_EQ(record->Length, 0);
    EXPECT_EQ(record->EndKind, kEndContinued);
  }
  // The four cleared lines are now of the continued kind, so 20 - 4 line ends remain.
  EXPECT_EQ(list.CountLineEnds(0, 19), 16);
  list.CheckInvariants();
}

TEST(DocumentList, StoreLinePointsARecordAtTextTheCallerWroteAndReturnsTheOldRegion) {
  TDocumentList list(kTiny);
  list.InsertLines(0, 3);
  TBlockCursor cursor;
  list.LocateLine(cursor, 0);
  EXPECT_EQ(StoreText(list, cursor, u"いろは", kEndCRLF), 0);
  EXPECT_EQ(StoreText(list, cursor, u"", kEndLF), 0);
  EXPECT_EQ(StoreText(list, cursor, u"", kEndOfDocument), 0);
  // An empty text of the end-of-document kind has nothing to write, so its record has no place in
  // the file.
  EXPECT_EQ(list.GetLineRecord(2)->SwapOffset, -1);
  EXPECT_EQ(LineText(list, 0), u"いろは");
  EXPECT_EQ(list.CountLineEnds(0, 2), 3);

  const int64_t freeBefore = list.TextRegions().FreeBytes();
  list.LocateLine(cursor, 0);
  // The return value is the old line's length, three characters plus two for its CRLF.
  EXPECT_EQ(StoreText(list, cursor, u"x", kEndContinued), 3 + 2);
  // The region held the line end as well, at two bytes a character, so 10 bytes come back. The new
  // text took none of the space that was free.
  EXPECT_EQ(list.TextRegions().FreeBytes(), freeBefore + (3 + 2) * 2);
  EXPECT_EQ(LineText(list, 0), u"x");
  EXPECT_EQ(list.CountLineEnds(0, 2), 2);
  list.CheckInvariants();
}

TEST(DocumentList, DeleteLinesReturnsTheCharactersRemovedWithTheirLineEnds) {
  TDocumentList list(kTiny);
  list.InsertLines(0, 6);
  TBlockCursor cursor;
  list.LocateLine(cursor, 0);
  const TLineEndKind ends[] = {kEndCRLF, kEndLF, kEndContinued, kEndLFCR, kEndCR, kEndOfDocument};
  for (TLineEndKind end : ends) SetText(list, cursor, u"ab", end);
  EXPECT_EQ(list.DeleteLines(1, 4), (2 + 1) + (2 + 0) + (2 + 2) + (2 + 1));
  EXPECT_EQ(list.LineCount(), 2);
  EXPECT_EQ(list.GetLineRecord(1)->EndKind, kEndOfDocument);
  // The document end adds no character, although CountLineEnds counts it.
  EXPECT_EQ(list.DeleteLines(0, 2), (2 + 2) + 2);
  EXPECT_EQ(list.BlockCount(), 0);
  list.CheckInvariants();
}

TEST(DocumentList, RefusesWhatItCannotHoldAndChangesNothing) {
  TDocumentList list(kTiny);
  FillNumbered(list, 9);
  char16_t* buffer = nullptr;
  TBlockCursor cursor;
  struct Case {
    const char* name;
    std::function<void()> call;
  };
  // Most cases lie just over a limit: inserting at 9 would append, so 10 is refused, and 9 +
  // kMaxLineCount - 8 is one line too many.
  const Case cases[] = {
      {"insert past the end", [&] { list.InsertLines(10, 1); }},
      {"insert a negative count", [&] { list.InsertLines(0, -1); }},
      {"more lines than an index can reach", [&] { list.InsertLines(0, TDocumentList::kMaxLineCount - 8); }},
      {"delete past the end", [&] { list.DeleteLines(7, 3); }},
      {"clear past the end", [&] { list.ClearLines(cursor, 8, 2); }},
      {"a line longer than a record holds",
       [&] {
         // The cursor is put on a valid line first, so that the refusal comes from the length and
         // not from the cursor.
         list.LocateLine(cursor, 1);
         list.SetLineText(cursor, TDocumentList::kMaxLineLength + 1, buffer, kEndLF);
       }},
      {"an unknown end kind",
       [&] {
         list.LocateLine(cursor, 1);
         list.SetLineText(cursor, 1, buffer, kLineEndKindCount);
       }},
      {"a stored text beyond the text file's space",
       [&] {
         list.LocateLine(cursor, 1);
         list.StoreLine(cursor, list.TextRegions().LastOffset(), kEndLF, 1);
       }},
      {"a stored text without an offset",
       [&] {
         list.LocateLine(cursor, 1);
         // The text is empty, but its LF still has to be stored somewhere, so an offset of -1 is
         // refused.
         list.StoreLine(cursor, -1, kEndLF, 0);
       }},
      {"store past the last line",
       [&] {
         list.LocateLine(cursor, 9);
         list.StoreLine(cursor, -1, kEndContinued, 0);
       }},
      {"a negative text region", [&] { list.AllocTextRegion(-1); }},
      {"returning a region never handed out", [&] { list.FreeTextRegion(list.TextRegions().LastOffset(), 2); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_THROW(c.call(), EFragmentionManagerError);
    // All cases share one store, so checking after each shows which refusal did damage.
    list.CheckInvariants();
    ASSERT_EQ(list.LineCount(), 9);
    for (int32_t i = 0; i < 9; ++i) EXPECT_EQ(LineText(list, i), Numbered(i));
  }

  list.LocateLine(cursor, 1);
  // Exactly the longest length is still accepted.
  SetText(list, cursor, std::u16string(TDocumentList::kMaxLineLength, u'長'), kEndLF);
  EXPECT_EQ(LineText(list, 1).size(), 65535u);
}

TEST(DocumentList, TextOffsetsGoPastFourGigabytes) {
  // An offset cut to 32 bits would come out near 12345 and fail the comparison below.
  constexpr int64_t kPast4GB = (int64_t{1} << 32) + 12345;
  TDocumentList list(kTiny);
  FillNumbered(list, 4);
  // The file stays sparse: the space below is reserved, never written.
  list.AllocTextRegion(kPast4GB);
  TBlockCursor cursor;
  list.LocateLine(cursor, 0);
  StoreText(list, cursor, u"遠い", kEndLF);
  list.InsertLines(4, 40);
  list.LocateLine(cursor, 4);
  for (int32_t i = 4; i < 44; ++i) SetText(list, cursor, Numbered(i), kEndLF);
  for (int32_t i = 0; i < 44; ++i) {
    const std::u16string expected = i == 0 ? u"遠い" : Numbered(i);
    ASSERT_EQ(LineText(list, i), expected) << i;
    ASSERT_GE(list.GetLineRecord(i)->SwapOffset, kPast4GB) << i;
  }
  list.CheckInvariants();
}

// The file-size limit makes writes to the temporary files fail as a full disk would.
class FileSizeLimit {
public:
  explicit FileSizeLimit(rlim_t bytes) {
    // A write past the limit raises SIGXFSZ, which by default ends the process. Ignored, it lets
    // the write fail with an error instead.
    oldHandler_ = ::signal(SIGXFSZ, SIG_IGN);
    ::getrlimit(RLIMIT_FSIZE, &old_);
    // Only the soft limit is lowered. The hard limit stays, so an unprivileged process can raise
    // the soft one again. The limit covers the whole process, so keep the object's scope short.
    rlimit limit = old_;
    limit.rlim_cur = bytes;
    ::setrlimit(RLIMIT_FSIZE, &limit);
  }
  ~FileSizeLimit() {
    ::setrlimit(RLIMIT_FSIZE, &old_);
    ::signal(SIGXFSZ, oldHandler_);
  }

private:
  rlimit old_{};
  sighandler_t oldHandler_;
};

// Sets a row's text where the disk may refuse it; the model follows only what the store took.
// The store's invariants hold either way.
bool SetTextOrKeep(TDocumentList& list, int32_t index, const std::u16string& text, std::vector<std::u16string>& model) {
  bool taken = true;
  try {
    TBlockCursor cursor;
    list.LocateLine(cursor, index);
    SetText(list, cursor, text, kEndLF);
    // Reached only when SetText did not throw, so after a refusal the model keeps the old text.
    model[static_cast<size_t>(index)] = text;
  } catch (const Exception&) {
    taken = false;
  }
  list.CheckInvariants();
  return taken;
}

// Run this after the limit is lifted, since reading a line can push others out to the files.
void ExpectTexts(TDocumentList& list, const std::vector<std::u16string>& model) {
  for (int32_t i = 0; i < static_cast<int32_t>(model.size()); ++i)
    EXPECT_EQ(LineText(list, i), model[static_cast<size_t>(i)]) << i;
}

TEST(DocumentList, AFailedWriteOfATemporaryFileLosesNothing) {
  TDocumentList list(kTiny);
  std::vector<std::u16string> model;
  for (int32_t i = 0; i < 40; ++i) model.push_back(Pattern(10 + i % 7, static_cast<char16_t>(i)));
  list.InsertLines(0, 40);
  TBlockCursor cursor;
  list.LocateLine(cursor, 0);
  for (const std::u16string& text : model) SetText(list, cursor, text, kEndLF);

  int failures = 0;
  {
    // 64 bytes leave room for one or two more texts: with its LF a new one takes 13 to 21
    // characters, or 26 to 42 bytes.
    const FileSizeLimit limit(static_cast<rlim_t>(list.TextFile().GetSize() + 64));
    for (int32_t round = 0; round < 200 && failures < 5; ++round) {
      const std::u16string text = Pattern(12 + round % 9, static_cast<char16_t>(1000 + round));
      // 7 and 40 share no factor, so 40 rounds reach all lines, in jumps (0, 7, 14, ..., 35, 2)
      // that keep blocks moving in and out.
      if (!SetTextOrKeep(list, (round * 7) % 40, text, model)) ++failures;
    }
  }
  // Makes sure the limit really was hit; otherwise the checks below would prove nothing.
  EXPECT_GT(failures, 0);
  ExpectTexts(list, model);
  list.CheckInvariants();
}

// The block file grows a large step at a time: when a step fails, the page stays resident and
// nothing it holds is lost, and the store goes on once the disk has room again.
TEST(DocumentList, AFailedGrowthOfTheBlockFileLosesNothing) {
  TDocumentList list(kTiny);
  // Starts as 40 empty texts, like the inserted lines, so a refused row is expected to stay empty.
  std::vector<std::u16string> model(40);
  list.InsertLines(0, 40);
  int failures = 0;
  {
    // The texts need at most 40 * 17 * 2 = 1360 bytes, far below this limit, so the failures come
    // from the block file's growth.
    const FileSizeLimit limit(64 * 1024);
    for (int32_t i = 0; i < 40; ++i)
      if (!SetTextOrKeep(list, i, Pattern(10 + i % 7, static_cast<char16_t>(i)), model)) ++failures;
  }
  EXPECT_GT(failures, 0);
  ExpectTexts(list, model);
  EXPECT_TRUE(SetTextOrKeep(list, 39, u"after", model));
  EXPECT_EQ(LineText(list, 0), model[0]);
  EXPECT_EQ(LineText(list, 39), u"after");
  list.CheckInvariants();
}

TEST(DocumentList, ClearLeavesAnEmptyStoreWithEmptyFiles) {
  TDocumentList list(kTiny);
  FillNumbered(list, 30);
  // Reading every line pages blocks and texts through the files, so Clear has something to empty.
  for (int32_t i = 0; i < 30; ++i) LineText(list, i);
  list.Clear();
  EXPECT_EQ(list.LineCount(), 0);
  EXPECT_EQ(list.BlockCount(), 0);
  EXPECT_EQ(list.ResidentBlockCount(), 0);
  EXPECT_EQ(list.TextFile().GetSize(), 0);
  EXPECT_EQ(list.TextRegions().LastOffset(), 0);
  list.CheckInvariants();
  // The store must be usable again after Clear, without being rebuilt.
  FillNumbered(list, 5);
  EXPECT_EQ(LineText(list, 4), u"4");
}

TEST(DocumentList, RefusesSizesItCannotWorkWith) {
  // Each entry sets one size and leaves the others at their defaults, so the refusal comes from
  // that size. Two pages is one fewer than kTiny uses.
  const TDocumentListSizes bad[] = {
      {.PageCount = 2}, {.BlockSize = 0}, {.BlockSize = 65536}, {.ArenaSize = 4}, {.ArenaEntries = 1}};
  for (const TDocumentListSizes& sizes : bad) EXPECT_THROW(TDocumentList{sizes}, EFragmentionManagerError);
}

}  // namespace
}  // namespace qm
