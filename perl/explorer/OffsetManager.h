// Turns an offset in the whole fed text into a row and a column: one segment per row, holding
// the row's text and its line end, in blocks of 1024 segments.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <vector>

#include "platform/rtl/Exception.h"

namespace qm {

QM_DECLARE_EXCEPTION(EOffsetManagerError, Exception);

class TOffsetManager {
public:
  static constexpr int32_t kBlockSize = 1024;

  TOffsetManager();

  // Appends a segment of length 0.
  void NewSegment();
  // Adds size to the last segment; raises EOffsetManagerError for a negative size or one that
  // would carry the total past the greatest offset.
  void AddSize(int32_t size);
  // False for an offset below 0 or above the total. An offset at the end of a segment is the
  // start of the next one when there is one.
  bool Locate(int32_t offset, int32_t& row, int32_t& column);
  // Keeps the first block only.
  void Clear();

  int32_t Total() const { return total_; }
  int32_t SegmentCount() const { return segmentCount_; }
  int32_t BlockCount() const { return static_cast<int32_t>(blocks_.size()); }

private:
  using Block = std::array<int32_t, kBlockSize>;
  int32_t& LengthOf(int32_t segment) { return (*blocks_[segment / kBlockSize])[segment % kBlockSize]; }

  std::vector<std::unique_ptr<Block>> blocks_;
  int32_t segmentCount_ = 0;
  int32_t total_ = 0;
  // Look-ups come in increasing order, so the cursor rarely moves more than a row.
  int32_t cursorSegment_ = 0;
  int32_t cursorStart_ = 0;
};

}  // namespace qm
