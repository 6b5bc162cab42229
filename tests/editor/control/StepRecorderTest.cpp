// Tests of the byte-step undo history: steps in memory and in the file, moving over them, the
// saved position, and steps surviving page-outs and pool evictions.
#include "editor/control/StepRecorder.h"

#include <gtest/gtest.h>

#include <functional>
#include <numeric>
#include <string>
#include <vector>

namespace qm {
namespace {

// Byte strings, so a failed comparison prints readably.
using TBytes = std::string;

// Gives printable bytes from '!' to 'z' that repeat after 90 positions, so lost or shifted pieces
// show up. The seed moves the start: seed 1 begins with '@' (33 + 31), then 'G' (33 + 38).
TBytes Pattern(int64_t size, int seed) {
  TBytes bytes(static_cast<size_t>(size), '\0');
  for (size_t i = 0; i < bytes.size(); ++i) bytes[i] = static_cast<char>('!' + (i * 7 + static_cast<size_t>(seed) * 31) % 90);
  return bytes;
}

// Records one step, written in pieces of the given sizes and then whatever is left. Without sizes
// the whole step is one write; when the sizes cover everything, the last write has length 0 and
// must do no harm.
void RecordStep(TStepRecorder& recorder, const TBytes& bytes, const std::vector<int64_t>& writes = {}) {
  recorder.BeginStep();
  int64_t done = 0;
  for (int64_t piece : writes) {
    recorder.Write(bytes.data() + done, piece);
    done += piece;
  }
  recorder.Write(bytes.data() + done, static_cast<int64_t>(bytes.size()) - done);
  recorder.EndStep();
  recorder.CheckInvariants();
}

// The step just passed, read in pieces that straddle the buffer size.
TBytes ReadPassedStep(TStepRecorder& recorder) {
  TBytes bytes(static_cast<size_t>(recorder.BeginRead()), '\0');
  // Asks for 700 bytes even when less room is left in the string, which relies on Read stopping at
  // the step's end: 1024 bytes arrive as 700 and then 324. A Read that returned 0 too early would
  // keep this loop running.
  for (size_t done = 0; done < bytes.size();) done += static_cast<size_t>(recorder.Read(bytes.data() + done, 700));
  recorder.EndRead();
  recorder.CheckInvariants();
  return bytes;
}

TEST(StepRecorderTest, StepsReadBackWhateverTheirWrites) {
  struct Row {
    const char* name;
    std::vector<int64_t> writes;
    bool inFile;
  };
  // The default buffer holds 1024 bytes, and the sizes lie on both sides of that limit. In the
  // last row 146 writes of 7 make 1022 bytes, so the next one crosses the buffer's end.
  const Row rows[] = {
      {"one byte", {1}, false},
      {"exactly the buffer", {1024}, false},
      {"the buffer in two writes", {1000, 24}, false},
      {"one past the buffer", {1025}, true},
      {"the buffer then one byte", {1024, 1}, true},
      {"several buffers in one write", {5000}, true},
      {"many odd writes past the buffer", std::vector<int64_t>(300, 7), true},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    TStepRecorder recorder;
    const TBytes step = Pattern(std::accumulate(row.writes.begin(), row.writes.end(), int64_t{0}), 3);
    RecordStep(recorder, step, row.writes);
    EXPECT_EQ(recorder.DataFileSize() > 0, row.inFile);
    // Undo and redo both make the step the one just passed, so the same bytes must be readable
    // after either.
    ASSERT_TRUE(recorder.UndoStep());
    EXPECT_EQ(ReadPassedStep(recorder), step);
    ASSERT_TRUE(recorder.RedoStep());
    EXPECT_EQ(ReadPassedStep(recorder), step);
  }
}

TEST(StepRecorderTest, ModifiedFollowsTheSavedPosition) {
  // e: a step with bytes, E: an empty step, u: undo, r: redo, s: mark unmodified.
  struct Row {
    const char* script;
    bool modified;
  };
  // Modified compares the current position with the saved one. In "eeuusrr" position 0 is saved
  // and the redos lead to 2, so it is true. In "esue" the new step ends at position 1, the number
  // that was saved, but with other content, so dropping the redo steps must also drop the saved
  // position.
  const Row rows[] = {
      {"", false},
      {"e", true},
      {"eu", false},
      {"es", false},
      {"esu", true},
      {"esur", false},
      {"eeuus", false},
      {"eeuusrr", true},
      {"esue", true},
      {"esueu", true},   // the saved state was dropped with the redo steps
      {"esuE", true},    // an empty step drops them too
      {"esE", false},
      {"esues", false},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.script);
    TStepRecorder recorder;
    for (const char* c = row.script; *c; ++c) {
      switch (*c) {
        case 'e': RecordStep(recorder, Pattern(10, 1)); break;
        case 'E': RecordStep(recorder, {}); break;
        case 'u': ASSERT_TRUE(recorder.UndoStep()); break;
        case 'r': ASSERT_TRUE(recorder.RedoStep()); break;
        case 's': recorder.ClearModified(); break;
      }
      // Repeated after each letter, because undo, redo and marking do not go through RecordStep,
      // which has its own check.
      recorder.CheckInvariants();
    }
    EXPECT_EQ(recorder.Modified(), row.modified);
  }
}

TEST(StepRecorderTest, EmptyStepRecordsNothingButDropsTheRedoSteps) {
  TStepRecorder recorder;
  RecordStep(recorder, Pattern(10, 1));
  RecordStep(recorder, Pattern(20, 2));
  ASSERT_TRUE(recorder.UndoStep());
  // The history stands after the 10-byte step here. The empty step removes the 20-byte redo step
  // and adds nothing, so the next undo passes the 10-byte step and reaches the start.
  RecordStep(recorder, {});
  EXPECT_FALSE(recorder.CanRedo());
  EXPECT_FALSE(recorder.RedoStep());
  ASSERT_TRUE(recorder.UndoStep());
  EXPECT_EQ(ReadPassedStep(recorder), Pattern(10, 1));
  EXPECT_FALSE(recorder.CanUndo());
}

TEST(StepRecorderTest, OnlyRealChangesNotify) {
  TStepRecorder recorder;
  struct Counter {
    int calls = 0;
    TObject* sender = nullptr;
    void Changed(TObject* from) {
      ++calls;
      sender = from;
    }
  } counter;
  recorder.OnChange = TNotifyEvent::Of<&Counter::Changed>(&counter);
  EXPECT_FALSE(recorder.UndoStep());
  EXPECT_FALSE(recorder.RedoStep());
  EXPECT_EQ(counter.calls, 0);
  RecordStep(recorder, Pattern(10, 1));
  EXPECT_FALSE(recorder.RedoStep());
  EXPECT_TRUE(recorder.UndoStep());
  EXPECT_FALSE(recorder.UndoStep());
  EXPECT_TRUE(recorder.RedoStep());
  recorder.Clear();
  // One call each for the recorded step, the undo, the redo and the Clear; the four attempts that
  // returned false add none.
  EXPECT_EQ(counter.calls, 4);
  EXPECT_EQ(counter.sender, &recorder);
}

TEST(StepRecorderTest, ReadingStopsAtTheStepEnd) {
  // 10 bytes fit in the default buffer and 3000 do not, so both ways of storing a step are read.
  for (int64_t size : {10, 3000}) {
    SCOPED_TRACE(size);
    TStepRecorder recorder;
    const TBytes step = Pattern(size, 5);
    RecordStep(recorder, step);
    ASSERT_TRUE(recorder.UndoStep());
    ASSERT_EQ(recorder.BeginRead(), size);
    // Has 100 bytes to spare, so a Read that ran past the step's end would show in the returned
    // count without writing outside the string.
    TBytes buffer(static_cast<size_t>(size) + 100, '\0');
    EXPECT_EQ(recorder.Read(buffer.data(), size + 100), size);
    EXPECT_EQ(recorder.Read(buffer.data(), 1), 0);
    // Seeking counts from the step's start and works after the end was reached: from 4 on, 6 or
    // 2996 bytes remain.
    recorder.SeekRead(4);
    EXPECT_EQ(recorder.Read(buffer.data(), size + 100), size - 4);
    EXPECT_EQ(TBytes(buffer.begin(), buffer.begin() + size - 4), TBytes(step.begin() + 4, step.end()));
    EXPECT_THROW(recorder.SeekRead(size + 1), EStepRecorderError);
    EXPECT_THROW(recorder.SeekRead(-1), EStepRecorderError);
    EXPECT_THROW(recorder.Read(buffer.data(), -1), EStepRecorderError);
  }
}

TEST(StepRecorderTest, MisuseRaisesInsteadOfCorruptingTheHistory) {
  struct Row {
    const char* name;
    std::function<void(TStepRecorder&)> action;
  };
  // Each action gets a fresh recorder with one recorded step, so the rows that undo first have
  // something to pass. In the last row the undone step could be read until BeginStep and EndStep
  // dropped it.
  const Row rows[] = {
      {"write outside a step", [](TStepRecorder& r) { r.Write("x", 1); }},
      {"end a step never begun", [](TStepRecorder& r) { r.EndStep(); }},
      {"negative write", [](TStepRecorder& r) { r.BeginStep(); r.Write("x", -1); }},
      {"read with no step passed", [](TStepRecorder& r) { r.BeginRead(); }},
      {"undo while recording", [](TStepRecorder& r) { r.BeginStep(); r.UndoStep(); }},
      {"redo while recording", [](TStepRecorder& r) { r.UndoStep(); r.BeginStep(); r.RedoStep(); }},
      {"step inside a step", [](TStepRecorder& r) { r.BeginStep(); r.BeginStep(); }},
      {"read a step the new step dropped", [](TStepRecorder& r) { r.UndoStep(); r.BeginStep(); r.EndStep(); r.BeginRead(); }},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    TStepRecorder recorder;
    RecordStep(recorder, Pattern(10, 1));
    // Some actions leave a step open, so this also destroys recorders in the middle of recording.
    EXPECT_THROW(row.action(recorder), EStepRecorderError);
  }
}

// The sizes that make every step leave memory: a pool of a few blocks and one record a page.
constexpr TStepRecorderSizes kTinySizes{64, 2, 1, 16};

TEST(StepRecorderTest, StepsSurvivePageOutsAndEvictions) {
  TStepRecorder recorder(kTinySizes);
  // Sizes run from 1 to 37 and start over, so steps 0 and 37 are both one byte long; the seed
  // tells them apart, '!' against 'd'.
  for (int i = 0; i < 40; ++i) RecordStep(recorder, Pattern(1 + i % 37, i));
  for (int i = 39; i >= 0; --i) {
    ASSERT_TRUE(recorder.UndoStep());
    ASSERT_EQ(ReadPassedStep(recorder), Pattern(1 + i % 37, i)) << "undo " << i;
  }
  // Going forward again reads the steps in the opposite order, oldest first, after the undos have
  // walked through the whole history.
  for (int i = 0; i < 40; ++i) {
    ASSERT_TRUE(recorder.RedoStep());
    ASSERT_EQ(ReadPassedStep(recorder), Pattern(1 + i % 37, i)) << "redo " << i;
  }
}

// A dropped redo step's block, evicted after a newer step took its index and data offset,
// must not be written over the newer step's bytes.
TEST(StepRecorderTest, DroppedRedoBlockEvictedLaterLeavesTheNewerStepIntact) {
  for (bool clearInstead : {false, true}) {
    SCOPED_TRACE(clearInstead ? "history cleared" : "redo steps dropped");
    TStepRecorder recorder({256, 8, 1024, 1024});
    RecordStep(recorder, Pattern(40, 1));
    ASSERT_TRUE(recorder.UndoStep());
    // Reading uses the undone step's block, the one whose later eviction is tested here.
    ASSERT_EQ(ReadPassedStep(recorder), Pattern(40, 1));
    if (clearInstead) recorder.Clear();
    // Becomes the first step of the history either way: recording drops the undone 40-byte step,
    // or Clear has already removed it.
    RecordStep(recorder, Pattern(24, 2));
    // 30 more steps of 30 bytes put pressure on the small pool, so older blocks have to leave it.
    for (int i = 0; i < 30; ++i) RecordStep(recorder, Pattern(30, 10 + i));
    for (int i = 0; i < 30; ++i) ASSERT_TRUE(recorder.UndoStep());
    // The 31st undo passes the 24-byte step, which must not hold bytes of the dropped one.
    ASSERT_TRUE(recorder.UndoStep());
    EXPECT_EQ(ReadPassedStep(recorder), Pattern(24, 2));
  }
}

TEST(StepRecorderTest, ClearEmptiesTheHistoryAndTheFile) {
  TStepRecorder recorder(kTinySizes);
  for (int i = 0; i < 5; ++i) RecordStep(recorder, Pattern(100, i));
  // Leaves four steps to undo and one to redo, so Clear has both kinds to remove.
  ASSERT_TRUE(recorder.UndoStep());
  recorder.Clear();
  recorder.CheckInvariants();
  EXPECT_FALSE(recorder.CanUndo());
  EXPECT_FALSE(recorder.CanRedo());
  EXPECT_FALSE(recorder.Modified());
  EXPECT_EQ(recorder.DataFileSize(), 0);
  // Recording must work from an empty file again; seed 9 was not used before, so old bytes cannot
  // pass for the new ones.
  RecordStep(recorder, Pattern(100, 9));
  ASSERT_TRUE(recorder.UndoStep());
  EXPECT_EQ(ReadPassedStep(recorder), Pattern(100, 9));
}

}  // namespace
}  // namespace qm
