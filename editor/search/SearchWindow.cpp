// The search window's loads in both directions, the walks over rows that bound them, and the
// reuse of the text held.
#include "editor/search/SearchWindow.h"

#include <algorithm>
#include <cstring>

#include "editor/document/MOXDocument.h"

namespace qm {

namespace {

struct TUnitSink {
  char16_t* Buffer;

  static int32_t Write(void* data, const void* buffer, int32_t count) {
    auto& self = *static_cast<TUnitSink*>(data);
    std::memcpy(self.Buffer, buffer, static_cast<size_t>(count));
    self.Buffer += count / 2;
    return count;
  }
};

}  // namespace

void TSearchWindow::Reset(int32_t patternLength) {
  valid_ = false;
  count_ = 0;
  rows_.Clear();
  keepLimit_ = std::max(patternLength, 1) - 1;
  units_.assign(2 * static_cast<size_t>(keepLimit_) + kSize, u'\0');
}

bool TSearchWindow::Keeps(const TMOXDocument& document, bool forward, TLinePosition farEnd) const {
  return valid_ && document_ == &document && stamp_ == document.ChangeStamp() && forward_ == forward &&
         farEnd == (forward ? rangeEnd_ : rangeStart_);
}

void TSearchWindow::Start(TMOXDocument& document, bool forward, TLinePosition rangeStart, TLinePosition rangeEnd) {
  document_ = &document;
  stamp_ = document.ChangeStamp();
  forward_ = forward;
  rangeStart_ = rangeStart;
  rangeEnd_ = rangeEnd;
  count_ = 0;
  rows_.Clear();
  edge_ = forward ? rangeStart : rangeEnd;
  valid_ = true;
}

int64_t TSearchWindow::BeginForward(TMOXDocument& document, TLinePosition rangeStart, TLinePosition rangeEnd) {
  if (Keeps(document, true, rangeEnd)) {
    const int64_t index = rows_.IndexOf(rangeStart);
    if (index >= 0 && index <= count_) {
      rangeStart_ = rangeStart;
      return index;
    }
  }
  Start(document, true, rangeStart, rangeEnd);
  return 0;
}

int64_t TSearchWindow::BeginBackward(TMOXDocument& document, TLinePosition rangeStart, TLinePosition rangeEnd) {
  if (Keeps(document, false, rangeStart)) {
    const int64_t index = rows_.IndexOf(rangeEnd);
    if (index >= 0 && index <= count_) {
      rangeEnd_ = rangeEnd;
      return index;
    }
  }
  Start(document, false, rangeStart, rangeEnd);
  return 0;
}

int64_t TSearchWindow::Read(TLinePosition from, TLinePosition to, char16_t* buffer) {
  TUnitSink sink{buffer};
  return document_->ReadText(from, to, &TUnitSink::Write, &sink);
}

// The document's MovePosition by kSize, clipped to the range end, walked with a cursor instead
// of a row lookup per row. A two-unit line end is crossed whole or not at all.
TLinePosition TSearchWindow::WalkForward() {
  TMOXDocument& document = *document_;
  TLinePosition pos = edge_;
  int64_t at = count_;  // the window index of pos
  int64_t left = kSize;
  TBlockCursor cursor;
  document.LocateLine(cursor, pos.Index);
  for (;;) {
    const TLineRecord& record = *document.NextLineRecord(cursor);
    const int32_t endChars = kLineEndChars[record.EndKind];
    rows_.Append({pos.Index, record.Length, endChars, at - pos.Offset});
    const bool lastRow = pos.Index == rangeEnd_.Index;
    const int32_t stop = lastRow ? rangeEnd_.Offset : record.Length;
    const int64_t room = stop - pos.Offset;
    if (left <= room) {
      pos.Offset += static_cast<int32_t>(left);
      break;
    }
    left -= room;
    at += room;
    pos.Offset = stop;
    if (lastRow || record.EndKind == kEndOfDocument || pos.Index + 1 >= document.LineCount() || left < endChars) break;
    left -= endChars;
    at += endChars;
    pos = {pos.Index + 1, 0};
  }
  return pos;
}

// The document's MovePosition by -kSize, clipped to the range start, walked with a cursor.
TLinePosition TSearchWindow::WalkBackward(int64_t& count) {
  TMOXDocument& document = *document_;
  TLinePosition pos = edge_;
  int64_t at = 0;  // the index of pos counted from the edge, so 0 or below
  int64_t left = kSize;
  walked_.clear();
  TBlockCursor cursor;
  document.LocateLine(cursor, pos.Index);
  const TLineRecord* record = document.PrevLineRecord(cursor);
  for (;;) {
    walked_.push_back({pos.Index, record->Length, kLineEndChars[record->EndKind], at - pos.Offset});
    const bool firstRow = pos.Index == rangeStart_.Index;
    const int32_t floor = firstRow ? rangeStart_.Offset : 0;
    const int64_t room = pos.Offset - floor;
    if (left <= room) {
      pos.Offset -= static_cast<int32_t>(left);
      at -= left;
      break;
    }
    left -= room;
    at -= room;
    pos.Offset = floor;
    if (firstRow || pos.Index == 0) break;
    record = document.PrevLineRecord(cursor);
    const int32_t cost = kLineEndChars[record->EndKind];
    if (left < cost) break;
    left -= cost;
    at -= cost;
    pos = {pos.Index - 1, record->Length};
  }
  count = -at;
  for (TWindowRows::TRow& row : walked_) row.Start += count;
  return pos;
}

bool TSearchWindow::LoadForward(int32_t& dropped) {
  valid_ = false;
  const int32_t keep = std::min(count_, keepLimit_);
  dropped = count_ - keep;
  std::memmove(units_.data(), units_.data() + dropped, static_cast<size_t>(keep) * sizeof(char16_t));
  count_ = keep;
  rows_.Shift(-dropped);
  rows_.Trim(count_);
  valid_ = true;
  if (edge_ == rangeEnd_) return false;
  valid_ = false;
  const TLinePosition to = WalkForward();
  // A read never splits a two-unit line end, so its units are exactly the walk's.
  const auto read = static_cast<int32_t>(Read(edge_, to, units_.data() + keep));
  if (read > 0) {
    edge_ = to;
    count_ += read;
  }
  valid_ = true;
  return read > 0;
}

bool TSearchWindow::LoadBackward(int32_t& added) {
  added = 0;
  if (edge_ == rangeStart_) return false;
  valid_ = false;
  int64_t count = 0;
  const TLinePosition from = WalkBackward(count);
  if (count <= 0 || count > kSize) {
    valid_ = true;
    return false;
  }
  const int32_t keep = std::min(count_, keepLimit_);
  added = static_cast<int32_t>(count);
  std::memmove(units_.data() + added, units_.data(), static_cast<size_t>(keep) * sizeof(char16_t));
  Read(from, edge_, units_.data());
  count_ = added + keep;
  rows_.Shift(added);
  rows_.Trim(count_);
  rows_.Prepend(walked_);
  edge_ = from;
  valid_ = true;
  return true;
}

}  // namespace qm
