// A growable buffer of UTF-16 units that grows by 512 units, then by doubling, and keeps its
// memory across texts.
#pragma once

#include <cstdint>
#include <memory>

namespace qm {

class TWordBuffer {
public:
  static constexpr int32_t kGrowth = 512;

  void Add(char16_t ch);
  // Count := 0, the memory is kept.
  void Clear() { count_ = 0; }
  // Removes min(n, Count) units from the front.
  void Delete(int32_t n);
  // Count := 0 and a capacity above 512 units is cut back to 512.
  void Shrink();

  const char16_t* Data() const { return data_.get(); }
  int32_t Count() const { return count_; }
  int32_t Capacity() const { return capacity_; }

private:
  std::unique_ptr<char16_t[]> data_;
  int32_t count_ = 0;
  int32_t capacity_ = 0;
};

}  // namespace qm
