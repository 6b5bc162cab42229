// One pane's selection: anchor, active end, kind (stream or box) and unit (characters, or whole
// rows when it began in the line-number column), and what range or part of a row it covers.
#include "editor/control/SelectAnalyzer.h"

#include <algorithm>
#include <cstdint>

#include "editor/document/SurrogatePair.h"
#include "editor/document/MOXDocument.h"

namespace qm {

// Keeps one selection as an anchor and an active end, and works out the covered range from them on
// demand. The begin methods call Clear first, so the old rows are reported from the old state
// before it is overwritten. The extend methods move the active end, call Changed to drop the
// cached range and work out the mode again, then report rows through OnRowsChanged. While
// wholeRows_ is set the active end is activeRow_, otherwise it is active_. Queries go through
// GetRange, which refills the cache from RawRange.
void TSelectAnalyzer::BeginStreamSelect(TLinePosition pos) {
  Clear();
  anchor_ = active_ = pos;
  anchorRow_ = activeRow_ = pos.Index;
  unit_ = TSelectUnit::Character;
  wholeRows_ = false;
  selecting_ = true;
}

void TSelectAnalyzer::BeginBoxSelect(TLinePosition pos) {
  BeginStreamSelect(pos);
  unit_ = TSelectUnit::Box;
}

// The mode is Stream at once, without waiting for a move, because the row itself is already
// covered.
void TSelectAnalyzer::BeginRowSelect(int32_t row) {
  Clear();
  row = ClampRow(row);
  anchorRow_ = activeRow_ = row;
  anchor_ = active_ = MakeLinePosition(row, 0);
  unit_ = TSelectUnit::Row;
  wholeRows_ = true;
  mode_ = TSelectionMode::Stream;
  selecting_ = true;
  ReportRows(row, row);
}

void TSelectAnalyzer::ExtendStreamSelect(TLinePosition pos) {
  if (unit_ == TSelectUnit::Box) {
    BeginStreamSelect(pos);
    return;
  }
  // Taken before the fields change. Leaving whole rows counts as a move even at the same position,
  // since the range then ends at pos and not at a row boundary.
  const bool moved = wholeRows_ || !(pos == active_);
  const int32_t from = ActiveEndRow();
  active_ = pos;
  wholeRows_ = false;
  Changed();
  if (moved) ReportRows(from, pos.Index);
}

void TSelectAnalyzer::ExtendBoxSelect(TLinePosition pos) {
  if (unit_ != TSelectUnit::Box) {
    BeginBoxSelect(pos);
    return;
  }
  if (pos == active_) return;
  // With the anchor on row 5, an end going from row 8, column 4 to row 7, column 6 reports rows 5
  // to 8; had the column stayed 4, only rows 7 and 8.
  const TLinePosition from = active_;
  active_ = pos;
  Changed();
  // A box whose width changed changes on every one of its rows, not only where its end moved.
  if (from.Offset != pos.Offset)
    ReportRows(std::min({anchor_.Index, from.Index, pos.Index}), std::max({anchor_.Index, from.Index, pos.Index}));
  else
    ReportRows(from.Index, pos.Index);
}

void TSelectAnalyzer::ExtendRowSelect(int32_t row) {
  if (unit_ == TSelectUnit::Box) return;
  row = ClampRow(row);
  const bool moved = !wholeRows_ || row != activeRow_;
  const int32_t from = ActiveEndRow();
  // active_ keeps its old value, so until a stream extension it must not be read as the active
  // end.
  activeRow_ = row;
  wholeRows_ = true;
  Changed();
  if (moved) ReportRows(from, row);
}

// Must run after the ends are updated, since the mode is derived from them. A box with both ends
// in one column has mode None, however many rows it spans.
void TSelectAnalyzer::Changed() {
  cached_ = false;
  if (unit_ == TSelectUnit::Box)
    mode_ = anchor_.Offset == active_.Offset ? TSelectionMode::None : TSelectionMode::Box;
  else
    mode_ = RawRange().Empty() ? TSelectionMode::None : TSelectionMode::Stream;
}

void TSelectAnalyzer::GetRange(TLinePosition& start, TLinePosition& end) {
  if (!cached_) {
    cache_ = RawRange();
    // Box offsets are columns, not places in the text, so they cannot be tested against surrogate
    // pairs.
    if (unit_ != TSelectUnit::Box) WidenOverPairs(cache_);
    cached_ = true;
  }
  start = cache_.Start;
  end = cache_.End;
}

TSelectAnalyzer::TRange TSelectAnalyzer::RawRange() {
  // Each unit reads the pair of fields that applies when its two ends differ in kind: a row anchor
  // with a character end, or a character anchor with a row end.
  const bool activeBeforeAnchor = unit_ == TSelectUnit::Row ? active_.Index < anchorRow_ : activeRow_ < anchor_.Index;
  switch (unit_) {
    case TSelectUnit::Box:
      return BoxRange();
    case TSelectUnit::Row:
      if (wholeRows_)
        return {MakeLinePosition(std::min(anchorRow_, activeRow_), 0), RowEnd(std::max(anchorRow_, activeRow_))};
      // Going up from anchor row 5 keeps row 5 whole: the range runs from active_ to the start of
      // row 6. Otherwise it runs from the start of row 5 to active_.
      if (activeBeforeAnchor) return {active_, RowEnd(anchorRow_)};
      return {MakeLinePosition(anchorRow_, 0), active_};
    case TSelectUnit::Character:
      break;
  }
  if (!wholeRows_) return OrderedRange();
  // From an anchor at row 5, offset 3, active row 2 gives row 2, offset 0 up to the anchor; active
  // row 5 gives the anchor up to the start of row 6.
  if (activeBeforeAnchor) return {MakeLinePosition(activeRow_, 0), anchor_};
  return {anchor_, RowEnd(activeRow_)};
}

TSelectAnalyzer::TRange TSelectAnalyzer::OrderedRange() const {
  if (CompareLinePosition(active_, anchor_) < 0) return {active_, anchor_};
  return {anchor_, active_};
}

// Rows and columns are ordered separately, so the result may match neither end: row 2, column 9
// and row 6, column 4 give row 2, column 4 to row 6, column 9.
TSelectAnalyzer::TRange TSelectAnalyzer::BoxRange() const {
  return {MakeLinePosition(std::min(anchor_.Index, active_.Index), std::min(anchor_.Offset, active_.Offset)),
          MakeLinePosition(std::max(anchor_.Index, active_.Index), std::max(anchor_.Offset, active_.Offset))};
}

// A range that takes half a pair takes all of it. An empty range is a caret and stays.
void TSelectAnalyzer::WidenOverPairs(TRange& range) {
  TMOXDocument* document = Document();
  if (!document || range.Empty()) return;
  if (const TLineRecord* record = document->GetLine(range.Start.Index);
      record && SplitsSurrogatePair(record->Text, record->Length, range.Start.Offset))
    --range.Start.Offset;
  if (const TLineRecord* record = document->GetLine(range.End.Index);
      record && SplitsSurrogatePair(record->Text, record->Length, range.End.Offset))
    ++range.End.Offset;
}

TLinePosition TSelectAnalyzer::RowEnd(int32_t row) {
  TMOXDocument* document = Document();
  if (!document) return MakeLinePosition(row + 1, 0);
  row = ClampRow(row);
  const TLineRecord* record = document->GetLineRecord(row);
  if (!record) return MakeLinePosition(row + 1, 0);
  if (record->EndKind == kEndOfDocument || row + 1 >= document->LineCount())
    return MakeLinePosition(row, record->Length);
  return MakeLinePosition(row + 1, 0);
}

// Rows come from mouse points, which may lie past the document's end.
int32_t TSelectAnalyzer::ClampRow(int32_t row) {
  const TMOXDocument* document = Document();
  // An empty document gives -1 here, which the next line raises to 0, so the upper bound has to be
  // applied first.
  if (document && row >= document->LineCount()) row = document->LineCount() - 1;
  return std::max(row, 0);
}

// The mode alone is not enough: a row selection on an empty last row has mode Stream but an empty
// range.
bool TSelectAnalyzer::HasSelection() {
  if (mode_ == TSelectionMode::None) return false;
  TRange range;
  GetRange(range.Start, range.End);
  return !range.Empty();
}

bool TSelectAnalyzer::RowSelRange(int32_t row, int32_t& startOffset, int32_t& endOffset) {
  if (mode_ == TSelectionMode::None) return false;
  TRange range;
  GetRange(range.Start, range.End);
  if (row < range.Start.Index || row > range.End.Index) return false;
  if (mode_ == TSelectionMode::Box) {
    startOffset = range.Start.Offset;
    endOffset = range.End.Offset;
    return true;
  }
  startOffset = row == range.Start.Index ? range.Start.Offset : 0;
  if (row == range.End.Index) {
    endOffset = range.End.Offset;
  } else {
    const TLineRecord* record = Document() ? Document()->GetLineRecord(row) : nullptr;
    if (!record) return false;
    // The line end counts as one more offset whatever its kind, so an inner row of length 10
    // ending in CRLF gives 11, and an empty inner row with a line end still shows as selected.
    const bool realLineEnd = record->EndKind >= kEndLF && record->EndKind <= kEndCRLF;
    endOffset = record->Length + (realLineEnd ? 1 : 0);
  }
  // A range ending at offset 0 of a row leaves that row unselected. The offsets may have been
  // written even when the result is false.
  return startOffset < endOffset;
}

void TSelectAnalyzer::GetActiveEnd(TLinePosition& pos) {
  if (!wholeRows_) {
    pos = active_;
    return;
  }
  const int32_t anchorRow = unit_ == TSelectUnit::Row ? anchorRow_ : anchor_.Index;
  // On the anchor's own row the end counts as going down, so the caret goes to the row's end.
  pos = activeRow_ < anchorRow ? MakeLinePosition(activeRow_, 0) : RowEnd(activeRow_);
}

void TSelectAnalyzer::Clear() {
  TRange old;
  const bool hadMode = mode_ != TSelectionMode::None;
  // Has to precede the reset of cached_, because GetRange may fill the cache again. The anchor,
  // active end and unit survive, so a later extension still starts from them.
  if (hadMode) GetRange(old.Start, old.End);
  mode_ = TSelectionMode::None;
  cached_ = false;
  selecting_ = false;
  // Reported last, so a handler that asks finds no selection.
  if (hadMode) ReportRows(old.Start.Index, old.End.Index);
}

void TSelectAnalyzer::Reset() {
  cached_ = false;
  mode_ = TSelectionMode::None;
  selecting_ = false;
}

void TSelectAnalyzer::Assign(const TSelectAnalyzer& source) {
  anchor_ = source.anchor_;
  active_ = source.active_;
  anchorRow_ = source.anchorRow_;
  activeRow_ = source.activeRow_;
  unit_ = source.unit_;
  wholeRows_ = source.wholeRows_;
  mode_ = source.mode_;
  selecting_ = source.selecting_;
  // The cached range comes along and is used as it is until the next change. Nothing is reported;
  // redrawing is left to the caller.
  cached_ = source.cached_;
  cache_ = source.cache_;
}

void TSelectAnalyzer::NotifyRange() {
  TRange range;
  GetRange(range.Start, range.End);
  // A range from row 3, offset 2 to row 6, offset 0 reports rows 3 to 5. An empty range at offset
  // 0 reports nothing.
  const int32_t last = range.End.Offset == 0 ? range.End.Index - 1 : range.End.Index;
  if (last >= range.Start.Index) ReportRows(range.Start.Index, last);
}

// Takes the rows in either order, both included: 8 and 6 become first row 6, count 3.
void TSelectAnalyzer::ReportRows(int32_t row1, int32_t row2) {
  if (!OnRowsChanged) return;
  // Positions come from the owner unchecked; far-apart rows must not overflow the count.
  const int64_t count = int64_t{std::max(row1, row2)} - std::min(row1, row2) + 1;
  OnRowsChanged(std::min(row1, row2), static_cast<int32_t>(std::min<int64_t>(count, INT32_MAX)));
}

}  // namespace qm
