/*
 * Stores only the length of each segment and finds a row by stepping a remembered cursor forwards
 * or backwards, adding or subtracting lengths. Only the last segment ever grows, so the cursor's
 * start offset stays right between calls.
 */
#include "perl/explorer/OffsetManager.h"

#include <climits>

namespace qm {

TOffsetManager::TOffsetManager() { blocks_.push_back(std::make_unique<Block>()); }

void TOffsetManager::NewSegment() {
  // At 1024 segments in one block the next index, 1024, belongs to block 1, which is added here.
  if (segmentCount_ == BlockCount() * kBlockSize) blocks_.push_back(std::make_unique<Block>());
  LengthOf(segmentCount_++) = 0;
}

void TOffsetManager::AddSize(int32_t size) {
  // Compares by subtraction, since total_ + size could itself overflow.
  if (size < 0 || size > INT32_MAX - total_) throw EOffsetManagerError::Fmt("Invalid Size. Size=%d", size);
  if (segmentCount_ == 0) NewSegment();
  LengthOf(segmentCount_ - 1) += size;
  total_ += size;
}

bool TOffsetManager::Locate(int32_t offset, int32_t& row, int32_t& column) {
  if (offset < 0 || offset > total_) return false;
  if (segmentCount_ == 0) {
    row = 0;
    column = 0;
    return true;
  }
  if (cursorSegment_ >= segmentCount_) {
    cursorSegment_ = 0;
    cursorStart_ = 0;
  }
  while (cursorSegment_ > 0 && offset < cursorStart_) {
    --cursorSegment_;
    cursorStart_ -= LengthOf(cursorSegment_);
  }
  // Empty segments are stepped over: with lengths 3, 0, 4, offset 3 gives row 2, column 0. The
  // last segment is never left, so offset 7 gives row 2, column 4.
  while (cursorSegment_ + 1 < segmentCount_ && offset >= cursorStart_ + LengthOf(cursorSegment_)) {
    cursorStart_ += LengthOf(cursorSegment_);
    ++cursorSegment_;
  }
  row = cursorSegment_;
  column = offset - cursorStart_;
  return true;
}

void TOffsetManager::Clear() {
  // The kept block still holds old lengths; NewSegment zeroes each one as it is used again.
  blocks_.resize(1);
  segmentCount_ = 0;
  total_ = 0;
  cursorSegment_ = 0;
  cursorStart_ = 0;
}

}  // namespace qm
