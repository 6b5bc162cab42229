// Cuts a byte stream that arrives in arbitrary pieces into the frames of the debug connection.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

#include "debug/DebugFrame.h"

namespace qm {

class TFrameAssembler {
public:
  using TFrameSink = std::function<void(std::string_view payload)>;

  // Calls sink for every frame completed by these bytes, in order; a header or payload may be
  // split over any number of calls. False when a header announces more than kMaxFrameLength:
  // the stream cannot be trusted any further and nothing after that header is delivered.
  bool Feed(std::string_view bytes, const TFrameSink& sink);
  // Forgets a frame in progress.
  void Clear();

private:
  unsigned char header_[kFrameHeaderSize] = {};
  size_t headerFill_ = 0;
  bool headerComplete_ = false;
  uint32_t missing_ = 0;
  std::string payload_;
};

}  // namespace qm
