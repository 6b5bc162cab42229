// A stream that keeps its data in a memory buffer while small and spills it to a backing stream
// (a temporary file unless one is given) when it outgrows the buffer.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "platform/rtl/Stream.h"

namespace qm {

class TWorkStream : public TStream {
public:
  static constexpr int32_t kDefaultBufferSize = 4096;

  // A buffer size below 1 means the default. The given backing stream, if any, replaces the
  // temporary file as the place the data spills to; it is emptied when that happens.
  explicit TWorkStream(int32_t bufferSize = kDefaultBufferSize, std::unique_ptr<TStream> backing = nullptr);
  ~TWorkStream() override;

  int64_t Read(void* buffer, int64_t count) override;
  int64_t Write(const void* buffer, int64_t count) override;
  // The new position is clamped to 0 .. size.
  int64_t Seek(int64_t offset, TSeekOrigin origin) override;
  // A size within the buffer leaves the position at the new size; a larger one keeps the
  // position unless it lies beyond the new size.
  void SetSize(int64_t size) override;
  int64_t GetSize() override { return size_; }

  // True once the data lives in the backing stream. It stays there for the stream's life, even
  // when the stream shrinks back below the buffer size.
  bool Overflowed() const { return spilled_; }
  int32_t BufferSize() const { return bufferSize_; }

private:
  void Spill();
  void FlushPending();

  int32_t bufferSize_;
  std::vector<char> buffer_;
  // In memory: the bytes before the position (equal to it). Spilled: the bytes just before the
  // position that are still waiting to be written to the backing stream at its own position.
  int64_t fill_ = 0;
  int64_t position_ = 0;
  int64_t size_ = 0;
  std::unique_ptr<TStream> backing_;
  bool spilled_ = false;
};

}  // namespace qm
