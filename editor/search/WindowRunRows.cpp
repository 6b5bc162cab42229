// Places in a search window's runs of whole blocks, found from the records of the run's block:
// in a run every row's region follows the last, so a row's place in the window is its region's
// distance from the run's first, and the row holding a unit is found by halving.
#include <algorithm>

#include "editor/document/MOXDocument.h"
#include "editor/search/SearchWindow.h"
#include "editor/search/UnitCount.h"

namespace qm {

namespace {

// The records of a block, read where the block file holds them when it is not paged in.
class TBlockRecords {
public:
  TBlockRecords(TMOXDocument& document, int32_t block) : document_(document) {
    stored_ = document.StoredRecords(block, count_);
    if (stored_ == nullptr) records_ = document.BlockRecords(block, count_);
  }
  int32_t Count() const { return count_; }
  int64_t SwapOffset(int32_t index) const {
    return stored_ == nullptr ? records_[index]->SwapOffset : TDocumentList::StoredSwapOffset(stored_, index);
  }
  // Valid until the next one is taken.
  const TLineRecord& At(int32_t index) {
    if (stored_ == nullptr) return *records_[index];
    document_.DecodeStoredRecord(stored_, index, decoded_);
    return decoded_;
  }

private:
  TMOXDocument& document_;
  const std::byte* stored_ = nullptr;
  TLineRecord* const* records_ = nullptr;
  int32_t count_ = 0;
  TLineRecord decoded_;
};

TWindowRows::TRow RowOf(const TWindowRows::TRow& run, int32_t index, const TLineRecord& record) {
  return {run.Index + index, record.Length, kLineEndChars[record.EndKind], run.Start + (record.SwapOffset - run.File) / 2};
}

}  // namespace

TWindowRows::TRow TSearchWindow::RowInRun(const TWindowRows::TRow& run, int64_t offset) {
  TBlockRecords records(*document_, run.Block);
  const int64_t file = run.File + offset * 2;
  // The last row whose region begins at or before the unit. Matches are mostly looked up in
  // order, a few rows on (back, backward) from the row kept. Rows in a run follow each other with
  // their line ends, so the line feeds between the kept row's start and the unit tell how many
  // rows lie between: one per LF or CR LF. Rows wrapped without a line end, rows ended by CR
  // alone, or a lone LF kept as a row's text make the count wrong; the records then disagree,
  // and the row is stepped to from the row counted, reading the records in order. Past a few
  // steps the stride doubles, and the bracket found is halved: the records read stay near the
  // row the steps began at.
  int32_t low = 0;
  int32_t high = std::min(records.Count(), run.Rows) - 1;
  if (high > 0) {
    constexpr int32_t kSteps = 32;
    // Without a kept row in the run, the steps start where the unit's share of the run's units
    // puts it: the rows' lengths vary, but seldom so much that the row lies many rows away.
    int64_t start = run.Units > 0 ? offset * run.Rows / run.Units : 0;
    if (runRowKept_ && runRow_.Index >= run.Index && runRow_.Index <= run.LastIndex()) {
      const int32_t counted = RowCountedFrom(runRow_, run.Start + offset) - run.Index;
      if (counted >= 0 && counted <= high && records.SwapOffset(counted) <= file &&
          (counted == high || records.SwapOffset(counted + 1) > file)) {
        runRowKept_ = true;
        return runRow_ = RowOf(run, counted, records.At(counted));
      }
      start = counted >= 0 ? counted : runRow_.Index - run.Index;
    }
    const auto from = static_cast<int32_t>(std::clamp<int64_t>(start, 0, high));
    int32_t stride = 1;
    if (records.SwapOffset(from) <= file) {
      low = from;
      for (int32_t step = 1; low < high; ++step) {
        const int32_t next = std::min(low + stride, high);
        if (records.SwapOffset(next) > file) {
          high = next - 1;
          break;
        }
        low = next;
        if (step >= kSteps) stride *= 2;
      }
    } else {
      high = from - 1;
      for (int32_t step = 1; low < high; ++step) {
        const int32_t next = std::max(high - stride + 1, low);
        if (records.SwapOffset(next) <= file) {
          low = next;
          break;
        }
        high = next - 1;
        if (step >= kSteps) stride *= 2;
      }
    }
  }
  while (low < high) {
    const int32_t middle = low + (high - low + 1) / 2;
    if (records.SwapOffset(middle) <= file)
      low = middle;
    else
      high = middle - 1;
  }
  runRowKept_ = true;
  return runRow_ = RowOf(run, low, records.At(low));
}

int32_t TSearchWindow::RowCountedFrom(const TWindowRows::TRow& row, int64_t index) {
  if (row.Start < 0 || row.Start > count_ || index < 0 || index > count_) return -1;
  const char16_t* units = Units();
  if (index >= row.Start) return row.Index + static_cast<int32_t>(CountUnit(units + row.Start, index - row.Start, u'\n'));
  return row.Index - static_cast<int32_t>(CountUnit(units + index, row.Start - index, u'\n'));
}

TWindowRows::TRow TSearchWindow::RowOfRun(const TWindowRows::TRow& run, int32_t row) {
  if (runRowKept_ && runRow_.Index == row) return runRow_;
  runRowKept_ = true;
  TBlockRecords records(*document_, run.Block);
  return runRow_ = RowOf(run, row - run.Index, records.At(row - run.Index));
}

bool TSearchWindow::PositionAt(int64_t index, TLinePosition& pos, bool* wrappedEnd) {
  // Inside the row kept, short of its end, where a row after it could begin.
  if (runRowKept_ && index >= runRow_.Start && index < runRow_.Start + runRow_.Length + runRow_.EndChars)
    return TWindowRows::PositionIn(runRow_, index - runRow_.Start, pos, wrappedEnd);
  const TWindowRows::TRow* run = rows_.RunAt(index);
  if (run == nullptr) return rows_.PositionAt(index, pos, wrappedEnd);
  const TWindowRows::TRow row = RowInRun(*run, index - run->Start);
  return TWindowRows::PositionIn(row, index - row.Start, pos, wrappedEnd);
}

bool TSearchWindow::HoldsPlace(TLinePosition pos) {
  if (runRowKept_ && runRow_.Index == pos.Index) return pos.Offset >= 0 && pos.Offset <= runRow_.Length;
  const TWindowRows::TRow* run = rows_.RunOf(pos.Index);
  if (run == nullptr) return rows_.HoldsPlace(pos);
  return pos.Offset >= 0 && pos.Offset <= RowOfRun(*run, pos.Index).Length;
}

int64_t TSearchWindow::IndexOf(TLinePosition pos) {
  if (runRowKept_ && runRow_.Index == pos.Index) return runRow_.Start + pos.Offset;
  const TWindowRows::TRow* run = rows_.RunOf(pos.Index);
  if (run == nullptr) return rows_.IndexOf(pos);
  return RowOfRun(*run, pos.Index).Start + pos.Offset;
}

}  // namespace qm
