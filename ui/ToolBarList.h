// The toolbars the customise dialog knows, by name, each with the commands it held when the
// dialog opened (or when it was added), so that it can be given them back.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include <QPointer>

#include "ui/NeoToolBar.h"

namespace qm {

class TActionList;
class TCustomNeoToolBar;

class TToolBarList {
public:
  int Count() const { return static_cast<int>(items_.size()); }
  const std::string& Names(int index) const { return items_.at(static_cast<size_t>(index)).Name; }
  TCustomNeoToolBar* ToolBars(int index) const { return items_.at(static_cast<size_t>(index)).ToolBar; }
  // The command indexes of the toolbar's controls in order, -1 for one without a command of
  // the list (a separator); null without a snapshot.
  const std::vector<int>* Snapshots(int index) const { return items_.at(static_cast<size_t>(index)).Snapshot.get(); }
  int IndexOf(const TCustomNeoToolBar* toolBar) const;

  void Add(TCustomNeoToolBar* toolBar, const std::string& name);
  void Delete(int index);
  void Clear() { items_.clear(); }
  void FreeSnapshots();
  // No snapshot when the toolbar holds no controls.
  void TakeSnapshot(int index, const TActionList* actions);

private:
  struct TItem {
    QPointer<TCustomNeoToolBar> ToolBar;
    std::string Name;
    std::unique_ptr<std::vector<int>> Snapshot;
  };
  std::vector<TItem> items_;
};

// The index of the control's command in the list, or -1 (a separator, or a control without one).
int CommandIndexOf(const QWidget* control, const TActionList* actions);

}  // namespace qm
