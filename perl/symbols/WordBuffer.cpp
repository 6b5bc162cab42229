#include "perl/symbols/WordBuffer.h"

#include <algorithm>
#include <new>

namespace qm {

void TWordBuffer::Add(char16_t ch) {
  if (count_ == capacity_) {
    if (capacity_ > INT32_MAX - kGrowth) throw std::bad_alloc();
    auto grown = std::make_unique<char16_t[]>(capacity_ + kGrowth);
    std::copy_n(data_.get(), count_, grown.get());
    data_ = std::move(grown);
    capacity_ += kGrowth;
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
