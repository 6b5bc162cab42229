// Tests of the edit records: how a step is opened and read record by record, and undo and redo
// of each kind of edit replayed into a text.
#include "editor/control/EditTextRecorder.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "editor/control/EditReplay.h"
#include "tests/editor/control/RecordingTextDouble.h"

namespace qm {
namespace {

using test::TRecordingTextDouble;

// One edit as it is handed to the recorder. The text is raw bytes, not characters, so its size is
// twice the number of UTF-16 units.
struct TWrittenEdit {
  TEditHeader header;
  std::string text;
};

// The length is passed explicitly because the bytes of ASCII units include zeros, which would end
// a C string.
std::string Bytes(const std::u16string& units) {
  return std::string(reinterpret_cast<const char*>(units.data()), units.size() * 2);
}

// Builds the text of an overwrite record: old units, their count, new units, their count, with
// both counts as four little-endian bytes. Replacing "xy" with "Q" gives 4 + 4 + 2 + 4 = 14 bytes.
// With the new count last, a reader can start from the end and work out where the old text stops.
std::string OverwriteText(const std::u16string& old, const std::u16string& units) {
  std::string count(4, '\0');
  std::string text = Bytes(old);
  StoreLittle32(static_cast<int32_t>(old.size()), reinterpret_cast<std::byte*>(count.data()));
  text += count + Bytes(units);
  StoreLittle32(static_cast<int32_t>(units.size()), reinterpret_cast<std::byte*>(count.data()));
  return text + count;
}

// Writes one complete step in the order the recorder demands: step, edit, text, end of edit, end
// of step. The step is closed on return, so a caller must undo it before reading its edits.
void RecordStep(TEditTextRecorder& recorder, const std::vector<TWrittenEdit>& edits) {
  recorder.BeginStep();
  for (const TWrittenEdit& edit : edits) {
    recorder.BeginEdit(edit.header);
    recorder.WriteText(edit.text.data(), static_cast<int64_t>(edit.text.size()));
    recorder.EndEdit();
  }
  recorder.EndStep();
  recorder.CheckInvariants();
}

// Expects a step already opened by UndoStep or RedoStep and compares its edits by index.
void ExpectOpenStep(TEditTextRecorder& recorder, const std::vector<TWrittenEdit>& edits) {
  ASSERT_EQ(recorder.EditCount(), static_cast<int32_t>(edits.size()));
  for (int32_t i = 0; i < recorder.EditCount(); ++i) {
    SCOPED_TRACE(i);
    TEditHeader header;
    int64_t textBytes = -1;
    recorder.ReadEdit(i, header, textBytes);
    EXPECT_EQ(header, edits[static_cast<size_t>(i)].header);
    std::string text(static_cast<size_t>(textBytes), '\0');
    // Asks for ten bytes more than the buffer holds, relying on ReadText to stop at the end of the
    // edit.
    EXPECT_EQ(recorder.ReadText(text.data(), textBytes + 10), textBytes);
    EXPECT_EQ(text, edits[static_cast<size_t>(i)].text);
  }
  recorder.CheckInvariants();
}

// Undo and redo both present the edits in the order they were written; running them backwards for
// an undo is left to the replay.
TEST(EditTextRecorderTest, StepOpensWithItsEditsInOrder) {
  const std::vector<TWrittenEdit> small = {
      {{TEditKind::CaretMark, {0, 2}}, ""},
      {{TEditKind::Insert, {1, 3}}, Bytes(u"ab")},
      {{TEditKind::Overwrite, {2, 0}}, OverwriteText(u"xy", u"Q")},
      {{TEditKind::Delete, {70000, 123456}}, Bytes(u"あ")},
  };
  const std::vector<TWrittenEdit> large = [&] {
    std::vector<TWrittenEdit> edits = small;
    // 1500 units make 3000 bytes, enough to take the second pass through the file instead of
    // memory.
    edits[1].text = Bytes(std::u16string(1500, u'i'));
    return edits;
  }();
  for (const std::vector<TWrittenEdit>* edits : {&small, &large}) {
    SCOPED_TRACE(edits == &small ? "step in memory" : "step in the file");
    TEditTextRecorder recorder;
    RecordStep(recorder, *edits);
    EXPECT_EQ(recorder.EditCount(), 0);
    ASSERT_TRUE(recorder.UndoStep());
    ExpectOpenStep(recorder, *edits);
    ASSERT_TRUE(recorder.RedoStep());
    ExpectOpenStep(recorder, *edits);
    // Beginning a new step closes the one that was open for reading, so the edit count drops to 0.
    recorder.BeginStep();
    EXPECT_EQ(recorder.EditCount(), 0);
    recorder.EndStep();
  }
}

// The first edit holds six bytes. From position 2 a request for ten yields the four bytes "cdef"
// and nothing of the following "XY"; the next read returns 0 instead of raising. Positions outside
// the edit and negative lengths raise.
TEST(EditTextRecorderTest, TextReadsStayInsideTheEdit) {
  TEditTextRecorder recorder;
  RecordStep(recorder, {{{TEditKind::Insert, {0, 0}}, "abcdef"}, {{TEditKind::Insert, {0, 3}}, "XY"}});
  ASSERT_TRUE(recorder.UndoStep());
  TEditHeader header;
  int64_t textBytes = 0;
  recorder.ReadEdit(0, header, textBytes);
  recorder.SeekText(2);
  std::string text(10, '\0');
  EXPECT_EQ(recorder.ReadText(text.data(), 10), 4);
  EXPECT_EQ(text.substr(0, 4), "cdef");
  EXPECT_EQ(recorder.ReadText(text.data(), 10), 0);
  EXPECT_THROW(recorder.SeekText(7), EEditRecordError);
  EXPECT_THROW(recorder.SeekText(-1), EEditRecordError);
  EXPECT_THROW(recorder.ReadText(text.data(), -1), EEditRecordError);
}

// Every row gets a fresh recorder holding one closed step with a single edit. Rows about reading
// call UndoStep first where the step has to be open, so that the index or the missing ReadEdit is
// what raises; index 1 is already past the end.
TEST(EditTextRecorderTest, MisuseRaisesInsteadOfWritingABrokenStep) {
  struct Row {
    const char* name;
    std::function<void(TEditTextRecorder&)> action;
  };
  const TEditHeader insert{TEditKind::Insert, {0, 0}};
  const Row rows[] = {
      {"step ends inside an edit", [&](TEditTextRecorder& r) { r.BeginStep(); r.BeginEdit(insert); r.EndStep(); }},
      {"edit inside an edit", [&](TEditTextRecorder& r) { r.BeginStep(); r.BeginEdit(insert); r.BeginEdit(insert); }},
      {"text outside an edit", [](TEditTextRecorder& r) { r.BeginStep(); r.WriteText("ab", 2); }},
      {"edit ended twice", [&](TEditTextRecorder& r) { r.BeginStep(); r.BeginEdit(insert); r.EndEdit(); r.EndEdit(); }},
      {"edit index below 0", [](TEditTextRecorder& r) { TEditHeader h; int64_t n; r.UndoStep(); r.ReadEdit(-1, h, n); }},
      {"edit index past the step", [](TEditTextRecorder& r) { TEditHeader h; int64_t n; r.UndoStep(); r.ReadEdit(1, h, n); }},
      {"edit of a closed step", [](TEditTextRecorder& r) { TEditHeader h; int64_t n; r.ReadEdit(0, h, n); }},
      {"text before any edit was read", [](TEditTextRecorder& r) { r.UndoStep(); r.SeekText(0); }},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    TEditTextRecorder recorder;
    RecordStep(recorder, {{insert, "ab"}});
    EXPECT_THROW(row.action(recorder), EEditRecordError);
  }
}

TEST(EditTextRecorderTest, ClearClosesTheOpenStepAndNotifiesAsItself) {
  TEditTextRecorder recorder;
  int calls = 0;
  TObject* sender = nullptr;
  struct Listener {
    int* calls;
    TObject** sender;
    void Changed(TObject* from) {
      ++*calls;
      *sender = from;
    }
  } listener{&calls, &sender};
  recorder.OnChange = TNotifyEvent::Of<&Listener::Changed>(&listener);
  RecordStep(recorder, {{{TEditKind::CaretMark, {0, 0}}, ""}});
  ASSERT_TRUE(recorder.UndoStep());
  recorder.Clear();
  recorder.CheckInvariants();
  EXPECT_EQ(recorder.EditCount(), 0);
  EXPECT_FALSE(recorder.CanUndo());
  EXPECT_FALSE(recorder.CanRedo());
  // Recording, undoing and clearing make three notifications in all; reading the counts adds none.
  EXPECT_EQ(calls, 3);
  EXPECT_EQ(sender, &recorder);
}

// The two counts take 8 bytes, and the rest must be whole units covering the new text. With 16
// bytes and 1 new unit, 8 bytes remain, which is 4 units, so 3 are old. With 10 bytes and 2 new
// units only one unit remains, so the record is refused, as are odd sizes, negative counts and
// texts shorter than 8 bytes.
TEST(EditTextRecorderTest, OverwriteCountsMustFitTheText) {
  struct Row {
    int64_t textBytes;
    int32_t newUnits;
    int64_t oldUnits;  // -1: rejected
  };
  const Row rows[] = {{8, 0, 0}, {14, 3, 0}, {16, 1, 3}, {10, 2, -1}, {11, 0, -1}, {8, -1, -1}, {7, 0, -1}};
  for (const Row& row : rows) {
    SCOPED_TRACE(std::to_string(row.textBytes) + " bytes, " + std::to_string(row.newUnits) + " new");
    if (row.oldUnits < 0) {
      EXPECT_THROW(SplitOverwrite(row.textBytes, row.newUnits), EEditRecordError);
    } else {
      const TOverwriteCounts counts = SplitOverwrite(row.textBytes, row.newUnits);
      EXPECT_EQ(counts.OldUnits, row.oldUnits);
      EXPECT_EQ(counts.NewUnits, row.newUnits);
    }
  }
  std::byte header[kEditHeaderBytes] = {std::byte{5}};
  EXPECT_THROW(DecodeEditHeader(header), EEditRecordError);
}

// Offsets count units through the whole text, line feeds included, so offset 4 in "ab\ncd" lies
// between 'c' and 'd'. Undo puts the caret where it stood before the step and redo where the edit
// left it: overwriting two units at 1 with "XYZ" gives 1 and 4. In the last row undo returns to 0,
// the place of the first edit, while redo ends at 3, the place of the second.
TEST(EditTextRecorderTest, ReplayRestoresTextAndCaret) {
  struct Row {
    const char* name;
    std::u16string text;
    std::function<void(TRecordingTextDouble&)> edit;
    size_t caretAfterUndo;
    size_t caretAfterRedo;
  };
  const Row rows[] = {
      {"typing", u"abcd", [](auto& d) { d.Insert(2, u"xy"); }, 2, 4},
      {"typing on the second line", u"ab\ncd", [](auto& d) { d.Insert(4, u"あ"); }, 4, 5},
      {"backspace", u"abcdef", [](auto& d) { d.DeleteBackward(3, 2); }, 3, 1},
      {"forward delete leaves the caret in place", u"abcdef", [](auto& d) { d.DeleteForward(1, 2); }, 1, 1},
      {"delete across a line end", u"ab\ncd", [](auto& d) { d.DeleteForward(1, 3); }, 1, 1},
      {"overwrite", u"abcd", [](auto& d) { d.Overwrite(1, 2, u"XYZ"); }, 1, 4},
      {"overwrite at a line end", u"ab\ncd", [](auto& d) { d.Overwrite(2, 0, u"XY"); }, 2, 4},
      {"overwrite with nothing", u"abcd", [](auto& d) { d.Overwrite(1, 2, u""); }, 1, 1},
      {"box over two rows", u"abc\nde\nf", [](auto& d) { d.InsertBox(1, 2, u"[]"); }, 1, 10},
      {"box padded past a short row", u"abc\nd", [](auto& d) { d.InsertBox(2, 2, u"|"); }, 2, 8},
      {"typing then a caret mark", u"abcd", [](auto& d) { d.Insert(0, u"z"); d.DeleteForward(3, 1); }, 0, 3},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    TEditTextRecorder recorder({256, 4, 2, 16});
    TRecordingTextDouble text(recorder, row.text);
    recorder.BeginStep();
    row.edit(text);
    recorder.EndStep();
    // Redo is compared with what the edit itself produced, so the table needs no second expected
    // text.
    const std::u16string edited = text.Text();
    ASSERT_TRUE(ReplayUndoStep(recorder, text));
    EXPECT_EQ(text.Text(), row.text);
    EXPECT_EQ(text.Caret(), row.caretAfterUndo);
    ASSERT_TRUE(ReplayRedoStep(recorder, text));
    EXPECT_EQ(text.Text(), edited);
    EXPECT_EQ(text.Caret(), row.caretAfterRedo);
    // The step is already redone and was the only one, so a further redo must report false.
    EXPECT_FALSE(ReplayRedoStep(recorder, text));
    recorder.CheckInvariants();
  }
}

// The line feed is not overwritten, so no old units are stored: three new units take 6 bytes and
// the two counts 8, the 14-byte case of the table above. The header holds row and offset, {0, 2},
// rather than the flat offset 2 passed in.
TEST(EditTextRecorderTest, OverwriteAtALineEndStoresOnlyTheNewText) {
  TEditTextRecorder recorder;
  TRecordingTextDouble text(recorder, u"ab\ncd");
  recorder.BeginStep();
  text.Overwrite(2, 0, u"XYZ");
  recorder.EndStep();
  ASSERT_TRUE(recorder.UndoStep());
  TEditHeader header;
  int64_t textBytes = 0;
  recorder.ReadEdit(0, header, textBytes);
  EXPECT_EQ(header, (TEditHeader{TEditKind::Overwrite, {0, 2}}));
  EXPECT_EQ(textBytes, 2 * 3 + 8);
}

}  // namespace
}  // namespace qm
