// Undo and redo of one step of edit records.
#include "editor/control/EditReplay.h"

#include <array>
#include <cstddef>

namespace qm {

namespace {

// Moves the history by one step and carries that step's records out on the applier, with the
// recorder itself passed along as the source of any text to put in. ReplayEdit takes one record at
// a time: ReadEdit selects it and leaves the read position at its text, which the applier then
// draws from. The step stays open for reading afterwards, until the recorder next begins, moves or
// clears a step.
enum class TReplayDirection { Undo, Redo };

int64_t UnitsOf(int64_t textBytes) {
  if (textBytes % kUnitBytes != 0)
    throw EEditRecordError::Fmt("Edit record: %lld text bytes are not whole units.", static_cast<long long>(textBytes));
  return textBytes / kUnitBytes;
}

TOverwriteCounts ReadOverwriteCounts(TEditTextRecorder& recorder, int64_t textBytes) {
  if (textBytes < 2 * kUnitCountBytes) throw EEditRecordError("Edit record: an overwrite without its counts.");
  std::array<std::byte, kUnitCountBytes> bytes;
  // The last count ends the text; with the total length it is all SplitOverwrite gets to work out
  // both sizes.
  recorder.SeekText(textBytes - kUnitCountBytes);
  recorder.ReadText(bytes.data(), kUnitCountBytes);
  return SplitOverwrite(textBytes, LoadLittle32(bytes.data()));
}

void ReplayEdit(TEditTextRecorder& recorder, TEditApplier& applier, int32_t index, TReplayDirection direction) {
  TEditHeader header;
  int64_t textBytes = 0;
  recorder.ReadEdit(index, header, textBytes);
  const bool undo = direction == TReplayDirection::Undo;
  switch (header.Kind) {
    // The test below inserts for a redone insert (true != false) and an undone delete (false !=
    // true), and deletes otherwise. No seek is needed, as ReadEdit already stands at the text.
    case TEditKind::Insert:
    case TEditKind::Delete:
      // Undoing an insert deletes, as redoing a delete does.
      if ((header.Kind == TEditKind::Insert) != undo)
        applier.InsertUnits(header.Place, UnitsOf(textBytes), recorder);
      else
        applier.DeleteUnits(header.Place, UnitsOf(textBytes));
      break;
    case TEditKind::Overwrite: {
      const TOverwriteCounts counts = ReadOverwriteCounts(recorder, textBytes);
      if (undo) {
        // Reading the counts left the position at the end of the text, so each direction must seek
        // to its own half first: the old text lies at offset 0.
        recorder.SeekText(0);
        applier.ReplaceUnits(header.Place, counts.NewUnits, counts.OldUnits, recorder, true);
      } else {
        recorder.SeekText(counts.NewTextOffset());
        applier.ReplaceUnits(header.Place, counts.OldUnits, counts.NewUnits, recorder, false);
      }
      break;
    }
    case TEditKind::CaretMark:
      applier.PlaceCaret(header.Place);
      break;
    // Undo puts back the removed text, which joined the two line ends, just before; redo finds
    // them apart still.
    case TEditKind::LineEndsApart:
      applier.PartLineEnds(header.Place);
      break;
  }
}

}  // namespace

bool ReplayUndoStep(TEditTextRecorder& recorder, TEditApplier& applier) {
  if (!recorder.UndoStep()) return false;
  // The test comes before the decrement, so three records run as 2, 1, 0 and an empty step runs
  // none.
  for (int32_t i = recorder.EditCount(); i-- > 0;) ReplayEdit(recorder, applier, i, TReplayDirection::Undo);
  return true;
}

bool ReplayRedoStep(TEditTextRecorder& recorder, TEditApplier& applier) {
  if (!recorder.RedoStep()) return false;
  for (int32_t i = 0; i < recorder.EditCount(); ++i) ReplayEdit(recorder, applier, i, TReplayDirection::Redo);
  return true;
}

}  // namespace qm
