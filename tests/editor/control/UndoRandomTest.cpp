// Fixed-seed random runs of edits, undos and redos, with pool, page and buffer sizes small enough
// that steps keep being paged out, evicted and reread; the text is checked after every move
// against the copies kept of it.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <ostream>
#include <random>
#include <string>
#include <vector>

#include "editor/control/EditReplay.h"
#include "editor/control/EditTextRecorder.h"
#include "tests/editor/control/RecordingTextDouble.h"

namespace qm {
namespace {

using test::TRecordingTextDouble;

struct TSizesRow {
  const char* name;
  TStepRecorderSizes sizes;
};

// GoogleTest prints the parameter through this function; without it the row would show up as raw
// bytes.
void PrintTo(const TSizesRow& row, std::ostream* out) { *out << row.name; }

// What undo and redo must produce: the text after each step and the carets around it.
struct TExpectedStep {
  std::u16string text;
  size_t caretAfterUndo;
  size_t caretAfterRedo;
};

// Keeps a plain model beside the recorder: the list of texts and the index of the present one.
// Undo must be possible just when the index is above 0, and redo just when an entry follows it.
class TUndoRun {
public:
  TUndoRun(const TStepRecorderSizes& sizes, uint32_t seed)
      : recorder_(sizes), text_(recorder_, u"first line\nsecond line\n\nlast"), random_(seed) {
    // The carets of the first entry are fillers: no step leads to it, and the checks read carets
    // from later entries only.
    steps_.push_back({text_.Text(), 0, 0});
  }

  // Of 100 moves about 45 record a step, 27 undo, 24 redo, 3 mark the text as saved and 1 clears
  // the history.
  void Move() {
    const int choice = Pick(0, 99);
    if (choice < 45) {
      RecordStep();
    } else if (choice < 72) {
      for (int n = Burst(); n > 0; --n) Undo();
    } else if (choice < 96) {
      for (int n = Burst(); n > 0; --n) Redo();
    } else if (choice < 99) {
      recorder_.ClearModified();
      savedPosition_ = position_;
      savedLost_ = false;
    } else {
      // Clearing drops the steps but not the text, which becomes the new first entry and counts as
      // unmodified.
      recorder_.Clear();
      steps_.assign(1, {text_.Text(), 0, 0});
      position_ = savedPosition_ = 0;
      savedLost_ = false;
    }
    Check();
  }

private:
  int Pick(int low, int high) { return std::uniform_int_distribution<int>(low, high)(random_); }
  size_t PickIndex(size_t low, size_t high) { return std::uniform_int_distribution<size_t>(low, high)(random_); }
  // One burst in five has up to 20 moves. It may run past the first or last step, so refused undos
  // and redos get checked too.
  int Burst() { return Pick(0, 4) == 0 ? Pick(1, 20) : 1; }

  std::u16string Units() {
    static constexpr char16_t kAlphabet[] = u"abcxyz \n\tあい";
    const int length = Pick(0, 6) == 0 ? Pick(100, 1500) : Pick(1, 5);
    std::u16string units;
    // std::size counts the terminating NUL: 12 for these 11 units, so the highest index drawn is
    // 10.
    for (int i = 0; i < length; ++i) units += kAlphabet[Pick(0, std::size(kAlphabet) - 2)];
    return units;
  }

  // Makes one edit and returns where undoing it leaves the caret: where the edit began.
  size_t Edit() {
    const size_t length = text_.Text().size();
    const size_t reach = Pick(0, 4) == 0 ? 2000 : 6;
    // Long texts shrink, so the copies kept stay small.
    const int kind = length > 6000 ? Pick(1, 2) : Pick(0, 4);
    // An empty text can only be inserted into, since the ranges drawn for a delete would be empty.
    if (length == 0 || kind == 0) {
      const size_t at = PickIndex(0, length);
      text_.Insert(at, Units());
      return at;
    }
    if (kind == 1) {
      const size_t end = PickIndex(1, length);
      text_.DeleteBackward(end, PickIndex(1, std::min(end, reach)));
      // A backward delete starts at its far end: deleting 3 units back from 10 removes 7 to 9, and
      // the undo must leave the caret at 10, not 7.
      return end;
    }
    if (kind == 2) {
      const size_t at = PickIndex(0, length - 1);
      text_.DeleteForward(at, PickIndex(1, std::min(length - at, reach)));
      return at;
    }
    const size_t at = PickIndex(0, length);
    if (kind == 3)
      text_.Overwrite(at, PickIndex(0, std::min(length - at, reach)), Pick(0, 3) == 0 ? u"" : Units());
    else
      text_.InsertBox(at, Pick(1, 4), Units().substr(0, 3));
    return at;
  }

  void RecordStep() {
    recorder_.BeginStep();
    const int edits = Pick(0, 19) == 0 ? 0 : Pick(1, 3);
    size_t caretAfterUndo = 0;
    for (int i = 0; i < edits; ++i) {
      const size_t began = Edit();
      // Undo ends with the first edit's reversal.
      if (i == 0) caretAfterUndo = began;
    }
    recorder_.EndStep();
    // Must run before the list is cut. If the text was saved at entry 5 and a new step starts at
    // entry 3, entry 5 is dropped. A later entry 5 holds another text, so the recorder must report
    // a change even there.
    if (!savedLost_ && position_ < savedPosition_) savedLost_ = true;
    // Stands outside the condition below because a step without edits also ends the possibility of
    // redo, though it adds no entry.
    steps_.resize(position_ + 1);
    if (edits > 0) {
      steps_.push_back({text_.Text(), caretAfterUndo, text_.Caret()});
      ++position_;
    }
  }

  void Undo() {
    const bool moved = ReplayUndoStep(recorder_, text_);
    ASSERT_EQ(moved, position_ > 0);
    if (!moved) return;
    ASSERT_EQ(text_.Text(), steps_[position_ - 1].text);
    // The text belongs to the entry before, but the caret to the step just undone, so the index
    // moves only after both checks.
    ASSERT_EQ(text_.Caret(), steps_[position_].caretAfterUndo);
    --position_;
  }

  void Redo() {
    const bool moved = ReplayRedoStep(recorder_, text_);
    ASSERT_EQ(moved, position_ + 1 < steps_.size());
    if (!moved) return;
    ++position_;
    ASSERT_EQ(text_.Text(), steps_[position_].text);
    ASSERT_EQ(text_.Caret(), steps_[position_].caretAfterRedo);
  }

  void Check() {
    recorder_.CheckInvariants();
    ASSERT_EQ(text_.Text(), steps_[position_].text);
    ASSERT_EQ(recorder_.CanUndo(), position_ > 0);
    ASSERT_EQ(recorder_.CanRedo(), position_ + 1 < steps_.size());
    ASSERT_EQ(recorder_.Modified(), savedLost_ || position_ != savedPosition_);
  }

  // Declared before text_, which is constructed with it.
  TEditTextRecorder recorder_;
  TRecordingTextDouble text_;
  std::mt19937 random_;
  std::vector<TExpectedStep> steps_;
  size_t position_ = 0;
  size_t savedPosition_ = 0;
  bool savedLost_ = false;
};

class UndoRandomTest : public ::testing::TestWithParam<TSizesRow> {};

TEST_P(UndoRandomTest, RandomEditsUndosAndRedosMatchTheKeptTexts) {
  for (uint32_t seed : {1u, 2u, 3u}) {
    SCOPED_TRACE(seed);
    TUndoRun run(GetParam().sizes, seed);
    // A fatal assertion returns only from the helper it stands in, so the loop itself has to stop
    // once the model and the recorder disagree.
    for (int move = 0; move < 1500 && !HasFatalFailure(); ++move) {
      SCOPED_TRACE(move);
      run.Move();
    }
  }
}

INSTANTIATE_TEST_SUITE_P(Sizes, UndoRandomTest,
                         ::testing::Values(TSizesRow{"default", {}},
                                           TSizesRow{"tinyPoolOneRecordPages", {64, 2, 1, 64}},
                                           TSizesRow{"poolSmallerThanMostSteps", {128, 3, 2, 64}},
                                           TSizesRow{"twoPoolEntries", {4096, 2, 3, 1024}},
                                           TSizesRow{"bufferOfOneEdit", {256, 4, 2, 24}}),
                         [](const ::testing::TestParamInfo<TSizesRow>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace qm
