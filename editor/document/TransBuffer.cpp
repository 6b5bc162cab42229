// A bounded window of memory that callbacks write into or read out of, front to back.
#include "editor/document/TransBuffer.h"

#include <algorithm>
#include <cstring>

namespace qm {

// Lends the object a memory window, through which Read and Write then move a single shared
// position, used_. A window just filled must therefore be set again before it can be read back.
// ReadProc and WriteProc find the object through data, so plain function pointers can reach it.
void TTransBuffer::SetBuffer(void* target, int64_t capacity) {
  target_ = static_cast<char*>(target);
  capacity_ = target ? std::max<int64_t>(capacity, 0) : 0;
  used_ = 0;
}

// With capacity 100 and 90 used, a count of 25 gives 10.
int32_t TTransBuffer::Room(int32_t count) const {
  if (count <= 0) return 0;
  return static_cast<int32_t>(std::min<int64_t>(count, capacity_ - used_));
}

int32_t TTransBuffer::Write(const void* buffer, int32_t count) {
  const int32_t n = Room(count);
  if (n > 0) std::memcpy(target_ + used_, buffer, static_cast<size_t>(n));
  used_ += n;
  return n;
}

int32_t TTransBuffer::Read(void* buffer, int32_t count) {
  const int32_t n = Room(count);
  if (n > 0) std::memcpy(buffer, target_ + used_, static_cast<size_t>(n));
  used_ += n;
  return n;
}

int32_t TTransBuffer::ReadProc(void* data, void* buffer, int32_t count) {
  return static_cast<TTransBuffer*>(data)->Read(buffer, count);
}

int32_t TTransBuffer::WriteProc(void* data, const void* buffer, int32_t count) {
  return static_cast<TTransBuffer*>(data)->Write(buffer, count);
}

}  // namespace qm
