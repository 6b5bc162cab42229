// Tests of the paged record stack: paging out and back, random access, truncation and errors.
#include "foundation/FileStack.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <optional>
#include <random>
#include <string>
#include <vector>

namespace qm {
namespace {

struct Record {
  int32_t value;
  int32_t slot;    // index + 1 of the slot it was written to; 0 in a record never written
  int32_t paged;   // set by the page-out handler, so a copy read back shows it came from the file
};

// The slot is stored as index + 1 so that a zeroed record, with slot 0, can be told from one
// written at index 0.
Record Make(int32_t value, int32_t index) { return Record{value, index + 1, 0}; }

void PushValue(TFileStack& stack, int32_t value) {
  // Position before the push is the index that the push will fill.
  const Record record = Make(value, stack.Position());
  stack.Push(&record);
}

void WriteValue(TFileStack& stack, int32_t index, int32_t value) {
  const Record record = Make(value, index);
  stack.WriteItem(index, &record);
}

// Catches stack errors only; another exception type escapes and fails the test. When nothing is
// thrown, the fixed text returned cannot match an expected message.
std::string ErrorText(const std::function<void()>& action) {
  try {
    action();
  } catch (const EFileStackError& error) {
    return error.what();
  }
  return "(no error)";
}

TEST(FileStack, FivePushedRecordsPageOutAndPopBackInReverseOrder) {
  TFileStack stack(sizeof(Record), 2);
  std::vector<int32_t> pagedOut;
  stack.OnPageOut = [&](void* item) {
    auto* record = static_cast<Record*>(item);
    pagedOut.push_back(record->value);
    record->paged = 1;
  };
  for (int32_t i = 0; i < 5; ++i) PushValue(stack, 100 + i);
  EXPECT_EQ(stack.Position(), 5);
  EXPECT_EQ(stack.Count(), 5);
  // Two pages of two records stay in memory. Records 0 to 3 fill them, and the fifth push needs a
  // new page, so the oldest page, records 0 and 1, goes to the file.
  EXPECT_EQ(pagedOut, (std::vector<int32_t>{100, 101}));

  Record record{};
  stack.ReadItem(0, &record);
  EXPECT_EQ(record.value, 100);
  // The handler set this flag, so it runs before the record is written and its changes reach the
  // file.
  EXPECT_EQ(record.paged, 1) << "record 0 should have been read from the file";
  stack.ReadItem(4, &record);
  EXPECT_EQ(record.paged, 0) << "record 4 is still in memory";

  for (int32_t i = 4; i >= 0; --i) {
    stack.Pop(&record);
    EXPECT_EQ(record.value, 100 + i);
    EXPECT_EQ(record.paged, i < 2 ? 1 : 0) << "record " << i;
    stack.CheckInvariants();
  }
  // Stepping back from record 2 wrote out the page of record 4; its empty slot 5 was skipped.
  EXPECT_EQ(pagedOut, (std::vector<int32_t>{100, 101, 104}));
  EXPECT_EQ(stack.Position(), 0);
  // Popping moves Position only. The records above it still count until Truncate or an overwriting
  // push.
  EXPECT_EQ(stack.Count(), 5);
  EXPECT_EQ(ErrorText([&] { stack.Pop(&record); }), "FileStack Prev Error");
}

TEST(FileStack, RandomAccessOutsideTheRangeNamesIndexAndCount) {
  TFileStack stack(sizeof(Record), 2);
  Record record = Make(1, 0);
  for (int32_t i = 0; i < 5; ++i) stack.Push(&record);
  EXPECT_EQ(ErrorText([&] { stack.ReadItem(5, &record); }), "FileStack Index Error. Index: 5 Count:5");
  EXPECT_EQ(ErrorText([&] { stack.WriteItem(-1, &record); }), "FileStack Index Error. Index: -1 Count:5");
}

TEST(FileStack, WritesReachRecordsInEitherPageAndInTheFile) {
  TFileStack stack(sizeof(Record), 2);
  for (int32_t i = 0; i < 7; ++i) PushValue(stack, i);
  // Window is now records 4..7; 0..3 live in the file.
  for (int32_t index : {0, 3, 4, 6}) WriteValue(stack, index, 50 + index);
  Record record{};
  for (int32_t i = 6; i >= 0; --i) {
    stack.Pop(&record);
    const bool rewritten = i == 0 || i == 3 || i == 4 || i == 6;
    EXPECT_EQ(record.value, rewritten ? 50 + i : i) << "record " << i;
  }
}

TEST(FileStack, TruncateAfterTwoPopsDropsTheTwoRecordsAbove) {
  TFileStack stack(sizeof(Record), 2);
  Record record{};
  for (int32_t i = 0; i < 5; ++i) PushValue(stack, i);
  stack.Pop(&record);
  stack.Pop(&record);
  // Cuts at Position, which two pops have brought from 5 to 3, so records 3 and 4 are dropped and
  // index 3 is no longer valid.
  stack.Truncate();
  EXPECT_EQ(stack.Count(), 3);
  EXPECT_EQ(stack.Position(), 3);
  EXPECT_EQ(ErrorText([&] { stack.ReadItem(3, &record); }), "FileStack Index Error. Index: 3 Count:3");
  PushValue(stack, 30);
  for (int32_t i = 0; i < 4; ++i) {
    stack.ReadItem(i, &record);
    EXPECT_EQ(record.value, i == 3 ? 30 : i);
  }
}

TEST(FileStack, PagingOutSkipsTheTruncatedTail) {
  TFileStack stack(sizeof(Record), 2);
  std::vector<int32_t> pagedOut;
  stack.OnPageOut = [&](void* item) { pagedOut.push_back(static_cast<Record*>(item)->value); };
  Record record{};
  for (int32_t i = 0; i < 6; ++i) PushValue(stack, i);
  stack.Pop(&record);
  stack.Pop(&record);
  stack.Truncate();  // records 4 and 5 are gone, yet still sit in a changed page
  // Forgets what was paged out during the pushes, so the list shows only what the pops below
  // cause.
  pagedOut.clear();
  while (stack.Position() > 0) stack.Pop(&record);
  for (int32_t value : pagedOut) EXPECT_LT(value, 4) << "a dropped record was handed to the page-out handler";
  EXPECT_EQ(stack.Count(), 4);
}

TEST(FileStack, ClearEmptiesTheStackForReuse) {
  TFileStack stack(sizeof(Record), 2);
  Record record{};
  // Nine records exceed the four that fit in memory, so Clear has to deal with records in the file
  // as well.
  for (int32_t i = 0; i < 9; ++i) PushValue(stack, i);
  stack.Clear();
  stack.CheckInvariants();
  EXPECT_EQ(stack.Count(), 0);
  EXPECT_EQ(stack.Position(), 0);
  EXPECT_EQ(ErrorText([&] { stack.Pop(&record); }), "FileStack Prev Error");
  EXPECT_EQ(ErrorText([&] { stack.ReadItem(0, &record); }), "FileStack Index Error. Index: 0 Count:0");
  // Five pushes force a page out again, so record 0 is read from the file and must be the new 70,
  // not the 0 stored there before Clear.
  for (int32_t i = 0; i < 5; ++i) PushValue(stack, 70 + i);
  stack.ReadItem(0, &record);
  EXPECT_EQ(record.value, 70);
}

TEST(FileStack, UnusableSizesAreRefused) {
  struct Row {
    const char* name;
    int32_t itemSize;
    int32_t itemsPerPage;
  };
  // In the last row two pages of 0x40000000 records would make a window of 0x80000000, one more
  // than the largest int32_t index.
  for (const Row& row : {Row{"zero item size", 0, 2}, Row{"zero items per page", 4, 0},
                         Row{"negative items per page", 4, -1}, Row{"window past the index range", 1, 0x40000000}}) {
    SCOPED_TRACE(row.name);
    EXPECT_THROW(TFileStack(row.itemSize, row.itemsPerPage), EFileStackError);
  }
}

// A seeded run of every operation against a vector of records; nullopt marks a record that was
// advanced over or dropped and never written since, whose contents are unspecified.
class FileStackModel {
public:
  // The handler captures this, so a model must stay where it was built; copying or moving it would
  // leave the handler pointing at the old object.
  FileStackModel(int32_t itemsPerPage, uint32_t seed) : stack_(sizeof(Record), itemsPerPage), random_(seed) {
    stack_.OnPageOut = [this](void* item) {
      ++pageOuts_;
      const Record& record = *static_cast<const Record*>(item);
      // Slot 0 marks a record that was advanced over and never written, so there is nothing to
      // compare.
      if (record.slot == 0) return;
      const auto index = static_cast<size_t>(record.slot - 1);
      // The model already reflects the running operation, so a record at or above its size has
      // been dropped and must not be paged out.
      ASSERT_LT(index, model_.size()) << "page-out of a record above Count";
      if (model_[index]) {
        EXPECT_EQ(record.value, model_[index]->value) << "page-out of record " << index;
      }
    };
  }

  void Run(int steps) {
    for (int step = 0; step < steps; ++step) {
      SCOPED_TRACE("step " + std::to_string(step));
      Step();
      stack_.CheckInvariants();
      ASSERT_EQ(stack_.Position(), position_);
      ASSERT_EQ(stack_.Count(), static_cast<int32_t>(model_.size()));
      // Reads all records back, which is too costly for each step and also moves pages around, so
      // it happens once in 64 steps.
      if (step % 64 == 0) CheckAll();
      // Stops at the first mismatch, because once stack and model differ the later steps would
      // only repeat the failure.
      if (HasFailure()) return;
    }
    // Makes sure the run outgrew the pages in memory; otherwise the file side would have gone
    // untested.
    EXPECT_GT(pageOuts_, 0);
  }

private:
  static bool HasFailure() { return ::testing::Test::HasFailure(); }

  int32_t Count() const { return static_cast<int32_t>(model_.size()); }
  int32_t Pick(int32_t lo, int32_t hi) { return std::uniform_int_distribution<int32_t>(lo, hi)(random_); }

  void Step() {
    // Out of 1000 rolls, 300 push, 80 advance and 300 pop, so Position drifts upward by about 80
    // per 1000 steps. Clear gets 2 rolls, about one in 500 steps, which leaves room to grow past
    // the pages in memory.
    const int32_t roll = Pick(0, 999);
    Record record{};
    if (roll < 300) {
      record = Make(Pick(1, 1 << 30), position_);
      // A push below the top overwrites an existing record; only one at Count adds a new one. The
      // model changes before the stack call, since that call may page out and run the handler,
      // which reads the model.
      if (position_ == Count()) model_.emplace_back();
      model_[static_cast<size_t>(position_)] = record;
      ++position_;
      stack_.Push(&record);
    } else if (roll < 600) {
      if (position_ == 0) {
        EXPECT_THROW(stack_.Pop(&record), EFileStackError);
        return;
      }
      --position_;
      stack_.Pop(&record);
      Expect(position_, record);
    } else if (roll < 680) {
      // Advancing past the top adds a record without contents, kept as nullopt. Advancing over an
      // existing record leaves its value alone.
      if (position_ == Count()) model_.emplace_back();
      ++position_;
      stack_.Advance();
    } else if (roll < 700) {
      model_.resize(static_cast<size_t>(position_));
      stack_.Truncate();
    } else if (roll < 830) {
      // The range reaches one step beyond each end, so -1 and Count come up too and must be
      // refused. On an empty stack those are the only choices.
      const int32_t index = Pick(-1, Count());
      if (index < 0 || index >= Count()) {
        EXPECT_THROW(stack_.ReadItem(index, &record), EFileStackError);
        return;
      }
      stack_.ReadItem(index, &record);
      Expect(index, record);
    } else if (roll < 960) {
      const int32_t index = Pick(-1, Count());
      record = Make(Pick(1, 1 << 30), index);
      if (index < 0 || index >= Count()) {
        EXPECT_THROW(stack_.WriteItem(index, &record), EFileStackError);
        return;
      }
      model_[static_cast<size_t>(index)] = record;
      stack_.WriteItem(index, &record);
    } else if (roll < 998) {
      stack_.Peek(&record);
      // At the top there is no record under Position, so whatever Peek delivers there is not
      // compared.
      if (position_ < Count()) Expect(position_, record);
    } else {
      model_.clear();
      position_ = 0;
      stack_.Clear();
    }
  }

  void Expect(int32_t index, const Record& record) {
    const auto& expected = model_[static_cast<size_t>(index)];
    if (expected) {
      EXPECT_EQ(record.value, expected->value) << "record " << index;
    }
  }

  void CheckAll() {
    Record record{};
    for (int32_t i = 0; i < Count(); ++i) {
      stack_.ReadItem(i, &record);
      Expect(i, record);
    }
  }

  TFileStack stack_;
  std::mt19937 random_;
  std::vector<std::optional<Record>> model_;
  int32_t position_ = 0;
  int pageOuts_ = 0;
};

TEST(FileStack, RandomOperationsAgreeWithAVectorModel) {
  // With one record per page each move crosses a page border; larger pages leave more records
  // changed in memory before they are written.
  for (int32_t itemsPerPage : {1, 2, 3, 8}) {
    SCOPED_TRACE("items per page " + std::to_string(itemsPerPage));
    // Each page size has its own fixed seed, so a failing step number can be reached again by
    // rerunning the test.
    FileStackModel model(itemsPerPage, 20240 + static_cast<uint32_t>(itemsPerPage));
    model.Run(6000);
  }
}

}  // namespace
}  // namespace qm
