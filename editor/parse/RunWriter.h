// Writes a line's runs into a caller's array of fixed capacity, never past it.
#pragma once

#include <cstdint>

#include "editor/parse/TokenRun.h"

namespace qm {

class TRunWriter {
public:
  TRunWriter(TTokenRun* runs, int32_t capacity) : runs_(runs), capacity_(runs != nullptr && capacity > 0 ? capacity : 0) {}

  // Appends a run; once the array is full the last run takes in the characters instead, so the
  // runs still cover the line.
  void Push(TTokenRun run) {
    if (count_ < capacity_)
      runs_[count_++] = run;
    else if (capacity_ > 0)
      runs_[count_ - 1].Length += run.Length;
  }
  // Takes length characters off the end of the runs and appends them as one run of word.
  void ReplaceTail(int32_t length, uint32_t word);
  int32_t Count() const { return count_; }
  // The characters the runs cover.
  int64_t CoveredLength() const;

private:
  TTokenRun* runs_;
  int32_t capacity_;
  int32_t count_ = 0;
};

}  // namespace qm
