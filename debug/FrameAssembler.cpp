// Cuts a byte stream that arrives in arbitrary pieces into the frames of the debug connection.
#include "debug/FrameAssembler.h"

#include <algorithm>

namespace qm {

namespace {

// A buffer grown by one large frame is given back, so that a single big watch value does not
// pin its memory for the rest of the session.
constexpr size_t kKeptCapacity = 1u << 20;

}  // namespace

bool TFrameAssembler::Feed(std::string_view bytes, const TFrameSink& sink) {
  while (!bytes.empty()) {
    if (!headerComplete_) {
      const size_t take = std::min(kFrameHeaderSize - headerFill_, bytes.size());
      for (size_t i = 0; i < take; ++i) header_[headerFill_ + i] = static_cast<unsigned char>(bytes[i]);
      headerFill_ += take;
      bytes.remove_prefix(take);
      if (headerFill_ < kFrameHeaderSize) break;
      missing_ = FrameLengthOf(header_);
      headerFill_ = 0;
      if (missing_ > kMaxFrameLength) {
        Clear();
        return false;
      }
      headerComplete_ = true;
    }
    if (payload_.empty() && bytes.size() >= missing_) {
      // The whole frame is at hand: no copy.
      const std::string_view frame = bytes.substr(0, missing_);
      bytes.remove_prefix(missing_);
      headerComplete_ = false;
      missing_ = 0;
      sink(frame);
      continue;
    }
    const size_t take = std::min<size_t>(missing_, bytes.size());
    payload_.append(bytes.data(), take);
    bytes.remove_prefix(take);
    missing_ -= static_cast<uint32_t>(take);
    if (missing_ > 0) break;
    headerComplete_ = false;
    std::string frame;
    frame.swap(payload_);
    sink(frame);
    if (frame.capacity() <= kKeptCapacity && payload_.capacity() == 0) {
      frame.clear();
      payload_.swap(frame);
    }
  }
  return true;
}

void TFrameAssembler::Clear() {
  headerFill_ = 0;
  headerComplete_ = false;
  missing_ = 0;
  payload_.clear();
  if (payload_.capacity() > kKeptCapacity) std::string().swap(payload_);
}

}  // namespace qm
