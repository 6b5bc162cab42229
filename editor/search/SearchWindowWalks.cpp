// The walks over rows that bound a search window's loads: a block of records at a time, each
// row's place in the window and the source of its units noted on the way.
#include <algorithm>

#include "editor/document/MOXDocument.h"
#include "editor/search/SearchWindow.h"

namespace qm {

namespace {

// The rows of the document one block at a time, in either direction from a row.
class TRecordWalk {
public:
  TRecordWalk(TMOXDocument& document, int32_t row) : document_(document) {
    document.LocateLine(cursor_, row);
    records_ = document.BlockRecords(cursor_.Block, count_);
  }

  const TLineRecord& Next() {
    if (cursor_.Index >= count_) {
      cursor_ = {0, cursor_.Block + 1};
      records_ = document_.BlockRecords(cursor_.Block, count_);
    }
    return *records_[cursor_.Index++];
  }

  const TLineRecord& Prev() {
    if (cursor_.Index < 0) {
      records_ = document_.BlockRecords(--cursor_.Block, count_);
      cursor_.Index = count_ - 1;
    }
    return *records_[cursor_.Index--];
  }

private:
  TMOXDocument& document_;
  TBlockCursor cursor_;
  TLineRecord* const* records_ = nullptr;
  int32_t count_ = 0;
};

}  // namespace

// The document's MovePosition by kSize, clipped to the range end. A two-unit line end is
// crossed whole or not at all.
TLinePosition TSearchWindow::WalkForward(int64_t& count) {
  TMOXDocument& document = *document_;
  TLinePosition pos = edge_;
  const int64_t first = count_;
  int64_t at = first;  // the window index of pos
  int64_t left = kSize;
  TRecordWalk walk(document, pos.Index);
  for (;;) {
    const TLineRecord& record = walk.Next();
    const int32_t endChars = kLineEndChars[record.EndKind];
    const int32_t from = pos.Offset;
    const int64_t rowAt = at;
    rows_.Append({pos.Index, record.Length, endChars, at - pos.Offset});
    const bool lastRow = pos.Index == rangeEnd_.Index;
    const int32_t stop = lastRow ? rangeEnd_.Offset : record.Length;
    const int64_t room = stop - pos.Offset;
    if (left <= room) {
      pos.Offset += static_cast<int32_t>(left);
      at += left;
      sources_.Note(record, pos.Index, from, pos.Offset, rowAt);
      break;
    }
    left -= room;
    at += room;
    pos.Offset = stop;
    if (lastRow || record.EndKind == kEndOfDocument || pos.Index + 1 >= document.LineCount() || left < endChars) {
      sources_.Note(record, pos.Index, from, stop, rowAt);
      break;
    }
    left -= endChars;
    at += endChars;
    sources_.Note(record, pos.Index, from, stop + endChars, rowAt);
    pos = {pos.Index + 1, 0};
  }
  count = at - first;
  return pos;
}

// The document's MovePosition by -kSize, clipped to the range start. Rows and sources are noted
// against the edge first, then moved to their window indexes once the count is known.
TLinePosition TSearchWindow::WalkBackward(int64_t& count) {
  TMOXDocument& document = *document_;
  TLinePosition pos = edge_;
  int64_t at = 0;  // the index of pos counted from the edge, so 0 or below
  int64_t left = kSize;
  walked_.clear();
  TRecordWalk walk(document, pos.Index);
  const TLineRecord* record = &walk.Prev();
  // The units of the row at pos that lie after pos and belong to the load: none in the edge's
  // row, its text and line end in the rows before.
  int32_t upTo = pos.Offset;
  for (;;) {
    walked_.push_back({pos.Index, record->Length, kLineEndChars[record->EndKind], at - pos.Offset});
    const bool firstRow = pos.Index == rangeStart_.Index;
    const int32_t floor = firstRow ? rangeStart_.Offset : 0;
    const int64_t room = pos.Offset - floor;
    if (left <= room) {
      pos.Offset -= static_cast<int32_t>(left);
      at -= left;
      sources_.Note(*record, pos.Index, pos.Offset, upTo, at);
      break;
    }
    left -= room;
    at -= room;
    pos.Offset = floor;
    sources_.Note(*record, pos.Index, floor, upTo, at);
    if (firstRow || pos.Index == 0) break;
    record = &walk.Prev();
    const int32_t cost = kLineEndChars[record->EndKind];
    if (left < cost) break;
    left -= cost;
    at -= cost;
    pos = {pos.Index - 1, record->Length};
    upTo = record->Length + cost;
  }
  count = -at;
  for (TWindowRows::TRow& row : walked_) row.Start += count;
  sources_.Shift(count);
  return pos;
}

}  // namespace qm
