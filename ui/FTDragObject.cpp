// The drag object of a dragged tab.
#include "ui/FTDragObject.h"

#include <QWidget>

#include "ui/FakeTab.h"

namespace qm {

TFTDragObject::TFTDragObject(TCustomFakeTab* sourceStrip, int sourceIndex)
    : TDragControlObjectEx(sourceStrip), sourceIndex_(sourceIndex) {}

// Only a strip makes this object, with itself as the dragged control.
TCustomFakeTab* TFTDragObject::SourceStrip() const { return static_cast<TCustomFakeTab*>(Control()); }

void TFTDragObject::Finished(TDragControl* target, QPoint /*point*/, bool accepted) {
  TCustomFakeTab* strip = SourceStrip();
  if (!strip) return;
  QWidget* targetWidget = accepted && target ? target->DragWidget() : nullptr;
  strip->DoTabEndDrag(sourceIndex_, targetWidget, targetIndex_);
}

}  // namespace qm
