// A report list (rows of columns over a model, usually virtual) that tells its owner when it gets
// its window and before it loses it, so the owner can apply window-level settings again.
#pragma once

#include <cstdint>
#include <functional>

#include <QTreeView>

#include "ui/WindowLifeWatcher.h"

namespace qm {

class TNfListView : public QTreeView {
  // First, so the event references below can bind to it.
  TWindowLifeWatcher* life_;

public:
  explicit TNfListView(QWidget* parent = nullptr);
  ~TNfListView() override;

  std::function<void()>& OnCreateWnd;
  std::function<void()>& OnDestroyWnd;

  // The first selected row, -1 for none.
  int32_t SelectedRow() const;
  // Selects that row alone, makes it current and scrolls it into view; a row outside the model
  // clears the selection.
  void SelectRow(int32_t row);
};

}  // namespace qm
