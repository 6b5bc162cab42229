// A TReadProc source over UTF-16 units held in memory: text handed to the document, an edit
// or an insert without a copy.
#pragma once

#include <algorithm>
#include <cstdint>
#include <cstring>

namespace qm {

class TUnitsReader {
public:
  TUnitsReader(const char16_t* units, int64_t count) : at_(units), left_(units ? std::max<int64_t>(count, 0) : 0) {}

  static int32_t ReadProc(void* data, void* buffer, int32_t count) {
    auto* self = static_cast<TUnitsReader*>(data);
    const int64_t units = std::min<int64_t>(std::max(count, 0) / 2, self->left_);
    std::memcpy(buffer, self->at_, static_cast<size_t>(units) * 2);
    self->at_ += units;
    self->left_ -= units;
    return static_cast<int32_t>(units * 2);
  }

private:
  const char16_t* at_;
  int64_t left_;
};

}  // namespace qm
