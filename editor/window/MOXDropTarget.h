// The drop target of every editor pane: stream text, Unicode text and plain text (never box
// text, never files), copied with Ctrl held and moved otherwise.
#pragma once

#include "platform/gui/DropTarget.h"

namespace qm {

class TMOXDropTarget : public TDropTarget {
public:
  TMOXDropTarget();

  // Whatever the source offers.
  uint32_t ChooseEffect(uint32_t keyState, uint32_t effect) override;
};

}  // namespace qm
