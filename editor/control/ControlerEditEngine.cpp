// The stream side of the edit engine: every insert, overwrite, replace and delete a pane makes
// reaches the document here, with its undo record and the caret's new place.
#include <algorithm>
#include <string>

#include "editor/control/ControlerEditBracket.h"
#include "editor/control/DummyStreamer.h"
#include "editor/document/UnitsReader.h"
#include "editor/document/HookReader.h"
#include "editor/document/MultiStreamReader.h"
#include "editor/document/StreamProcs.h"
#include "editor/document/SurrogatePair.h"

namespace qm {

namespace {

// Turns inserts, overwrites, replacements and deletions into calls on the document, and writes the
// undo data around them. Inserts first settle the position and any padding, then either insert or
// go on to the overwrite path, which needs its whole text in memory to know how many characters it
// covers. Text arrives through read callbacks that count bytes, two to a unit. Old text is
// recorded before the document changes, because it can't be read afterwards, while inserted text
// may be copied to the recorder as the document pulls it. The caret is set last, from positions
// valid in the new rows.
int32_t HookRead(void* data, void* buffer, int32_t count) { return static_cast<THookReader*>(data)->Read(buffer, count); }

// Reads at most maxCount units; a source may end early.
std::u16string ReadUnits(int32_t maxCount, TReadProc readProc, void* readData) {
  // A negative maxCount gives an empty string, and so does a missing readProc, since the loop
  // below then never runs.
  std::u16string text(static_cast<size_t>(std::max(maxCount, 0)), u'\0');
  size_t filled = 0;
  while (filled < text.size() && readProc) {
    // One call asks for at most 1 << 20 units, so the byte count passed on, twice that, fits an
    // int32_t easily.
    const size_t want = std::min<size_t>(text.size() - filled, 1 << 20);
    const int32_t got = readProc(readData, text.data() + filled, static_cast<int32_t>(want * 2));
    if (got <= 0) break;
    // The result is cut to what was asked for, so a callback that reports too much can't push
    // filled past the buffer. Bytes become units here: 10 bytes are 5 units.
    filled += static_cast<size_t>(std::min<int32_t>(got, static_cast<int32_t>(want * 2))) / 2;
  }
  // Drops the zero units that a source ending early left unfilled, so the size is the count really
  // read.
  text.resize(filled);
  return text;
}

// A CR line followed by an empty LF line, or a LF line by an empty CR line: two line ends whose
// text is that of one CR LF or LF CR line end.
bool LineEndsApartAfter(TMOXDocument& document, int32_t row) {
  // The last row has no row after it to pair with.
  if (row + 1 >= document.LineCount()) return false;
  const TLineEndKind first = document.GetLineRecord(row)->EndKind;
  if (first != kEndCR && first != kEndLF) return false;
  const TLineRecord& next = *document.GetLineRecord(row + 1);
  return next.Length == 0 && next.EndKind == (first == kEndCR ? kEndLF : kEndCR);
}

// Counts a surrogate pair as one character and a lone surrogate as one too: an "a" followed by a
// pair is three units but two characters.
int32_t CharacterCount(const std::u16string& text) {
  int32_t count = 0;
  for (size_t i = 0; i < text.size(); ++i, ++count)
    if (IsHighSurrogate(text[i]) && i + 1 < text.size() && IsLowSurrogate(text[i + 1])) ++i;
  return count;
}

}  // namespace

bool TMOXControler::Recording() const { return kernel_.GetUseRecorder(); }

// A record of its own with a place and no text, hence closed as soon as it is opened.
void TMOXControler::RecordCaretMark(TLinePosition pos) {
  if (!Recording()) return;
  kernel_.Recorder().BeginEdit({TEditKind::CaretMark, PlaceOf(pos)});
  kernel_.Recorder().EndEdit();
}

// Putting back a removed range joins two line ends side by side whose first lies in it, as the
// row breaker joins a CR and the LF after it: each such pair is marked, the last first, so that
// undo, after the removal's record, parts them in document order.
void TMOXControler::RecordLineEndsApart(TLinePosition start, TLinePosition end) {
  // Walks from the row before end up to start, so end's own row is left out: its line end lies
  // behind the range and stays. The rows are looked at in the document, so this has to run before
  // the range is removed.
  for (int32_t row = end.Index; row-- > start.Index;) {
    if (!LineEndsApartAfter(Doc(), row)) continue;
    kernel_.Recorder().BeginEdit({TEditKind::LineEndsApart, PlaceOf({row, Row(row).Length})});
    kernel_.Recorder().EndEdit();
  }
}

// Must run before the document changes: the text is streamed from the document straight into the
// open record. The marks for parted line ends go in first, so that undo, taking records backwards,
// meets them after the text is back.
void TMOXControler::RecordDelete(TLinePosition start, TLinePosition end) {
  RecordLineEndsApart(start, end);
  TEditTextRecorder& recorder = kernel_.Recorder();
  recorder.BeginEdit({TEditKind::Delete, PlaceOf(start)});
  Doc().ReadText(start, end, &TEditTextRecorder::WriteTextProc, &recorder);
  recorder.EndEdit();
}

// Takes the two ends in either order. An empty range returns false before any event is raised or
// record written.
bool TMOXControler::DeleteStream(TLinePosition a, TLinePosition b) {
  const bool reversed = CompareLinePosition(a, b) > 0;
  const TLinePosition start = reversed ? b : a;
  const TLinePosition end = reversed ? a : b;
  if (Doc().GetText(start, end) == 0) return false;
  TEditEventScope events(kernel_, this);
  if (Recording()) {
    if (reversed) RecordCaretMark(b);
    RecordDelete(start, end);
  }
  TLinePosition newEnd;
  // Replacing by zero units is the removal; newEnd then is the place where the range was, in the
  // rows as they are now.
  Doc().ReplaceText(start, end, newEnd, 0, &ReadNothing, nullptr);
  SetCaret(newEnd);
  return true;
}

bool TMOXControler::DeleteSelectionRaw() {
  if (selection_.Mode() == TSelectionMode::None) return false;
  const bool box = selection_.Mode() == TSelectionMode::Box;
  TLinePosition start, end;
  // The range has to be fetched before Clear, which drops it.
  selection_.GetRange(start, end);
  selection_.Clear();
  if (box)
    DeleteBox(start, end);
  else
    DeleteStream(start, end);
  // Tells that a selection was there, not that text went: an empty box also gives true.
  return true;
}

// Writes no undo record, unlike DeleteStream, and leaves the caret at pos instead of where the
// document reports the end.
void TMOXControler::DeleteCount(TLinePosition pos, int32_t count) {
  TEditEventScope events(kernel_, this);
  // Under word wrap the words before pos may move to another row once the text after them
  // changes: the caret goes to the same place in the logical line, found in the new rows.
  const TEditPlace place = PlaceOf(pos);
  TLinePosition newEnd;
  Doc().ReplaceText(pos, Moved(pos, count), newEnd, 0, &ReadNothing, nullptr);
  selection_.Reset();
  SetCaret(PositionOf(place));
}

// The dragged range is deleted before readProc is called, so the callback must deliver text held
// elsewhere, not read it from the range. A drop strictly inside the range is refused, while one on
// either edge goes through.
bool TMOXControler::MoveDropped(TLinePosition dropPos, TLinePosition dragStart, TLinePosition dragEnd,
                                int32_t units, TReadProc readProc, void* readData) {
  if (CompareLinePosition(dragStart, dragEnd) > 0) std::swap(dragStart, dragEnd);
  if (dropPos.Index < 0 || dropPos.Index >= RowCount()) return false;
  const bool after = CompareLinePosition(dragEnd, dropPos) <= 0;
  if (!after && CompareLinePosition(dragStart, dropPos) < 0) return false;
  // Text after the drop point can go without shifting that point, so dropPos is used as it stands.
  if (!after) {
    DeleteStream(dragStart, dragEnd);
    return InsertCore(dropPos, units, false, readProc, readData);
  }
  // The drop lands the same distance after the range's start once the range is gone.
  const int32_t gap = GetGapSpaces(dropPos);
  dropPos.Offset = std::min<int32_t>(dropPos.Offset, Row(dropPos.Index).Length);
  const auto distance = static_cast<int32_t>(std::min<int64_t>(Doc().GetText(dragEnd, dropPos), INT32_MAX));
  DeleteStream(dragStart, dragEnd);
  // DeleteStream left the caret at the range's start. With "abcdef", "bc" dragged and a drop
  // before "f", the distance from 3 to 5 is 2; the rest is "adef", the caret is at 1 and the
  // target is 3, again before "f".
  TLinePosition target = Moved(caret_, distance);
  target.Offset += gap;
  return InsertCore(target, units, false, readProc, readData);
}

bool TMOXControler::ClearSelection() {
  if (selection_.Mode() == TSelectionMode::None) return false;
  selection_.Clear();
  return true;
}

// Gives 0 when pos lies within the text. Otherwise the gap's width is divided by a blank's,
// rounded down: a gap 36 wide with blanks of 8 gives 4.
int32_t TMOXControler::GetGapSpaces(TLinePosition pos) {
  TMOXLineAnalyzer& layout = Layout(pos.Index);
  if (layout.Length() >= pos.Offset || kernel_.BlankWidth() < 1) return 0;
  return (layout.XOfOffset(pos.Offset) - layout.XOfOffset(layout.Length())) / kernel_.BlankWidth();
}

void TMOXControler::GetGapFill(TLinePosition pos, int32_t& spaces, int32_t& tabs) {
  spaces = tabs = 0;
  TMOXLineAnalyzer& layout = Layout(pos.Index);
  if (layout.Length() >= pos.Offset) return;
  const int32_t x = layout.XOfOffset(pos.Offset);
  const int32_t e = layout.XOfOffset(layout.Length());
  const int32_t t = kernel_.TabWidth();
  const int32_t s = kernel_.BlankWidth();
  // Tabs help only if a tab stop lies between the text's end and pos. With tabs of 32, blanks of
  // 8, the end at 40 and pos at 88, one tab reaches 64 and three spaces reach 88.
  if (t > 0 && x / t > e / t) {
    tabs = x / t - e / t;
    spaces = s > 0 ? (x % t) / s : 0;
  } else {
    spaces = s > 0 ? (x - e) / s : 0;
  }
}

bool TMOXControler::InsertCore(TLinePosition pos, int32_t count, bool overwrite, TReadProc readProc,
                               void* readData) {
  return InsertUnitsCore(pos, count, overwrite, false, readProc, readData);
}

bool TMOXControler::InsertFromReader(TLinePosition pos, int32_t maxCount, bool overwrite, TReadProc readProc,
                                     void* readData) {
  // The real length must be known before the insert, as the count is passed to the document; a
  // source that ends early just makes it smaller.
  const std::u16string text = ReadUnits(maxCount, readProc, readData);
  TUnitsReader reader(text.data(), static_cast<int64_t>(text.size()));
  return InsertUnitsCore(pos, static_cast<int32_t>(text.size()), overwrite, true, &TUnitsReader::ReadProc, &reader);
}

bool TMOXControler::InsertUnitsCore(TLinePosition pos, int32_t count, bool overwrite, bool spacesOnly,
                                    TReadProc readProc, void* readData) {
  if (count < 1 || pos.Index < 0 || pos.Index >= RowCount() || pos.Offset < 0) return false;
  const TRowText row = Row(pos.Index);
  int32_t spaces = 0;
  int32_t tabs = 0;
  if (pos.Offset > row.Length) {
    // A gap is filled with tabs only if the option asks for them and the caller allows it;
    // InsertFromReader forces spaces.
    if (!spacesOnly && kernel_.Options.FillStyle == TWhiteSpaceStyle::wsTab)
      GetGapFill(pos, spaces, tabs);
    else
      spaces = GetGapSpaces(pos);
    pos.Offset = row.Length;
  } else if (SplitsSurrogatePair(row.Text, row.Length, pos.Offset)) {
    // Steps back in front of the pair, so inserted text never parts its two halves.
    --pos.Offset;
  }
  // Past the row's end there is nothing to overwrite, so a position that needs padding falls
  // through to a plain insert.
  if (spaces + tabs == 0 && overwrite) {
    TLinePosition newPos;
    return OverwriteCore(pos, count, newPos, readProc, readData);
  }
  TDummyStreamer tab(u'\t');
  TDummyStreamer space(u' ');
  TMultiStreamReader reader;
  // The order of the parts is the order in the document: tabs, spaces, then the caller's text.
  // Sizes are in bytes, widened to 64 bits before doubling.
  if (tabs > 0) reader.Add(int64_t{tabs} * 2, &TDummyStreamer::ReadProc, &tab);
  if (spaces > 0) reader.Add(int64_t{spaces} * 2, &TDummyStreamer::ReadProc, &space);
  reader.Add(int64_t{count} * 2, readProc, readData);
  const int64_t total = int64_t{tabs} + spaces + count;
  TEditEventScope events(kernel_, this);
  TLinePosition newEnd;
  if (Recording()) {
    TEditTextRecorder& recorder = kernel_.Recorder();
    recorder.BeginEdit({TEditKind::Insert, PlaceOf(pos)});
    // The hook hands each piece to the recorder as the document reads it, so the record includes
    // the padding and the source is read just once.
    THookReader hook(&TEditTextRecorder::WriteTextProc, &recorder, &TMultiStreamReader::ReadProc, &reader);
    Doc().InsertText(pos, newEnd, total, &HookRead, &hook);
    recorder.EndEdit();
  } else {
    Doc().InsertText(pos, newEnd, total, &TMultiStreamReader::ReadProc, &reader);
  }
  SetCaret(newEnd);
  return true;
}

// Count characters on from pos, a pair taken whole, crossing only the rows of a wrapped line.
TLinePosition TMOXControler::OverwriteEnd(TLinePosition pos, const std::u16string& text) {
  const int32_t last = LastRow();
  // Overwriting "bc" in "abc" with "wxyz" wants four characters but finds two, stops at the line's
  // end and yields "awxyz": the surplus is simply added.
  for (int32_t left = CharacterCount(text); left > 0;) {
    const TRowText row = Row(pos.Index);
    if (pos.Offset < row.Length) {
      pos.Offset = NextCharOffset(row, pos.Offset);
      --left;
      continue;
    }
    if (row.EndKind != kEndContinued || pos.Index >= last) break;
    pos = {pos.Index + 1, 0};
  }
  return pos;
}

bool TMOXControler::OverwriteCore(TLinePosition pos, int32_t count, TLinePosition& newPos, TReadProc readProc,
                                  void* readData) {
  return OverwriteFromReader(pos, count, newPos, readProc, readData);
}

// Returns false with newPos untouched when the position is no row or the source yields nothing, so
// an empty read doesn't erase text.
bool TMOXControler::OverwriteFromReader(TLinePosition pos, int32_t maxCount, TLinePosition& newPos,
                                        TReadProc readProc, void* readData) {
  if (maxCount < 1 || pos.Index < 0 || pos.Index >= RowCount()) return false;
  const std::u16string text = ReadUnits(maxCount, readProc, readData);
  if (text.empty()) return false;
  const TRowText row = Row(pos.Index);
  pos.Offset = std::clamp(pos.Offset, 0, static_cast<int32_t>(row.Length));
  if (SplitsSurrogatePair(row.Text, row.Length, pos.Offset)) --pos.Offset;
  const TLinePosition end = OverwriteEnd(pos, text);
  TEditEventScope events(kernel_, this);
  newPos = ReplaceRecorded(pos, end, text);
  SetCaret(newPos);
  return true;
}

// The record holds old text, its unit count, new text, its unit count. ReplaceCore writes the same
// layout under the same kind, so the two must change together. Events and caret are left to the
// caller.
TLinePosition TMOXControler::ReplaceRecorded(TLinePosition start, TLinePosition end, const std::u16string& text) {
  const auto newCount = static_cast<int32_t>(std::min<size_t>(text.size(), INT32_MAX));
  if (Recording()) {
    RecordLineEndsApart(start, end);
    TEditTextRecorder& recorder = kernel_.Recorder();
    recorder.BeginEdit({TEditKind::Overwrite, PlaceOf(start)});
    const int64_t oldCount = Doc().ReadText(start, end, &TEditTextRecorder::WriteTextProc, &recorder);
    recorder.WriteUnitCount(static_cast<int32_t>(oldCount));
    recorder.WriteText(text.data(), int64_t{newCount} * 2);
    recorder.WriteUnitCount(newCount);
    recorder.EndEdit();
  }
  TUnitsReader reader(text.data(), newCount);
  TLinePosition newEnd;
  Doc().ReplaceText(start, end, newEnd, newCount, &TUnitsReader::ReadProc, &reader);
  return newEnd;
}

bool TMOXControler::ReplaceCore(TLinePosition startPos, TLinePosition endPos, int32_t count, TReadProc readProc,
                                void* readData) {
  const bool reversed = CompareLinePosition(startPos, endPos) > 0;
  const TLinePosition a = reversed ? endPos : startPos;
  const TLinePosition b = reversed ? startPos : endPos;
  // A count of zero is allowed as long as there is text to remove.
  if (count < 0 || (count == 0 && Doc().GetText(a, b) == 0)) return false;
  TEditEventScope events(kernel_, this);
  TLinePosition newEnd;
  if (Recording()) {
    if (reversed) RecordCaretMark(startPos);
    RecordLineEndsApart(a, b);
    TEditTextRecorder& recorder = kernel_.Recorder();
    recorder.BeginEdit({TEditKind::Overwrite, PlaceOf(a)});
    const int64_t oldCount = Doc().ReadText(a, b, &TEditTextRecorder::WriteTextProc, &recorder);
    recorder.WriteUnitCount(static_cast<int32_t>(oldCount));
    THookReader hook(&TEditTextRecorder::WriteTextProc, &recorder, readProc, readData);
    Doc().ReplaceText(a, b, newEnd, count, &HookRead, &hook);
    // Written after ReplaceText because the hook adds the new text to the record during that call;
    // the count has to follow it.
    recorder.WriteUnitCount(count);
    recorder.EndEdit();
  } else {
    Doc().ReplaceText(a, b, newEnd, count, readProc, readData);
  }
  if (!reversed) {
    SetCaret(newEnd);
    return true;
  }
  // For a reversed range the caret belongs at the new text's start. It is found by going back from
  // newEnd, since wrapping may have changed the rows that a referred to.
  const TLinePosition start = Moved(newEnd, -count);
  SetCaret(start);
  RecordCaretMark(start);
  return true;
}

}  // namespace qm
