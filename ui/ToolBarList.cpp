/*
 * Keeps named toolbars and, for each, the order of its commands as indexes into an action list. An
 * entry starts without such a record and gets one from TakeSnapshot; the indexes hold only while
 * the action list keeps its order.
 */
#include "ui/ToolBarList.h"

#include "platform/gui/ActionList.h"
#include "platform/gui/ContainedAction.h"
#include "ui/NeoToolBar.h"
#include "ui/NeoToolButton.h"

namespace qm {

int CommandIndexOf(const QWidget* control, const TActionList* actions) {
  const auto* button = dynamic_cast<const TNeoToolButton*>(control);
  if (!button || !actions) return -1;
  const auto* action = dynamic_cast<const TContainedAction*>(button->Action());
  return action ? actions->IndexOf(action) : -1;
}

int TToolBarList::IndexOf(const TCustomNeoToolBar* toolBar) const {
  for (size_t i = 0; i < items_.size(); ++i)
    if (items_[i].ToolBar == toolBar) return static_cast<int>(i);
  return -1;
}

void TToolBarList::Add(TCustomNeoToolBar* toolBar, const std::string& name) {
  items_.push_back({toolBar, name, nullptr});
}

void TToolBarList::Delete(int index) {
  if (index < 0 || index >= Count()) return;
  items_.erase(items_.begin() + index);
}

void TToolBarList::FreeSnapshots() {
  for (TItem& item : items_) item.Snapshot.reset();
}

void TToolBarList::TakeSnapshot(int index, const TActionList* actions) {
  TItem& item = items_.at(static_cast<size_t>(index));
  // The old record goes first, so a toolbar that is empty, or was destroyed and left its QPointer
  // null, ends up with none. An index outside the list throws from at(), whereas Delete ignores
  // it.
  item.Snapshot.reset();
  if (!item.ToolBar || item.ToolBar->ButtonCount() == 0) return;
  auto snapshot = std::make_unique<std::vector<int>>();
  for (int i = 0; i < item.ToolBar->ButtonCount(); ++i)
    snapshot->push_back(CommandIndexOf(item.ToolBar->Buttons(i), actions));
  item.Snapshot = std::move(snapshot);
}

}  // namespace qm
