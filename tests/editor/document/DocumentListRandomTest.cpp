// Random inserts, deletes and replaces of lines in the paged line store, checked against a
// plain vector of lines, with the store's sizes as shipped and with sizes so small that pages,
// blocks and the text arena turn over all the time.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <random>
#include <string>
#include <vector>

#include "editor/document/DocumentList.h"
#include "tests/editor/document/LineStoreText.h"

namespace qm {
namespace {

struct ModelLine {
  std::u16string text;
  TLineEndKind end = kEndContinued;
  uint16_t tokenWord = 0;
  uint16_t startState = 0;
  int64_t Chars() const { return static_cast<int64_t>(text.size()) + kLineEndChars[end]; }
};

struct Config {
  const char* name;
  TDocumentListSizes sizes;
  int32_t maxLines;       // above this, deletes win
  int32_t largeInsert;    // the most lines one change inserts or deletes
  int32_t longLine;       // the length of the rare long lines
  uint32_t longLineOdds;  // one line in this many is long
  int32_t steps;
};

class RandomEdits {
public:
  RandomEdits(const Config& config, uint32_t seed) : config_(config), list_(config.sizes), random_(seed) {}

  void Run(int32_t steps, int32_t fullCheckEvery) {
    for (step_ = 0; step_ < steps; ++step_) {
      Step();
      // Runs worked out now are kept across the next changes, which must forget them.
      for (int k = 0; k < 2 && list_.BlockCount() > 0; ++k) {
        int64_t offset = 0;
        int64_t units = 0;
        list_.BlockTextRun(static_cast<int32_t>(Below(list_.BlockCount())), offset, units);
      }
      try {
        list_.CheckInvariants();
      } catch (const Exception& error) {
        FAIL() << "step " << step_ << ": " << error.what();
      }
      if (::testing::Test::HasFailure()) return;
      if ((step_ + 1) % fullCheckEvery == 0) CheckAll();
      if (::testing::Test::HasFailure()) return;
    }
    CheckAll();
    DeleteEverything();
  }

private:
  int64_t Below(int64_t n) { return static_cast<int64_t>(random_() % static_cast<uint64_t>(n)); }
  int32_t Size() const { return static_cast<int32_t>(model_.size()); }

  int32_t RandomCount() {
    const int64_t roll = Below(100);
    if (roll < 85) return static_cast<int32_t>(1 + Below(3));
    if (roll < 98) return static_cast<int32_t>(4 + Below(17));
    return static_cast<int32_t>(21 + Below(config_.largeInsert - 20));
  }

  ModelLine RandomLine() {
    ModelLine line;
    size_t length = static_cast<size_t>(Below(25));
    if (Below(config_.longLineOdds) == 0) length = static_cast<size_t>(config_.longLine - Below(64));
    else if (Below(8) == 0) length = static_cast<size_t>(25 + Below(176));
    line.text.resize(length);
    const auto seed = static_cast<uint32_t>(random_());
    const char16_t base = seed & 1 ? u'a' : u'あ';
    for (size_t i = 0; i < length; ++i) line.text[i] = static_cast<char16_t>(base + (seed / 2 + i * 7) % 26);
    line.end = static_cast<TLineEndKind>(Below(kEndOfDocument + 1));
    return line;
  }

  // Gives lines [index, index + count) new texts the way the document does, half of them kept
  // in memory and half written to the text file first; returns the old lengths reported.
  int64_t Fill(TBlockCursor& cursor, int32_t index, int32_t count) {
    int64_t old = 0;
    const bool stored = Below(4) == 0;
    for (int32_t k = 0; k < count; ++k) {
      ModelLine line = RandomLine();
      old += stored ? test::StoreText(list_, cursor, line.text, line.end) : test::SetText(list_, cursor, line.text, line.end);
      model_[static_cast<size_t>(index + k)] = std::move(line);
    }
    return old;
  }

  int64_t ModelChars(int32_t index, int32_t count) const {
    int64_t chars = 0;
    for (int32_t k = 0; k < count; ++k) chars += model_[static_cast<size_t>(index + k)].Chars();
    return chars;
  }

  void Step() {
    const int64_t roll = Below(100);
    const bool full = Size() > config_.maxLines;
    if (model_.empty() || (!full && roll < 30))
      Insert();
    else if (roll < (full ? 70 : 60))
      Delete();
    else if (roll < 85)
      Replace();
    else if (roll < 90)
      MarkParserFields();
    else
      Query();
  }

  void Insert() {
    const auto index = static_cast<int32_t>(Below(Size() + 1));
    const int32_t count = RandomCount();
    list_.InsertLines(index, count);
    model_.insert(model_.begin() + index, static_cast<size_t>(count), ModelLine{});
    if (Below(8) != 0) {
      TBlockCursor cursor;
      list_.LocateLine(cursor, index);
      EXPECT_EQ(Fill(cursor, index, count), 0) << "step " << step_;
    }
    CheckAround(index, count);
  }

  void Delete() {
    const auto index = static_cast<int32_t>(Below(Size()));
    const int32_t count = std::min(RandomCount(), Size() - index);
    const int64_t expected = ModelChars(index, count);
    EXPECT_EQ(list_.DeleteLines(index, count), expected) << "step " << step_;
    model_.erase(model_.begin() + index, model_.begin() + index + count);
    CheckAround(index, 0);
  }

  // As the document replaces rows: clear them, then give each its text; what the clearing and
  // the later calls report adds up to the characters replaced.
  void Replace() {
    const auto index = static_cast<int32_t>(Below(Size()));
    const int32_t count = std::min(RandomCount(), Size() - index);
    const int64_t expected = ModelChars(index, count);
    TBlockCursor cursor;
    const int64_t cleared = list_.ClearLines(cursor, index, count);
    EXPECT_EQ(cleared + Fill(cursor, index, count), expected) << "step " << step_;
    // The parser fields of replaced rows are the parser's to set again.
    for (int32_t k = 0; k < count; ++k) SetParserFields(index + k);
    CheckAround(index, count);
  }

  void SetParserFields(int32_t index) {
    TBlockCursor cursor;
    list_.LocateLine(cursor, index);
    TLineRecord* record = list_.GetLineRecordAt(cursor);
    ModelLine& line = model_[static_cast<size_t>(index)];
    record->TokenWord = line.tokenWord = static_cast<uint16_t>(random_());
    record->StartState = line.startState = static_cast<uint16_t>(random_());
    list_.MarkDirty(cursor);
  }

  void MarkParserFields() { SetParserFields(static_cast<int32_t>(Below(Size()))); }

  void Query() {
    const auto first = static_cast<int32_t>(Below(Size()));
    const auto last = static_cast<int32_t>(std::min<int64_t>(Size() - 1, first + Below(3 * config_.sizes.BlockSize)));
    int32_t ends = 0;
    for (int32_t i = first; i <= last; ++i) ends += model_[static_cast<size_t>(i)].end != kEndContinued;
    EXPECT_EQ(list_.CountLineEnds(first, last), ends) << "step " << step_;
    CheckLine(static_cast<int32_t>(Below(Size())));
    QueryLineEnds(static_cast<int32_t>(Below(Size() + 1)));
    CheckRun(static_cast<int32_t>(Below(list_.BlockCount())));
  }

  // A block's text run, when the store reports one, holds the block's lines as they are now.
  void CheckRun(int32_t block) {
    int64_t offset = 0;
    int64_t units = 0;
    if (!list_.BlockTextRun(block, offset, units)) return;
    int32_t first = 0;
    for (int32_t b = 0; b < block; ++b) first += list_.BlockLineCount(b);
    std::u16string expected;
    for (int32_t i = first; i < first + list_.BlockLineCount(block); ++i) {
      const ModelLine& line = model_[static_cast<size_t>(i)];
      expected += line.text;
      if (kLineEndText[line.end]) expected.append(kLineEndText[line.end], static_cast<size_t>(kLineEndChars[line.end]));
    }
    ASSERT_EQ(units, static_cast<int64_t>(expected.size())) << "step " << step_ << " block " << block;
    const char16_t* text = list_.TextFileView(offset, units);
    ASSERT_NE(text, nullptr) << "step " << step_ << " block " << block;
    EXPECT_TRUE(std::u16string(text, static_cast<size_t>(units)) == expected) << "step " << step_ << " block " << block;
  }

  // The line ends above a line, and back from a count of line ends to the line after the last.
  void QueryLineEnds(int32_t index) {
    int32_t before = 0;
    for (int32_t i = 0; i < index; ++i) before += model_[static_cast<size_t>(i)].end != kEndContinued;
    EXPECT_EQ(list_.LineEndsBefore(index), before) << "step " << step_ << " line " << index;
    int32_t after = -1;
    for (int32_t i = 0, seen = 0; i < Size() && before > 0; ++i)
      if (model_[static_cast<size_t>(i)].end != kEndContinued && ++seen == before) {
        after = i + 1;
        break;
      }
    EXPECT_EQ(list_.LineAfterLineEnds(before), before == 0 ? 0 : after) << "step " << step_ << " ends " << before;
    const int32_t total = list_.LineEndsBefore(Size());
    EXPECT_EQ(list_.LineAfterLineEnds(total + 1), -1) << "step " << step_;
  }

  void CheckLine(int32_t index) {
    const TLineRecord* record = list_.GetLine(index);
    ASSERT_NE(record, nullptr) << "step " << step_ << " line " << index;
    Compare(*record, index);
  }

  void Compare(const TLineRecord& record, int32_t index) {
    const ModelLine& line = model_[static_cast<size_t>(index)];
    EXPECT_EQ(record.Length, line.text.size()) << "step " << step_ << " line " << index;
    EXPECT_EQ(record.EndKind, line.end) << "step " << step_ << " line " << index;
    EXPECT_EQ(record.TokenWord, line.tokenWord) << "step " << step_ << " line " << index;
    EXPECT_EQ(record.StartState, line.startState) << "step " << step_ << " line " << index;
    EXPECT_TRUE(test::TextOf(&record) == line.text) << "step " << step_ << " line " << index;
  }

  // The first line changed and the line after the change; the full checks read the others.
  void CheckAround(int32_t index, int32_t count) {
    EXPECT_EQ(list_.LineCount(), Size()) << "step " << step_;
    for (int32_t i : {index, index + count})
      if (i < Size()) CheckLine(i);
  }

  // Every line by a cursor walk.
  void CheckAll() {
    ASSERT_EQ(list_.LineCount(), Size());
    TBlockCursor cursor;
    list_.LocateLine(cursor, 0);
    for (int32_t i = 0; i < Size(); ++i) {
      const TLineRecord* record = list_.NextLine(cursor);
      ASSERT_NE(record, nullptr) << "step " << step_ << " line " << i;
      Compare(*record, i);
    }
    EXPECT_EQ(list_.NextLineRecord(cursor), nullptr);
    for (int32_t b = 0; b < list_.BlockCount(); ++b) CheckRun(b);
    list_.Swaper().CheckInvariants();
    list_.TextRegions().CheckInvariants();
    list_.BlockSlots().CheckInvariants();
  }

  // With every line gone, every region and every slot is free again: none was lost or kept by
  // two lines (returning one twice raises).
  void DeleteEverything() {
    list_.DeleteLines(0, Size());
    model_.clear();
    list_.CheckInvariants();
    EXPECT_EQ(list_.TextRegions().FreeBytes(), list_.TextRegions().LastOffset());
    EXPECT_EQ(list_.BlockSlots().Count() * list_.BlockSlots().SlotSize(), list_.BlockSlots().LastOffset());
    EXPECT_EQ(list_.ResidentBlockCount(), 0);
  }

  const Config& config_;
  TDocumentList list_;
  std::vector<ModelLine> model_;
  std::mt19937 random_;
  int32_t step_ = 0;
};

class DocumentListRandom : public ::testing::TestWithParam<Config> {};

TEST_P(DocumentListRandom, HundredThousandEditsAgreeWithAVectorOfLines) {
  RandomEdits edits(GetParam(), 20240611);
  edits.Run(GetParam().steps, 5000);
}

INSTANTIATE_TEST_SUITE_P(
    Sizes, DocumentListRandom,
    ::testing::Values(
        Config{"Shipped", {}, 300, 700, 40000, 4000, 100000},
        Config{"Tiny", {.PageCount = 3, .BlockSize = 4, .ArenaSize = 256, .ArenaEntries = 8}, 120, 40, 300, 40, 100000},
        Config{"OddBlocks", {.PageCount = 4, .BlockSize = 7, .ArenaSize = 1024, .ArenaEntries = 16}, 400, 90, 600, 60,
               30000}),
    [](const ::testing::TestParamInfo<Config>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace qm
