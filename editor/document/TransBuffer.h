// A bounded window of memory that callbacks write into or read out of, front to back.
#pragma once

#include <cstdint>

namespace qm {

class TTransBuffer {
public:
  // The window is the caller's; it must outlive its use here. Starts again at its beginning.
  void SetBuffer(void* target, int64_t capacity);
  // Copies what still fits and returns that number, 0 when the window is full.
  int32_t Write(const void* buffer, int32_t count);
  int64_t Used() const { return used_; }
  int64_t Capacity() const { return capacity_; }

  // Callback entries: data is the TTransBuffer.
  static int32_t ReadProc(void* data, void* buffer, int32_t count);
  static int32_t WriteProc(void* data, const void* buffer, int32_t count);

private:
  // Copies out what is left of the window, at most count bytes.
  int32_t Read(void* buffer, int32_t count);
  int32_t Room(int32_t count) const;

  char* target_ = nullptr;
  int64_t capacity_ = 0;
  int64_t used_ = 0;
};

}  // namespace qm
