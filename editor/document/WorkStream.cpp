// A stream that keeps its data in a memory buffer while small and spills it to a backing stream.
#include "editor/document/WorkStream.h"

#include <algorithm>
#include <cstring>

#include "foundation/TempFileStream.h"

namespace qm {

TWorkStream::TWorkStream(int32_t bufferSize, std::unique_ptr<TStream> backing)
    : bufferSize_(bufferSize < 1 ? kDefaultBufferSize : bufferSize),
      buffer_(static_cast<size_t>(bufferSize_)),
      backing_(std::move(backing)) {}

TWorkStream::~TWorkStream() = default;

// Moves everything held in memory to the backing stream, which from now on holds the data.
void TWorkStream::Spill() {
  if (!backing_) backing_ = std::make_unique<TTempFileStream>();
  backing_->SetSize(0);
  backing_->Seek(0, TSeekOrigin::Beginning);
  backing_->WriteBuffer(buffer_.data(), size_);
  backing_->Seek(position_, TSeekOrigin::Beginning);
  fill_ = 0;
  spilled_ = true;
}

void TWorkStream::FlushPending() {
  if (fill_ == 0) return;
  backing_->WriteBuffer(buffer_.data(), fill_);
  fill_ = 0;
}

int64_t TWorkStream::Write(const void* buffer, int64_t count) {
  if (count <= 0) return 0;
  if (!spilled_) {
    if (count <= bufferSize_ - position_) {
      std::memcpy(buffer_.data() + position_, buffer, static_cast<size_t>(count));
      position_ += count;
      fill_ = position_;
      size_ = std::max(size_, position_);
      return count;
    }
    Spill();
  }
  if (count <= bufferSize_ - fill_) {
    std::memcpy(buffer_.data() + fill_, buffer, static_cast<size_t>(count));
    fill_ += count;
  } else {
    FlushPending();
    if (count <= bufferSize_) {
      std::memcpy(buffer_.data(), buffer, static_cast<size_t>(count));
      fill_ = count;
    } else {
      backing_->WriteBuffer(buffer, count);
    }
  }
  position_ += count;
  size_ = std::max(size_, position_);
  return count;
}

int64_t TWorkStream::Read(void* buffer, int64_t count) {
  const int64_t n = std::min(count, size_ - position_);
  if (n < 1) return 0;
  if (!spilled_) {
    std::memcpy(buffer, buffer_.data() + position_, static_cast<size_t>(n));
    position_ += n;
    fill_ = position_;
    return n;
  }
  FlushPending();
  const int64_t got = backing_->Read(buffer, n);
  if (got > 0) position_ += got;
  return got > 0 ? got : 0;
}

int64_t TWorkStream::Seek(int64_t offset, TSeekOrigin origin) {
  const int64_t base = origin == TSeekOrigin::Beginning ? 0 : origin == TSeekOrigin::Current ? position_ : size_;
  // base lies in 0 .. size_, so clamping the offset first keeps the sum from overflowing.
  const int64_t target = base + std::clamp(offset, -base, size_ - base);
  if (!spilled_) {
    position_ = target;
    fill_ = target;
    return position_;
  }
  FlushPending();
  backing_->Seek(target, TSeekOrigin::Beginning);
  position_ = target;
  return position_;
}

void TWorkStream::SetSize(int64_t size) {
  if (size < 0) throw EStreamError::Fmt("Invalid stream size (%lld)", static_cast<long long>(size));
  if (!spilled_ && size > bufferSize_) Spill();
  if (spilled_) {
    // The backing stream stays the one place of the data; copying a short tail back into the
    // buffer would write those bytes a second time on the next flush.
    FlushPending();
    backing_->SetSize(size);
    size_ = size;
    position_ = size <= bufferSize_ ? size : std::min(position_, size);
    backing_->Seek(position_, TSeekOrigin::Beginning);
    return;
  }
  if (size > size_) std::memset(buffer_.data() + size_, 0, static_cast<size_t>(size - size_));
  size_ = size;
  position_ = size;
  fill_ = size;
}

}  // namespace qm
