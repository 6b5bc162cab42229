// The source side of a drag: asked for feedback whenever the drop effect changes. Dropping on
// button release and cancelling with Escape are the drag loop's own rules.
#pragma once

#include <cstdint>

#include "platform/gui/DataTransfer.h"

namespace qm {

class TDropSource {
public:
  virtual ~TDropSource() = default;
  HRESULT GiveFeedback(uint32_t effect) { return DoGiveFeedback(effect); }

protected:
  // DRAGDROP_S_USEDEFAULTCURSORS leaves the pointer to the drag loop.
  virtual HRESULT DoGiveFeedback(uint32_t /*effect*/) { return DRAGDROP_S_USEDEFAULTCURSORS; }
};

}  // namespace qm
