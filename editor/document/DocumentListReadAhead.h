// A stream over one of the line store's temporary files that reads a window of the file at a
// time, so that reading lines or blocks in order costs a system call per window, not per read.
// Every write or size change goes through it and drops the bytes it replaces from the window.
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

  int64_t Read(void* buffer, int64_t count) override;
  int64_t Write(const void* buffer, int64_t count) override;
  int64_t Seek(int64_t offset, TSeekOrigin origin) override;
  void SetSize(int64_t size) override;
  int64_t GetSize() override;

  // The file's bytes held: [HeldStart, HeldStart + HeldBytes).
  int64_t HeldStart() const { return start_; }
  int64_t HeldBytes() const { return held_; }

private:
  bool Holds(int64_t at, int64_t count) const { return at >= start_ && at + count <= start_ + held_; }
  int64_t Placement(int64_t at, int64_t count) const;
  void Fill(int64_t start);
  int64_t ReadThrough(void* buffer, int64_t count);
  void Drop(int64_t from, int64_t to);
  void PlaceFile(int64_t at);

  std::unique_ptr<THandleStream> file_;
  int64_t window_;
  std::vector<std::byte> bytes_;  // allocated at the first read that uses it
  int64_t start_ = 0;
  int64_t held_ = 0;
  int64_t position_ = 0;
  int64_t filePosition_ = -1;  // the descriptor's own offset, -1 when unknown
};

}  // namespace qm
