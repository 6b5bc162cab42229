// A marker: one host value pinned to a document row, with handlers for when it moves or dies.
#include "editor/control/Marker.h"

#include "editor/control/MarkerItem.h"

namespace qm {

int32_t TMarker::GetLine() const { return item_ && item_->GetList() ? item_->GetRow() : -1; }

}  // namespace qm
