// A stream over one of the line store's temporary files that reads a window of the file at a
// time, so that reading lines or blocks in order costs a system call per window, not per read.
// The window is the file's own pages mapped read-only where the system allows it (no copy
// through the kernel), else a buffer read into. Every write or size change goes through it and
// drops the bytes it replaces from the window.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

#include "platform/rtl/FileStream.h"

namespace qm {

class TReadAheadStream : public TStream {
public:
  static constexpr int64_t kDefaultWindow = 128 * 1024;

  // A window below 2 bytes raises EStreamError.
  explicit TReadAheadStream(std::unique_ptr<THandleStream> file, int64_t window = kDefaultWindow);
  ~TReadAheadStream() override;
  TReadAheadStream(const TReadAheadStream&) = delete;
  TReadAheadStream& operator=(const TReadAheadStream&) = delete;

  int64_t Read(void* buffer, int64_t count) override;
  int64_t Write(const void* buffer, int64_t count) override;
  int64_t Seek(int64_t offset, TSeekOrigin origin) override;
  void SetSize(int64_t size) override;
  int64_t GetSize() override;

  // The file's bytes [at, at + count) in place, the window moved to hold them when it does not;
  // valid until the next call on the stream. Null when count exceeds the window or the bytes
  // run past the file's end.
  const std::byte* View(int64_t at, int64_t count);

  // The file's bytes held: [HeldStart, HeldStart + HeldBytes).
  int64_t HeldStart() const { return start_; }
  int64_t HeldBytes() const { return held_; }
  // Whether the window is the file's mapped pages.
  bool Mapped() const { return mapping_ != nullptr; }

private:
  bool Holds(int64_t at, int64_t count) const { return at >= start_ && at + count <= start_ + held_; }
  int64_t Placement(int64_t at, int64_t count) const;
  void Fill(int64_t start);
  // Maps [start, start + window) of the file, up to its end; false when the system refuses.
  bool Map(int64_t start);
  void Unmap();
  int64_t ReadThrough(void* buffer, int64_t count);
  void Drop(int64_t from, int64_t to);
  void PlaceFile(int64_t at);

  std::unique_ptr<THandleStream> file_;
  int64_t window_;
  std::vector<std::byte> bytes_;  // allocated at the first read that uses it, when not mapping
  const std::byte* heldData_ = nullptr;  // the window's first byte
  void* mapping_ = nullptr;
  size_t mappingLength_ = 0;
  bool mayMap_ = true;
  int64_t start_ = 0;
  int64_t held_ = 0;
  int64_t position_ = 0;
  int64_t filePosition_ = -1;  // the descriptor's own offset, -1 when unknown
};

}  // namespace qm
