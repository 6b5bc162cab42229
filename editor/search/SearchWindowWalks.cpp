// The walks over rows that bound a search window's loads: a block of records at a time, each
// row's place in the window and the source of its units noted on the way. A block that is not
// paged in is read where the block file holds it, without paging it in: the search pages in
// only the blocks where it finds a match. A whole block whose rows lie in one run of the text
// file is not walked at all: it goes into the window as that run, and its records are read only
// where a place in it is wanted.
#include <algorithm>

#include "editor/document/MOXDocument.h"
#include "editor/search/SearchWindow.h"

namespace qm {

namespace {

// The rows of the document one block at a time, in either direction from a row. A record is
// valid until the next one is taken. A block is entered when its first record is taken, so a
// walk may step over whole blocks without reading them.
class TRecordWalk {
public:
  TRecordWalk(TMOXDocument& document, int32_t row) : document_(document) { document.LocateLine(cursor_, row); }

  // The block of the next record either way.
  int32_t Block() const { return cursor_.Block; }
  // Forward: whether the next record is its block's first.
  bool AtBlockStart() const { return cursor_.Index == 0; }
  // Backward: whether the next record is its block's last.
  bool AtBlockEnd() const { return cursor_.Index == kLast; }
  // Steps over the next block: forward from its start, backward from its end.
  void SkipForward() { cursor_ = {0, cursor_.Block + 1}; }
  void SkipBackward() { cursor_ = {kLast, cursor_.Block - 1}; }

  const TLineRecord& Next() {
    Enter();
    const TLineRecord& record = At(cursor_.Index++, kAhead);
    if (cursor_.Index >= count_) cursor_ = {0, cursor_.Block + 1};
    return record;
  }

  const TLineRecord& Prev() {
    Enter();
    if (cursor_.Index == kLast) cursor_.Index = count_ - 1;
    const TLineRecord& record = At(cursor_.Index--, -kAhead);
    if (cursor_.Index < 0) cursor_ = {kLast, cursor_.Block - 1};
    return record;
  }

private:
  static constexpr int32_t kLast = -1;

  void Enter() {
    if (entered_ == cursor_.Block) return;
    entered_ = cursor_.Block;
    stored_ = document_.StoredRecords(entered_, count_);
    records_ = stored_ != nullptr ? nullptr : document_.BlockRecords(entered_, count_);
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
  int32_t entered_ = -2;  // no block
  const std::byte* stored_ = nullptr;
  TLineRecord* const* records_ = nullptr;
  int32_t count_ = 0;
  TLineRecord decoded_;
};

}  // namespace

bool TSearchWindow::TakesRun(int64_t taken, int64_t units) const {
  return taken + units <= kSize || (sources_.InOneFileRange() && taken + units <= kRunLoad);
}

// The document's MovePosition by kSize, clipped to the range end, or further over whole blocks
// read in place. A two-unit line end is crossed whole or not at all.
TLinePosition TSearchWindow::WalkForward(int64_t& count) {
  TMOXDocument& document = *document_;
  TLinePosition pos = edge_;
  const int64_t first = count_;
  int64_t at = first;  // the window index of pos
  TRecordWalk walk(document, pos.Index);
  for (;;) {
    // Whole blocks before the range end's row whose text lies in one run of the file.
    while (pos.Offset == 0 && walk.AtBlockStart()) {
      const int32_t rows = document.BlockLineCount(walk.Block());
      int64_t file = 0;
      int64_t units = 0;
      if (rows <= 0 || pos.Index + rows > rangeEnd_.Index || !document.BlockTextRun(walk.Block(), file, units) ||
          !TakesRun(at - first, units))
        break;
      rows_.Append({pos.Index, 0, 0, at, rows, units, walk.Block(), file});
      sources_.NoteFile(file, static_cast<int32_t>(units), at);
      at += units;
      pos = {pos.Index + rows, 0};
      walk.SkipForward();
    }
    int64_t left = kSize - (at - first);
    if (left <= 0) break;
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
    at += endChars;
    sources_.Note(record, pos.Index, from, stop + endChars, rowAt);
    pos = {pos.Index + 1, 0};
  }
  count = at - first;
  return pos;
}

// The document's MovePosition by -kSize, clipped to the range start, or further over whole
// blocks read in place. Rows and sources are noted against the edge first, then moved to their
// window indexes once the count is known.
TLinePosition TSearchWindow::WalkBackward(int64_t& count) {
  TMOXDocument& document = *document_;
  TLinePosition pos = edge_;
  int64_t at = 0;  // the index of pos counted from the edge, so 0 or below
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
    int64_t left = kSize + at;
    if (left <= room) {
      pos.Offset -= static_cast<int32_t>(left);
      at -= left;
      sources_.Note(*record, pos.Index, pos.Offset, upTo, at);
      break;
    }
    at -= room;
    pos.Offset = floor;
    sources_.Note(*record, pos.Index, floor, upTo, at);
    if (firstRow || pos.Index == 0) break;
    // Whole blocks after the range start's row whose text lies in one run of the file.
    while (walk.AtBlockEnd()) {
      const int32_t rows = document.BlockLineCount(walk.Block());
      int64_t file = 0;
      int64_t units = 0;
      if (rows <= 0 || pos.Index - rows <= rangeStart_.Index || !document.BlockTextRun(walk.Block(), file, units) ||
          !TakesRun(-at, units))
        break;
      at -= units;
      walked_.push_back({pos.Index - rows, 0, 0, at, rows, units, walk.Block(), file});
      sources_.NoteFile(file, static_cast<int32_t>(units), at);
      pos = {pos.Index - rows, 0};
      walk.SkipBackward();
    }
    left = kSize + at;
    if (left <= 0) break;
    record = &walk.Prev();
    const int32_t cost = kLineEndChars[record->EndKind];
    if (left < cost) break;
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
