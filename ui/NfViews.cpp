// The notifying tree and list views.
#include "ui/NfListView.h"
#include "ui/NfTreeView.h"

namespace qm {

// Both event members are references into the watcher, so a handler assigned through the view lands
// in the watcher's own slot.
TNfTreeView::TNfTreeView(QWidget* parent)
    : QTreeWidget(parent),
      life_(new TWindowLifeWatcher(*this)),
      OnCreateWnd(life_->OnCreateWnd),
      OnDestroyWnd(life_->OnDestroyWnd) {}

// The body runs before the Qt base destructor, so the watcher is dismissed while the view is still
// whole.
TNfTreeView::~TNfTreeView() { life_->Dismiss(); }

TNfListView::TNfListView(QWidget* parent)
    : QTreeView(parent),
      life_(new TWindowLifeWatcher(*this)),
      OnCreateWnd(life_->OnCreateWnd),
      OnDestroyWnd(life_->OnDestroyWnd) {
  // A report list: flat rows, the whole row selected, every row the same height.
  setRootIsDecorated(false);
  setItemsExpandable(false);
  // Lets Qt measure one row and reuse its height; a delegate giving rows different heights would
  // break the layout.
  setUniformRowHeights(true);
  setAllColumnsShowFocus(true);
  setSelectionBehavior(QAbstractItemView::SelectRows);
}

TNfListView::~TNfListView() { life_->Dismiss(); }

int32_t TNfListView::SelectedRow() const {
  // A view has no selection model until it gets a model. The list follows the selection's own
  // order, so with several rows selected the first need not be the topmost.
  const QModelIndexList rows = selectionModel() ? selectionModel()->selectedRows() : QModelIndexList();
  return rows.isEmpty() ? -1 : rows.first().row();
}

void TNfListView::SelectRow(int32_t row) {
  if (!model() || row < 0 || row >= model()->rowCount()) {
    // Drops only the selection; the current index stays where it was.
    clearSelection();
    return;
  }
  const QModelIndex index = model()->index(row, 0);
  setCurrentIndex(index);
  // Making the index current selects according to the view's selection mode, so this call settles
  // it: everything else is cleared and the whole row is taken.
  selectionModel()->select(index, QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
  scrollTo(index);
}

}  // namespace qm
