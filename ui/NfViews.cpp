// The notifying tree and list views.
#include "ui/NfListView.h"
#include "ui/NfTreeView.h"

namespace qm {

TNfTreeView::TNfTreeView(QWidget* parent)
    : QTreeWidget(parent),
      life_(new TWindowLifeWatcher(*this)),
      OnCreateWnd(life_->OnCreateWnd),
      OnDestroyWnd(life_->OnDestroyWnd) {}

TNfTreeView::~TNfTreeView() { life_->Dismiss(); }

TNfListView::TNfListView(QWidget* parent)
    : QTreeView(parent),
      life_(new TWindowLifeWatcher(*this)),
      OnCreateWnd(life_->OnCreateWnd),
      OnDestroyWnd(life_->OnDestroyWnd) {
  // A report list: flat rows, the whole row selected, every row the same height.
  setRootIsDecorated(false);
  setItemsExpandable(false);
  setUniformRowHeights(true);
  setAllColumnsShowFocus(true);
  setSelectionBehavior(QAbstractItemView::SelectRows);
}

TNfListView::~TNfListView() { life_->Dismiss(); }

}  // namespace qm
