// One pane's selection: anchor, active end, kind (stream or box) and unit (characters, or whole
// rows when it began in the line-number column), and what range or part of a row it covers.
#pragma once

#include <cstdint>

#include "editor/document/MOXDef.h"
#include "editor/document/MOXDocReader.h"
#include "platform/rtl/Method.h"

namespace qm {

// What the selection began with. A box keeps column numbers in its positions' offsets.
enum class TSelectUnit : int32_t { Character = 0, Row = 1, Box = 2 };
// Stored in the selection info the window hands out: the values are fixed.
enum class TSelectionMode : uint8_t { None = 0, Stream = 1, Box = 2 };

// Rows first .. first + count - 1 must be redrawn.
using TRowsChangedEvent = TMethod<void(int32_t firstRow, int32_t rowCount)>;

class TSelectAnalyzer : public TMOXRawDocReader {
public:
  TRowsChangedEvent OnRowsChanged;

  // Each begins a gesture. A stream or box selection stays mode None until its active end moves.
  void BeginStreamSelect(TLinePosition pos);
  void BeginBoxSelect(TLinePosition pos);
  void BeginRowSelect(int32_t row);
  // Move the active end and report the rows that changed. A stream extension turns a row
  // selection into one anchored at its row; a row extension makes a character selection end
  // on whole rows. Extending a box by stream or a stream by box starts a new selection at pos;
  // extending a box by rows does nothing.
  void ExtendStreamSelect(TLinePosition pos);
  void ExtendBoxSelect(TLinePosition pos);
  void ExtendRowSelect(int32_t row);

  // The range in document order, cached until the selection changes; the owner calls Reset
  // after the document's rows change. A non-empty stream range never ends inside a surrogate
  // pair.
  void GetRange(TLinePosition& start, TLinePosition& end);
  bool HasSelection();
  // The part of row that shows selected: a row inside a stream range runs to past its line end.
  bool RowSelRange(int32_t row, int32_t& startOffset, int32_t& endOffset);
  // Where the caret belongs.
  void GetActiveEnd(TLinePosition& pos);

  // Ends the gesture and the selection, reporting the rows it covered.
  void Clear();
  // The same without reporting.
  void Reset();
  // Ends the gesture; the selection stays.
  void SetSelecting(bool selecting) { selecting_ = selecting; }
  // Copies the selection's state; the document and OnRowsChanged stay.
  void Assign(const TSelectAnalyzer& source);
  // Reports the rows of the range, the end row left out when the range ends at its start.
  void NotifyRange();

  TLinePosition Anchor() const { return anchor_; }
  TLinePosition Active() const { return active_; }
  int32_t AnchorRow() const { return anchorRow_; }
  int32_t ActiveRow() const { return activeRow_; }
  TSelectUnit Unit() const { return unit_; }
  // The active end is a whole row.
  bool WholeRows() const { return wholeRows_; }
  TSelectionMode Mode() const { return mode_; }
  bool Selecting() const { return selecting_; }

private:
  struct TRange {
    TLinePosition Start;
    TLinePosition End;
    bool Empty() const { return Start == End; }
  };

  TRange RawRange();
  TRange OrderedRange() const;
  TRange BoxRange() const;
  void WidenOverPairs(TRange& range);
  // The start of the next row, or the row's own end for the last row.
  TLinePosition RowEnd(int32_t row);
  int32_t ClampRow(int32_t row);
  // The row of the active end.
  int32_t ActiveEndRow() const { return wholeRows_ ? activeRow_ : active_.Index; }
  void Changed();
  void ReportRows(int32_t row1, int32_t row2);

  TLinePosition anchor_;
  TLinePosition active_;
  int32_t anchorRow_ = 0;
  int32_t activeRow_ = 0;
  TSelectUnit unit_ = TSelectUnit::Character;
  bool wholeRows_ = false;
  TSelectionMode mode_ = TSelectionMode::None;
  bool selecting_ = false;
  bool cached_ = false;
  TRange cache_;
};

}  // namespace qm
