// A tree view that tells its owner when it gets its window and before it loses it, so the owner
// can apply window-level settings again (pictures, styles, item state).
#pragma once

#include <functional>

#include <QTreeWidget>

#include "ui/WindowLifeWatcher.h"

namespace qm {

class TNfTreeView : public QTreeWidget {
  // First, so the event references below can bind to it.
  TWindowLifeWatcher* life_;

public:
  explicit TNfTreeView(QWidget* parent = nullptr);
  ~TNfTreeView() override;

  std::function<void()>& OnCreateWnd;
  std::function<void()>& OnDestroyWnd;
};

}  // namespace qm
