// Undo and redo: the recorder's steps replayed onto the document, each record placing this
// pane's caret.
#include <algorithm>
#include <string>
#include <string_view>

#include "editor/control/ControlerEditBracket.h"
#include "editor/control/EditReplay.h"
#include "editor/document/UnitsReader.h"

namespace qm {

namespace {

int32_t Units32(int64_t units) { return static_cast<int32_t>(std::clamp<int64_t>(units, 0, INT32_MAX)); }

// The selection, caret-column and display brackets of a replay. The document's changes mark
// their rows in every view, as for any edit, so the views repaint those rows and no others.
class TReplayBrackets {
public:
  explicit TReplayBrackets(TMOXControler& controler) : controler_(controler) {
    controler_.BeginSelChange();
    controler_.BeginCaretKeep();
    controler_.BeginDisplayUpdate();
  }
  ~TReplayBrackets() {
    controler_.EndDisplayUpdate();
    controler_.EndCaretKeep();
    controler_.EndSelChange();
  }
  // Deleted so the brackets are closed once.
  TReplayBrackets(const TReplayBrackets&) = delete;
  TReplayBrackets& operator=(const TReplayBrackets&) = delete;

private:
  TMOXControler& controler_;
};

// Where the units after pos end. A CR typed or pasted before a LF joins the two into one CR LF
// line end, so undoing the CR ends between them, where no position lies: the whole line end is
// taken then, and its characters after that point are put back.
struct TUnitsEnd {
  TLinePosition End;
  std::u16string_view PutBack;
};

TUnitsEnd UnitsEnd(TMOXDocument& document, TLinePosition pos, int32_t units) {
  TUnitsEnd end{pos, {}};
  const int32_t missing = units - document.MovePosition(pos, units, end.End);
  if (missing <= 0 || end.End.Index + 1 >= document.LineCount()) return end;
  const TLineRecord& record = *document.GetLineRecord(end.End.Index);
  if (end.End.Offset != record.Length || missing >= kLineEndChars[record.EndKind]) return end;
  end.PutBack = std::u16string_view(kLineEndText[record.EndKind]).substr(static_cast<size_t>(missing));
  end.End = {end.End.Index + 1, 0};
  return end;
}

}  // namespace

void TMOXControler::InsertUnits(const TEditPlace& place, int64_t units, TEditTextRecorder& text) {
  TEditEventScope events(kernel_, this);
  TLinePosition newEnd;
  Doc().InsertText(PositionOf(place), newEnd, units, &TEditTextRecorder::ReadTextProc, &text);
  selection_.Reset();
  SetCaret(newEnd);
}

void TMOXControler::DeleteUnits(const TEditPlace& place, int64_t units) {
  const TLinePosition pos = PositionOf(place);
  const TUnitsEnd end = UnitsEnd(Doc(), pos, Units32(units));
  if (end.PutBack.empty()) {
    DeleteCount(pos, Units32(units));
    return;
  }
  TEditEventScope events(kernel_, this);
  TUnitsReader putBack(end.PutBack.data(), static_cast<int64_t>(end.PutBack.size()));
  TLinePosition newEnd;
  Doc().ReplaceText(pos, end.End, newEnd, static_cast<int64_t>(end.PutBack.size()), &TUnitsReader::ReadProc, &putBack);
  selection_.Reset();
  SetCaret(PositionOf(place));
}

void TMOXControler::ReplaceUnits(const TEditPlace& place, int64_t removeUnits, int64_t insertUnits,
                                 TEditTextRecorder& text, bool caretAtStart) {
  TEditEventScope events(kernel_, this);
  const TLinePosition pos = PositionOf(place);
  const TUnitsEnd end = UnitsEnd(Doc(), pos, Units32(removeUnits));
  TLinePosition newEnd;
  if (end.PutBack.empty()) {
    Doc().ReplaceText(pos, end.End, newEnd, insertUnits, &TEditTextRecorder::ReadTextProc, &text);
  } else {
    std::u16string units(static_cast<size_t>(Units32(insertUnits)), u'\0');
    size_t filled = 0;
    while (filled < units.size()) {
      const int32_t read = TEditTextRecorder::ReadTextProc(&text, units.data() + filled,
                                                           static_cast<int32_t>((units.size() - filled) * 2));
      if (read <= 0) break;
      filled += static_cast<size_t>(read) / 2;
    }
    units.resize(filled);
    units += end.PutBack;
    TUnitsReader reader(units.data(), static_cast<int64_t>(units.size()));
    Doc().ReplaceText(pos, end.End, newEnd, static_cast<int64_t>(units.size()), &TUnitsReader::ReadProc, &reader);
    newEnd = Moved(newEnd, -static_cast<int32_t>(end.PutBack.size()));
  }
  if (caretAtStart) newEnd = Moved(newEnd, -Units32(insertUnits));
  selection_.Reset();
  SetCaret(newEnd);
}

void TMOXControler::PlaceCaret(const TEditPlace& place) {
  selection_.Reset();
  SetCaret(PositionOf(place));
}

void TMOXControler::PartLineEnds(const TEditPlace& place) {
  const TLinePosition pos = PositionOf(place);
  if (pos.Index < 0 || pos.Index >= LastRow()) return;
  const TRowText row = Row(pos.Index);
  if (pos.Offset != row.Length || kLineEndChars[row.EndKind] != 2) return;
  const std::u16string_view ends = kLineEndText[row.EndKind];
  TEditEventScope events(kernel_, this);
  const TEditPlace caret = PlaceOf(caret_);
  // The first end with a stand-in after it that joins nothing; the stand-in then becomes the
  // second end at the start of its own row, where the breaker does not join it to the row before.
  const char16_t firstAndStandIn[] = {ends[0], u' '};
  TUnitsReader first(firstAndStandIn, 2);
  TLinePosition newEnd;
  Doc().ReplaceText(pos, {pos.Index + 1, 0}, newEnd, 2, &TUnitsReader::ReadProc, &first);
  TUnitsReader second(ends.data() + 1, 1);
  Doc().ReplaceText(Moved(newEnd, -1), newEnd, newEnd, 1, &TUnitsReader::ReadProc, &second);
  // The lines after the pair begin one row further down.
  selection_.Reset();
  SetCaret(PositionOf(caret.Line > pos.Index ? TEditPlace{caret.Line + 1, caret.Offset} : caret));
}

bool TMOXControler::Undo() {
  if (!CanEdit() || !kernel_.GetUseRecorder() || !kernel_.CanUndo()) return false;
  TReplayBrackets brackets(*this);
  Selection().Clear();
  return ReplayUndoStep(kernel_.Recorder(), *this);
}

bool TMOXControler::Redo() {
  if (!CanEdit() || !kernel_.GetUseRecorder() || !kernel_.CanRedo()) return false;
  TReplayBrackets brackets(*this);
  Selection().Clear();
  return ReplayRedoStep(kernel_.Recorder(), *this);
}

}  // namespace qm
