/*
 * Builds exact-count transfers, size and copying on the virtual Read, Write and Seek, so a derived
 * stream gets them without code of its own.
 */
#include "platform/rtl/Stream.h"

#include <vector>

namespace qm {

int64_t TStream::GetSize() {
  const int64_t position = Seek(0, TSeekOrigin::Current);
  const int64_t size = Seek(0, TSeekOrigin::End);
  // Finding the size moves the position, so it is put back.
  Seek(position, TSeekOrigin::Beginning);
  return size;
}

void TStream::ReadBuffer(void* buffer, int64_t count) {
  if (count != 0 && Read(buffer, count) != count) throw EReadError("Stream read error");
}

void TStream::WriteBuffer(const void* buffer, int64_t count) {
  if (count != 0 && Write(buffer, count) != count) throw EWriteError("Stream write error");
}

int64_t TStream::CopyFrom(TStream& source, int64_t count) {
  if (count == 0) {
    source.SetPosition(0);
    count = source.GetSize();
  }
  constexpr int64_t kChunk = 64 * 1024;
  std::vector<char> chunk(static_cast<size_t>(count < kChunk ? count : kChunk));
  int64_t left = count;
  while (left > 0) {
    const int64_t n = left < kChunk ? left : kChunk;
    // Raises if the source ends early; chunks already written stay in the target.
    source.ReadBuffer(chunk.data(), n);
    WriteBuffer(chunk.data(), n);
    left -= n;
  }
  return count;
}

}  // namespace qm
