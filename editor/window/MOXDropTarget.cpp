// The drop target of every editor pane.
#include "editor/window/MOXDropTarget.h"

#include "editor/window/MOXClipFormats.h"
#include "platform/gui/KeyState.h"

namespace qm {

TMOXDropTarget::TMOXDropTarget()
    : TDropTarget({MakePlaneTextFormatEtc(), MakeUnicodeTextFormatEtc(), MakeAnsiTextFormatEtc()}) {}

uint32_t TMOXDropTarget::ChooseEffect(uint32_t keyState, uint32_t) {
  return keyState & MK_CONTROL ? DROPEFFECT_COPY : DROPEFFECT_MOVE;
}

}  // namespace qm
