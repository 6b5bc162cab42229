// The drop source of a dragged selection: the drag loop's own cursors and rules.
#pragma once

#include "platform/gui/DropSource.h"

namespace qm {

class TMOXDropSource : public TDropSource {};

}  // namespace qm
