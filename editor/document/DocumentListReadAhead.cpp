// Windowed reads over a temporary file of the line store.
#include "editor/document/DocumentListReadAhead.h"

#include <sys/mman.h>
#include <unistd.h>

#include <algorithm>
#include <cstring>
#include <utility>

namespace qm {

TReadAheadStream::TReadAheadStream(std::unique_ptr<THandleStream> file, int64_t window)
    : file_(std::move(file)), window_(window) {
  if (window_ < 2) throw EStreamError::Fmt("TReadAheadStream Window=%lld", static_cast<long long>(window));
}

TReadAheadStream::~TReadAheadStream() { Unmap(); }

int64_t TReadAheadStream::Read(void* buffer, int64_t count) {
  if (count <= 0) return 0;
  if (!Holds(position_, count)) {
    // A large read gains nothing from the window and would only evict it.
    if (count > window_ / 2) return ReadThrough(buffer, count);
    Fill(Placement(position_, count));
  }
  // Fewer bytes than asked only at the end of the file.
  const int64_t from = position_ - start_;
  const int64_t n = std::clamp<int64_t>(held_ - from, 0, count);
  if (n > 0) std::memcpy(buffer, heldData_ + from, static_cast<size_t>(n));
  position_ += n;
  return n;
}

const std::byte* TReadAheadStream::View(int64_t at, int64_t count) {
  if (at < 0 || count <= 0 || count > window_) return nullptr;
  if (!Holds(at, count)) Fill(Placement(at, count));
  return Holds(at, count) ? heldData_ + (at - start_) : nullptr;
}

// The start of a window holding [at, at + count): reaching back when the read lies just before
// the current window (walking backwards), else starting at the read.
int64_t TReadAheadStream::Placement(int64_t at, int64_t count) const {
  if (held_ > 0 && at < start_ && at + count > start_ - window_) return std::max<int64_t>(0, at + count - window_);
  return at;
}

void TReadAheadStream::Fill(int64_t start) {
  held_ = 0;
  if (mayMap_ && Map(start)) return;
  Unmap();
  if (bytes_.empty()) bytes_.resize(static_cast<size_t>(window_));
  heldData_ = bytes_.data();
  PlaceFile(start);
  try {
    const int64_t got = file_->Read(bytes_.data(), window_);
    start_ = start;
    held_ = got;
    filePosition_ = start + got;
  } catch (...) {
    filePosition_ = -1;
    throw;
  }
}

bool TReadAheadStream::Map(int64_t start) {
  // A window next to the last one continues a walk that reads it whole: its pages are set up in
  // one call. A window elsewhere is a jump (an edit's rows between two distant places, as an
  // undo or a highlighting pass after a replacement reads them): only the pages read are faulted
  // in, since setting up and tearing down a whole window for each jump cost far more than the
  // reads.
  const bool walking = mapping_ != nullptr && ((start >= start_ && start <= start_ + held_) ||
                                               (start < start_ && start + window_ >= start_));
  Unmap();
  const int64_t size = file_->GetSize();
  const int64_t count = std::clamp<int64_t>(size - start, 0, window_);
  static const int64_t page = sysconf(_SC_PAGESIZE);
  const int64_t mapStart = start - start % page;
  if (count > 0) {
    const auto length = static_cast<size_t>(start + count - mapStart);
    const int flags = MAP_SHARED | (walking ? MAP_POPULATE : 0);
    void* mapped = mmap(nullptr, length, PROT_READ, flags, file_->Handle(), mapStart);
    if (mapped == MAP_FAILED) {
      mayMap_ = false;
      return false;
    }
    mapping_ = mapped;
    mappingLength_ = length;
    heldData_ = static_cast<const std::byte*>(mapped) + (start - mapStart);
  }
  start_ = start;
  held_ = count;
  return true;
}

void TReadAheadStream::Unmap() {
  if (mapping_ == nullptr) return;
  munmap(mapping_, mappingLength_);
  mapping_ = nullptr;
  mappingLength_ = 0;
  heldData_ = nullptr;
  held_ = 0;
}

int64_t TReadAheadStream::ReadThrough(void* buffer, int64_t count) {
  PlaceFile(position_);
  try {
    const int64_t got = file_->Read(buffer, count);
    position_ += got;
    filePosition_ = position_;
    return got;
  } catch (...) {
    filePosition_ = -1;
    throw;
  }
}

int64_t TReadAheadStream::Write(const void* buffer, int64_t count) {
  if (count <= 0) return file_->Write(buffer, count);
  // Dropped before writing: a write that fails part way leaves unknown bytes behind.
  Drop(position_, position_ + count);
  PlaceFile(position_);
  try {
    const int64_t done = file_->Write(buffer, count);
    position_ += done;
    filePosition_ = position_;
    return done;
  } catch (...) {
    // The position stays where the file's own stopped, as without the window.
    filePosition_ = -1;
    try {
      position_ = filePosition_ = file_->Seek(0, TSeekOrigin::Current);
    } catch (...) {
    }
    throw;
  }
}

int64_t TReadAheadStream::Seek(int64_t offset, TSeekOrigin origin) {
  int64_t to = offset;
  if (origin == TSeekOrigin::Current) to = position_ + offset;
  else if (origin == TSeekOrigin::End) to = file_->GetSize() + offset;
  // The file refuses a negative offset with its own error.
  if (to < 0) filePosition_ = file_->Seek(to, TSeekOrigin::Beginning);
  position_ = to;
  return position_;
}

void TReadAheadStream::SetSize(int64_t size) {
  Drop(std::max<int64_t>(size, 0), INT64_MAX);
  // Mapped pages past a file's end must never be touched: the mapping goes with them.
  if (Mapped() && size < start_ + held_) Unmap();
  filePosition_ = -1;
  file_->SetSize(size);
  position_ = std::min(position_, size);
}

int64_t TReadAheadStream::GetSize() { return file_->GetSize(); }

// Forgets the held bytes in [from, to); what lies before them stays held.
void TReadAheadStream::Drop(int64_t from, int64_t to) {
  if (held_ == 0 || to <= start_ || from >= start_ + held_) return;
  held_ = std::max<int64_t>(from - start_, 0);
}

void TReadAheadStream::PlaceFile(int64_t at) {
  if (filePosition_ == at) return;
  filePosition_ = -1;
  filePosition_ = file_->Seek(at, TSeekOrigin::Beginning);
}

}  // namespace qm
