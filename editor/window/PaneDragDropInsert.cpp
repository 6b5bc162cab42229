// Drag and drop of a pane's text: taking the text of a dropped data object.
#include <cstdint>
#include <string>

#include "editor/control/ClipTextLayout.h"
#include "editor/control/MOXControler.h"
#include "editor/control/MOXKernel.h"
#include "editor/document/UnitsReader.h"
#include "editor/window/DataObjectText.h"
#include "editor/window/MOXClipFormats.h"
#include "editor/window/PaneDragDrop.h"

namespace qm {

namespace {

// One caret change, one display update and one undo step around an insertion.
class TInsertBracket {
public:
  explicit TInsertBracket(TMOXControler& controler) : controler_(controler) {
    controler_.BeginSelChange();
    controler_.Kernel().BeginUpdate();
    controler_.Kernel().BeginUndoGroup();
  }
  ~TInsertBracket() {
    controler_.Kernel().EndUndoGroup();
    controler_.Kernel().EndUpdate();
    controler_.EndSelChange();
  }
  TInsertBracket(const TInsertBracket&) = delete;
  TInsertBracket& operator=(const TInsertBracket&) = delete;

private:
  TMOXControler& controler_;
};

}  // namespace

bool TPaneDragDrop::InsertDataObject(TDataObject& data, TLinePosition pos) {
  if (!controler_.CanEdit()) return false;
  // A place outside the text takes nothing and keeps the selection.
  if (pos.Index < 0 || pos.Index >= controler_.Kernel().Document().LineCount() || pos.Offset < 0) return false;
  const TDataObjectText read = ReadDataObjectText(data);
  if (!read.Text) return false;
  // A broken box changes nothing, the selection included.
  if (read.Text->Box && !DecodeRectText(read.Text->Bytes)) return false;
  const std::u16string units = DecodePlaneText(read.Text->Bytes);
  if (units.empty() || units.size() > static_cast<size_t>(INT32_MAX)) return false;
  const auto count = static_cast<int32_t>(units.size());
  TUnitsReader reader(units.data(), count);
  TInsertBracket bracket(controler_);
  controler_.ClearSelection();
  if (read.Text->Box) return controler_.InsertBox(pos, &TUnitsReader::ReadProc, &reader);
  // A range that no longer names the dragged text is not moved: the text goes in as a copy.
  if (movingDrop_ && read.Format == PlaneTextFormat() && state_.IsOwnDrag(&data) && !state_.TextChanged()) {
    TLinePosition start, end;
    state_.Selection().GetRange(start, end);
    state_.MovedWithin = controler_.MoveDropped(pos, start, end, count, &TUnitsReader::ReadProc, &reader);
    return state_.MovedWithin;
  }
  return controler_.InsertCore(pos, count, false, &TUnitsReader::ReadProc, &reader);
}

}  // namespace qm
