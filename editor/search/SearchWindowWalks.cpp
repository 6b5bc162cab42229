// The walks over rows that bound a search window's loads: a block of records at a time, each
// row's place in the window and the source of its units noted on the way. A block that is not
// paged in is read where the block file holds it, without paging it in: the search pages in
// only the blocks where it finds a match.
#include <algorithm>

#include "editor/document/MOXDocument.h"
#include "editor/search/SearchWindow.h"

namespace qm {

namespace {

// The rows of the document one block at a time, in either direction from a row. A record is
// valid until the next one is taken.
class TRecordWalk {
public:
  TRecordWalk(TMOXDocument& document, int32_t row) : document_(document) {
    document.LocateLine(cursor_, row);
    Enter(cursor_.Block);
  }

  const TLineRecord& Next() {
    if (cursor_.Index >= count_) {
      cursor_ = {0, cursor_.Block + 1};
      Enter(cursor_.Block);
    }
    return At(cursor_.Index++, kAhead);
  }

  const TLineRecord& Prev() {
    if (cursor_.Index < 0) {
      Enter(--cursor_.Block);
      cursor_.Index = count_ - 1;
    }
    return At(cursor_.Index--, -kAhead);
  }

private:
  void Enter(int32_t block) {
    stored_ = document_.StoredRecords(block, count_);
    records_ = stored_ != nullptr ? nullptr : document_.BlockRecords(block, count_);
  }

  // The records stored are mostly cold: the one a few steps on is asked for ahead.
  static constexpr int32_t kAhead = 16;

  const TLineRecord& At(int32_t index, int32_t ahead) {
    if (stored_ == nullptr) return *records_[index];
    if (index + ahead >= 0 && index + ahead < count_)
      __builtin_prefetch(stored_ + int64_t{index + ahead} * TDocumentList::kStoredRecordSize);
    document_.DecodeStoredRecord(stored_, index, decoded_);
    return decoded_;
  }

  TMOXDocument& document_;
  TBlockCursor cursor_;
  const std::byte* stored_ = nullptr;
  TLineRecord* const* records_ = nullptr;
  int32_t count_ = 0;
  TLineRecord decoded_;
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
