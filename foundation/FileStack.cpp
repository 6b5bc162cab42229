// A stack of fixed-size records with random access that keeps two pages in memory and spills
// the rest to a temporary file.
#include "foundation/FileStack.h"

#include <algorithm>
#include <cstring>
#include <limits>
#include <utility>

namespace qm {

TFileStack::TFileStack(int32_t itemSize, int32_t itemsPerPage) : itemSize_(itemSize), itemsPerPage_(itemsPerPage) {
  // The window of two pages must stay addressable by a 32-bit record index.
  if (itemSize < 1 || itemsPerPage < 1 || itemsPerPage > std::numeric_limits<int32_t>::max() / 2)
    throw EFileStackError::Fmt("FileStack Size Error. ItemSize: %d ItemsPerPage:%d", itemSize, itemsPerPage);
  pageBytes_ = static_cast<size_t>(itemSize) * static_cast<size_t>(itemsPerPage);
  // make_unique zeroes the block, so a slot that was never written reads as zeros, just as it does
  // after ReadPage.
  pages_ = std::make_unique<uint8_t[]>(2 * pageBytes_);
  lowPage_ = pages_.get();
  highPage_ = pages_.get() + pageBytes_;
  file_ = std::make_unique<TTempFileStream>();
}

TFileStack::~TFileStack() = default;

// Position always lies inside the window, so the slot is found without a bounds check or file
// access. Any paging is left to Advance.
void TFileStack::Push(const void* buffer) {
  const int32_t rel = position_ - pageBase_;
  if (rel >= itemsPerPage_) {
    std::memcpy(highPage_ + static_cast<size_t>(rel - itemsPerPage_) * itemSize_, buffer, itemSize_);
    ++highDirty_;
  } else {
    std::memcpy(lowPage_ + static_cast<size_t>(rel) * itemSize_, buffer, itemSize_);
    ++lowDirty_;
  }
  Advance();
}

void TFileStack::Advance() {
  if (position_ == std::numeric_limits<int32_t>::max())
    throw EFileStackError::Fmt(kFileStackIndexError, position_, count_);
  const int32_t next = position_ + 1;
  // With 4 records per page the first window covers 0 to 7. Moving on from 7 gives 8, so records 0
  // to 3 are saved, 4 to 7 become the low page, 8 to 11 are loaded and pageBase_ becomes 4.
  if (next == WindowEnd()) {
    WritePage(lowPage_, pageBase_, lowDirty_);
    // The low buffer, now saved, becomes the high page of the window one page on.
    try {
      ReadPage(lowPage_, next);
    } catch (...) {
      // A failed read may have overwritten part of the buffer, so the page just saved is loaded
      // again. pageBase_ and position_ have not moved yet and still match the old window.
      ReadPage(lowPage_, pageBase_);
      throw;
    }
    std::swap(lowPage_, highPage_);
    std::swap(lowDirty_, highDirty_);
    pageBase_ += itemsPerPage_;
  }
  position_ = next;
  count_ = std::max(count_, position_);
}

void TFileStack::Pop(void* buffer) {
  if (position_ == 0) throw EFileStackError(kFileStackPrevError);
  // Paging back waits until the low page is used up. With 4 per page, a window of 4 to 11 and
  // Position 8, four pops stay in memory and the fifth loads 0 to 3, so pushes and pops around one
  // boundary do not reach the file each time.
  if (position_ == pageBase_) {
    const int32_t highFirst = pageBase_ + itemsPerPage_;
    WritePage(highPage_, highFirst, highDirty_);
    // The high buffer, now saved, becomes the low page of the window one page back.
    try {
      ReadPage(highPage_, pageBase_ - itemsPerPage_);
    } catch (...) {
      ReadPage(highPage_, highFirst);
      throw;
    }
    std::swap(lowPage_, highPage_);
    std::swap(lowDirty_, highDirty_);
    pageBase_ -= itemsPerPage_;
  }
  // count_ stays as it is, so a popped record can still be read by index until it is overwritten
  // or truncated.
  --position_;
  Peek(buffer);
}

void TFileStack::Peek(void* buffer) const { std::memcpy(buffer, InWindow(position_), itemSize_); }

void TFileStack::ReadItem(int32_t index, void* buffer) {
  CheckIndex(index);
  if (const uint8_t* item = InWindow(index))
    std::memcpy(buffer, item, itemSize_);
  else
    ReadRecords(index, 1, static_cast<uint8_t*>(buffer));
}

void TFileStack::WriteItem(int32_t index, const void* buffer) {
  CheckIndex(index);
  if (uint8_t* item = InWindow(index)) {
    std::memcpy(item, buffer, itemSize_);
    ++(index - pageBase_ >= itemsPerPage_ ? highDirty_ : lowDirty_);
  } else {
    // A record outside the window goes straight to the file, without OnPageOut and without marking
    // a page as changed.
    WriteRecords(index, 1, static_cast<const uint8_t*>(buffer));
  }
}

void TFileStack::Truncate() {
  if (position_ < count_) count_ = position_;
}

void TFileStack::Clear() {
  file_->SetSize(0);
  position_ = count_ = pageBase_ = 0;
  lowDirty_ = highDirty_ = 0;
  std::memset(pages_.get(), 0, 2 * pageBytes_);
}

void TFileStack::CheckInvariants() const {
  auto fail = [](const char* rule) { throw EFileStackError(std::string("FileStack: ") + rule); };
  if (pageBase_ < 0 || pageBase_ % itemsPerPage_ != 0) fail("The window does not start on a page.");
  if (position_ < pageBase_ || position_ >= WindowEnd()) fail("Position lies outside the window.");
  if (position_ > count_) fail("Position lies beyond Count.");
  if (lowDirty_ < 0 || highDirty_ < 0) fail("A change counter is negative.");
  // Paging swaps the two pointers instead of copying a page, so either order is valid.
  const bool halves = (lowPage_ == pages_.get() && highPage_ == pages_.get() + pageBytes_) ||
                      (highPage_ == pages_.get() && lowPage_ == pages_.get() + pageBytes_);
  if (!halves) fail("The pages are not the two halves of the block.");
}

// Null sends the caller to the file. With 4 per page and pageBase_ 4, index 9 has offset 5 and so
// is slot 1 of the high page.
uint8_t* TFileStack::InWindow(int32_t index) const {
  if (index < pageBase_ || index >= WindowEnd()) return nullptr;
  const int32_t rel = index - pageBase_;
  if (rel >= itemsPerPage_) return highPage_ + static_cast<size_t>(rel - itemsPerPage_) * itemSize_;
  return lowPage_ + static_cast<size_t>(rel) * itemSize_;
}

void TFileStack::CheckIndex(int32_t index) const {
  if (index < 0 || index >= count_) throw EFileStackError::Fmt(kFileStackIndexError, index, count_);
}

void TFileStack::WritePage(uint8_t* page, int32_t first, int32_t& dirty) {
  if (dirty == 0) return;
  // Slots above Count hold no record (a truncated tail or never written): no event, no write.
  const int64_t records = std::clamp<int64_t>(int64_t{count_} - first, 0, itemsPerPage_);
  // The handler gets a pointer into the page itself, so what it changes there is what reaches the
  // file.
  if (OnPageOut)
    for (int64_t i = 0; i < records; ++i) OnPageOut(page + i * itemSize_);
  WriteRecords(first, records, page);
  // Reset only after the write has succeeded: if it throws, the page still counts as changed.
  dirty = 0;
}

void TFileStack::ReadPage(uint8_t* page, int32_t first) {
  const int64_t records = std::clamp<int64_t>(int64_t{count_} - first, 0, itemsPerPage_);
  ReadRecords(first, records, page);
  // The buffer held another page before, so the slots past the last record are cleared of its old
  // bytes.
  std::memset(page + records * itemSize_, 0, pageBytes_ - static_cast<size_t>(records) * itemSize_);
}

void TFileStack::ReadRecords(int64_t first, int64_t count, uint8_t* buffer) {
  // Offsets are computed in 64 bits: record 3000000 of 1024 bytes starts at 3072000000, beyond a
  // 32-bit integer.
  const int64_t bytes = count * itemSize_;
  if (bytes == 0) return;
  file_->SetPosition(first * itemSize_);
  const int64_t got = file_->Read(buffer, bytes);
  // Records that were counted but never written have no bytes in the file; they read as zeros.
  if (got < bytes) std::memset(buffer + got, 0, static_cast<size_t>(bytes - got));
}

void TFileStack::WriteRecords(int64_t first, int64_t count, const uint8_t* buffer) {
  if (count == 0) return;
  file_->SetPosition(first * itemSize_);
  file_->WriteBuffer(buffer, count * itemSize_);
}

}  // namespace qm
