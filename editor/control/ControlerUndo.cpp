// Undo and redo: the recorder's steps replayed onto the document, each record placing this
// pane's caret.
#include <algorithm>

#include "editor/control/ControlerEditBracket.h"
#include "editor/control/EditReplay.h"

namespace qm {

namespace {

int32_t Units32(int64_t units) { return static_cast<int32_t>(std::clamp<int64_t>(units, 0, INT32_MAX)); }

// The selection, caret-column and display brackets of a replay; the views repaint after it.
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
    controler_.Kernel().RepaintViews();
  }
  // Deleted so the brackets are closed once.
  TReplayBrackets(const TReplayBrackets&) = delete;
  TReplayBrackets& operator=(const TReplayBrackets&) = delete;

private:
  TMOXControler& controler_;
};

}  // namespace

void TMOXControler::InsertUnits(const TEditPlace& place, int64_t units, TEditTextRecorder& text) {
  TEditEventScope events(kernel_, this);
  TLinePosition newEnd;
  Doc().InsertText(PositionOf(place), newEnd, units, &TEditTextRecorder::ReadTextProc, &text);
  selection_.Reset();
  SetCaret(newEnd);
}

void TMOXControler::DeleteUnits(const TEditPlace& place, int64_t units) { DeleteCount(PositionOf(place), Units32(units)); }

void TMOXControler::ReplaceUnits(const TEditPlace& place, int64_t removeUnits, int64_t insertUnits,
                                 TEditTextRecorder& text, bool caretAtStart) {
  TEditEventScope events(kernel_, this);
  const TLinePosition pos = PositionOf(place);
  TLinePosition newEnd;
  Doc().ReplaceText(pos, Moved(pos, Units32(removeUnits)), newEnd, insertUnits, &TEditTextRecorder::ReadTextProc,
                    &text);
  if (caretAtStart) newEnd = Moved(newEnd, -Units32(insertUnits));
  selection_.Reset();
  SetCaret(newEnd);
}

void TMOXControler::PlaceCaret(const TEditPlace& place) {
  selection_.Reset();
  SetCaret(PositionOf(place));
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
