// The display bracket: what an update changed on the screen is recorded row by row, and the
// pane hears once, at the end of the outermost bracket, to move and repaint only that.
#include <algorithm>

#include "editor/control/ControlerEditBracket.h"
#include "editor/document/MOXDocumentEvents.h"

namespace qm {

void TMOXControler::BeginDisplayUpdate() {
  if (displayNesting_++ > 0) return;
  HideCaret();
  updateDraw_.SetRowCount(rowsPerPage_, trackedRows_);
  updateDraw_.Reset(topRow_, leftColumn_, RowCount());
  displaySelection_ = CurrentSelection();
}

void TMOXControler::EndDisplayUpdate() {
  if (displayNesting_ == 0) return;
  if (displayNesting_ > 1) {
    --displayNesting_;
    return;
  }
  // Still inside the bracket, so the rows are recorded rather than painted at once.
  InvalidateSelectionChange();
  displayNesting_ = 0;
  const int32_t gaugeColumn = gaugeCaretColumn_;
  // The caret's place first, so that the pane paints the gauge with the caret where it goes.
  LocateCaret();
  const bool scrolled = topRow_ != updateDraw_.TopRow() || leftColumn_ != updateDraw_.LeftColumn() ||
                        RowCount() != updateDraw_.LineCount();
  if ((updateDraw_.HasChanges() || gaugeColumn != gaugeCaretColumn_) && OnDisplayUpdated) OnDisplayUpdated(this);
  if (scrolled && OnScrolled) OnScrolled(this);
  PlaceCaret();
}

void TMOXControler::InvalidateRows(int32_t firstRow, int32_t count) {
  if (count <= 0) return;
  const int64_t first = int64_t{firstRow} - topRow_;
  const int64_t end = std::min<int64_t>(first + count, trackedRows_);
  if (end <= 0 || first >= trackedRows_) return;
  const int32_t from = static_cast<int32_t>(std::max<int64_t>(first, 0));
  // While the document is being read its rows are not to be asked for: the load's end repaints.
  if (displayNesting_ > 0 || kernel_.Loading() || Doc().Loading()) {
    updateDraw_.InvalidateRows(from, static_cast<int32_t>(end) - from);
    return;
  }
  BeginDisplayUpdate();
  updateDraw_.InvalidateRows(from, static_cast<int32_t>(end) - from);
  EndDisplayUpdate();
}

void TMOXControler::InvalidateAllRows() { InvalidateRows(topRow_, std::max(trackedRows_, 1)); }

void TMOXControler::DisplayView(TViewCode code, intptr_t value) {
  switch (code) {
    case TViewCode::LinesChanged: {
      const TDPUpdateLine& change = UpdateLineOf(value);
      RowsReplaced(change.Index, change.OldCount, change.NewCount);
      break;
    }
    case TViewCode::UpdateBegin:
      BeginDisplayUpdate();
      break;
    case TViewCode::UpdateEnd:
      EndDisplayUpdate();
      break;
    case TViewCode::DocLinesAnalyzed: {
      // Only the rows the analysis read may show other colours.
      const TDPAnalyzeLine& range = AnalyzeLineOf(value);
      if (range.Count < 0)
        InvalidateAllRows();
      else
        InvalidateRows(range.Index, range.Count);
      break;
    }
    case TViewCode::DocClearStart:
    case TViewCode::DocLoadEnd:
    case TViewCode::Repaint:
    case TViewCode::LayoutChanged:
    case TViewCode::FontChanged:
    case TViewCode::Reformatted:
      InvalidateAllRows();
      break;
    default:
      break;
  }
}

void TMOXControler::RowsReplaced(int32_t index, int32_t oldCount, int32_t newCount) {
  if (index < 0 || oldCount < 0 || newCount < 0) return;
  const bool countChanged = oldCount != newCount;
  if (int64_t{index} + oldCount <= topRow_ && countChanged) {
    // A change wholly above keeps the same text in view.
    BeginDisplayUpdate();
    const int64_t top = int64_t{topRow_} + newCount - oldCount;
    topRow_ = static_cast<int32_t>(std::clamp<int64_t>(top, 0, std::max(LastRow(), 0)));
    updateDraw_.InvalidateAll();
    EndDisplayUpdate();
    return;
  }
  if (index < topRow_) {
    InvalidateAllRows();
    return;
  }
  // A change in the number of rows moves every row below it.
  InvalidateRows(index, countChanged ? std::max(trackedRows_, 1) : newCount);
}

void TMOXControler::InvalidateSelectedRows(const TMOXSelectionInfo& info) {
  if (info.Mode == TSelectionMode::None) {
    if (kernel_.GetShowCaretLine()) InvalidateRows(info.Caret.Index, 1);
    return;
  }
  const int32_t first = std::min({info.SelStart.Index, info.SelEnd.Index, info.Caret.Index});
  const int32_t last = std::max({info.SelStart.Index, info.SelEnd.Index, info.Caret.Index});
  InvalidateRows(first, static_cast<int32_t>(std::min<int64_t>(int64_t{last} - first + 1, INT32_MAX)));
}

void TMOXControler::InvalidateSelectionChange() {
  const TMOXSelectionInfo now = CurrentSelection();
  if (now == displaySelection_) return;
  InvalidateSelectedRows(displaySelection_);
  InvalidateSelectedRows(now);
}

}  // namespace qm
