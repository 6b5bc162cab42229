// The drag object of a tab dragged out of a tab strip: which tab of which strip, and where it
// would go in the strip it was last over. Its end is the source strip's tab end-drag notice.
#pragma once

#include <QPoint>

#include "platform/gui/DragControlObjectEx.h"

namespace qm {

class TCustomFakeTab;

class TFTDragObject : public TDragControlObjectEx {
public:
  TFTDragObject(TCustomFakeTab* sourceStrip, int sourceIndex);

  // The strip the tab comes from; null once it is gone.
  TCustomFakeTab* SourceStrip() const;
  int SourceIndex() const { return sourceIndex_; }
  // The drop position last computed over a strip, -1 where it would be refused.
  int TargetIndex() const { return targetIndex_; }
  void SetTargetIndex(int index) { targetIndex_ = index; }

  // Tells the source strip (when it is still there) instead of its ordinary end-drag notice;
  // the target is the strip's widget that took the drop, null when none did.
  void Finished(TDragControl* target, QPoint point, bool accepted) override;

private:
  int sourceIndex_;
  int targetIndex_ = -1;
};

}  // namespace qm
