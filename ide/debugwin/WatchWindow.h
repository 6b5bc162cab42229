// The watch window: the debugger's watches with their values, in the order the user gives them.
// It adds, edits, deletes, enables and disables watches, and takes dropped text as new watches.
// Watches are evaluated only while it shows.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "foundation/NotifyStore.h"
#include "ui/BaseToolWindow.h"

class QFont;

namespace qm {

class TActionList;
class TCustomAction;
class TNfListView;
class TPopupMenu;
class TWatchDialog;
class TWatchList;
class TWatchListItem;
class TWatchListModel;

class TWatchWindow : public TBaseToolWindow {
public:
  // The list it shows; null: the debugger's (none: an empty window).
  explicit TWatchWindow(TComponent* owner = nullptr, TWatchList* watches = nullptr);
  ~TWatchWindow() override;

  void SetListFont(const QFont& font) override;

  // The watches in display order.
  const std::vector<TWatchListItem*>& Rows() const { return rows_; }
  // -1 when no row is selected.
  int32_t Selected() const;
  void Select(int32_t row);
  // The column click: each click reverses the direction, whatever the column.
  void SortByColumn(int column);
  // The selected watch one row up (-1) or down (1).
  void MoveSelected(int32_t step);
  // Every non-empty trimmed line becomes an enabled watch; one notification for all.
  void AddDroppedText(const std::u16string& text);

  void LoadState(TStoreReader& reader) override;
  void SaveState(TStoreWriter& writer) override;

  // The text selected within one line of the active source page, which "Watch_Add" starts with.
  std::function<std::u16string()> SelectedSourceText;
  // Shows the dialog modally; true for OK. Replaceable so the actions can be driven without a user.
  static std::function<bool(TWatchDialog&)>& RunDialog();

  TWatchList* Watches() const { return watches_; }
  TNfListView& List() const { return *list_; }
  TWatchListModel& Model() const { return *model_; }
  TActionList& Actions() const { return *actions_; }
  TPopupMenu& PopupMenu() const { return *popupMenu_; }
  TCustomAction* Action(const char* name) const;

protected:
  bool event(QEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

private:
  void CreateCommands();
  void ListNotify(TObject* sender, TListNotifyKind kind, void* item);
  void WatchesChanged(TObject* sender);
  void Renumber();
  void RowsChanged(TWatchListItem* keepSelected);
  TWatchListItem* SelectedWatch() const;
  void TakeShowState();

  void AddExecute(TObject* sender);
  void AddUpdate(TObject* sender);
  void DeleteExecute(TObject* sender);
  void SelectedUpdate(TObject* sender);
  void ToggleEnableExecute(TObject* sender);
  void ToggleEnableUpdate(TObject* sender);
  void DeleteAllExecute(TObject* sender);
  void EnableAllExecute(TObject* sender);
  void EnableAllUpdate(TObject* sender);
  void DisableAllExecute(TObject* sender);
  void EditExecute(TObject* sender);
  void SetAllEnabled(bool enabled);

  TWatchList* watches_;
  std::vector<TWatchListItem*> rows_;
  TWatchListModel* model_;
  TNfListView* list_;
  TActionList* actions_;
  TPopupMenu* popupMenu_;
  // Inverted by every column click: the first click sorts ascending.
  bool sortAscending_ = false;
};

}  // namespace qm
