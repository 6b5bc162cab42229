// Writes a line's runs into a caller's array of fixed capacity.
#include "editor/parse/RunWriter.h"

#include <algorithm>

namespace qm {

void TRunWriter::ReplaceTail(int32_t length, uint32_t word) {
  int32_t left = std::max(length, 0);
  int32_t taken = 0;
  while (left > 0 && count_ > 0) {
    TTokenRun& last = runs_[count_ - 1];
    if (last.Length <= left) {
      left -= last.Length;
      taken += last.Length;
      --count_;
    } else {
      last.Length -= left;
      taken += left;
      left = 0;
    }
  }
  Push(TTokenRun{word, taken});
}

int64_t TRunWriter::CoveredLength() const {
  int64_t total = 0;
  for (int32_t i = 0; i < count_; ++i) total += runs_[i].Length;
  return total;
}

}  // namespace qm
