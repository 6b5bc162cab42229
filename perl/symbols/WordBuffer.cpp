#include "perl/symbols/WordBuffer.h"

#include <algorithm>
#include <new>

namespace qm {

void TWordBuffer::Add(char16_t ch) {
  if (count_ == capacity_) {
    // By 512 units, then by the capacity itself: a long token (a long line, a variable of a
    // minified script) is copied a logarithmic number of times, not once per 512 units.
    const int32_t growth = std::max(kGrowth, capacity_);
    if (capacity_ > INT32_MAX - growth) throw std::bad_alloc();
    auto grown = std::make_unique<char16_t[]>(capacity_ + growth);
    std::copy_n(data_.get(), count_, grown.get());
    data_ = std::move(grown);
    capacity_ += growth;
  }
  data_[count_++] = ch;
}

void TWordBuffer::Delete(int32_t n) {
  if (n <= 0) return;
  n = std::min(n, count_);
  std::copy(data_.get() + n, data_.get() + count_, data_.get());
  count_ -= n;
}

void TWordBuffer::Shrink() {
  count_ = 0;
  if (capacity_ <= kGrowth) return;
  data_ = std::make_unique<char16_t[]>(kGrowth);
  capacity_ = kGrowth;
}

}  // namespace qm
