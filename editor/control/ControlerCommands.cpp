// The command dispatcher: one editor function code runs one operation of the controller.
#include "editor/control/FuncCode.h"
#include "editor/control/MOXControler.h"
#include "editor/control/MOXKernel.h"

namespace qm {

namespace {

// The selecting form of a motion group: none, a stream, or a box.
struct TMotionForm {
  bool Select;
  bool Box;
};

// Codes come in groups of four or two: plain, then stream-selecting, then box-selecting.
TMotionForm FormOf(int32_t indexInRange, int32_t groupSize) {
  // Code 10 has index 9 in its range; in groups of four that is group 2, which selects as a box.
  // Group 2 sets both flags, so Box does not occur without Select.
  const int32_t group = indexInRange / groupSize;
  return {group >= 1, group == 2};
}

}  // namespace

// Codes 1 to 36 are decoded by arithmetic and return true even if the caret had nowhere to go. The
// other codes go through TFuncCode, where the editing operations return their own result.
bool TMOXControler::ExecuteCommand(int32_t code) {
  if (!CanOperate()) return false;
  if (code >= 1 && code <= 12) {
    // Each pair is columns, then rows, as in MoveCaret: up, down, left, right. The order is part
    // of the code numbering.
    static constexpr int32_t kSteps[4][2] = {{0, -1}, {0, 1}, {-1, 0}, {1, 0}};
    const TMotionForm form = FormOf(code - 1, 4);
    CaretStep(kSteps[(code - 1) % 4][0], kSteps[(code - 1) % 4][1], form.Select, form.Box);
    return true;
  }
  if (code >= 13 && code <= 24) {
    const TMotionForm form = FormOf(code - 13, 4);
    BeginSelChange();
    switch ((code - 13) % 4) {
      case 0: MoveCaret(0, -kSkipRows, form.Select, form.Box); break;
      case 1: MoveCaret(0, kSkipRows, form.Select, form.Box); break;
      case 2: CaretWordLeft(form.Select, form.Box); break;
      default: CaretWordRight(form.Select, form.Box); break;
    }
    EndSelChange();
    return true;
  }
  if (code >= 25 && code <= 36) {
    // Two runs of six share this branch: 25 to 30 for home and end, 31 to 36 for top and bottom.
    // Code 34 has index 3, which is group 1 and odd, so it selects to the bottom.
    const int32_t index = code >= 31 ? code - 31 : code - 25;
    const TMotionForm form = FormOf(index, 2);
    const bool first = index % 2 == 0;
    BeginSelChange();
    if (code >= 31)
      first ? CaretTop(form.Select, form.Box) : CaretBottom(form.Select, form.Box);
    else
      first ? CaretHome(form.Select, form.Box) : CaretEnd(form.Select, form.Box);
    EndSelChange();
    return true;
  }
  switch (static_cast<TFuncCode>(code)) {
    case TFuncCode::ToggleInputMode:
      SetInputMode(inputMode_ == TInputMode::Insert ? TInputMode::Overwrite : TInputMode::Insert);
      return true;
    case TFuncCode::PageUp: ScrollBy(0, -rowsPerPage_); return true;
    case TFuncCode::PageDown: ScrollBy(0, rowsPerPage_); return true;
    case TFuncCode::PageLeft: ScrollBy(-columnsPerPage_, 0); return true;
    case TFuncCode::PageRight: ScrollBy(columnsPerPage_, 0); return true;
    case TFuncCode::SelectAll: return SelectAll();
    case TFuncCode::Copy: return CopyToClipboard();
    case TFuncCode::Cut: return CutToClipboard();
    case TFuncCode::Paste: return PasteFromClipboard();
    case TFuncCode::Undo: return Undo();
    case TFuncCode::Redo: return Redo();
    case TFuncCode::Indent: return Indent();
    case TFuncCode::Unindent: return Unindent();
    case TFuncCode::InsertReturn: return InsertReturn();
    // The character is deleted only when DeleteSelection returns false, so one command does not
    // remove both. DeleteBackChar below skips the selection step.
    case TFuncCode::DeleteBack: return DeleteSelection() || DeleteBackChar();
    case TFuncCode::InsertTab: return InsertTab();
    case TFuncCode::DeleteForward: return DeleteSelection() || DeleteForwardChar();
    case TFuncCode::DeleteBackChar: return DeleteBackChar();
    case TFuncCode::DeleteForwardChar: return DeleteForwardChar();
    case TFuncCode::DeleteLine: return DeleteLine();
    default:
      // DeleteSelect (520) has no action of its own.
      return false;
  }
}

}  // namespace qm
