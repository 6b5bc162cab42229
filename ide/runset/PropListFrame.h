// What the editors of the CGI parameters, environment variables and cookies share: a toolbar
// with a name box and add and delete buttons above a name-and-value list that shows one row per
// entry of a store. The frame keeps no copy: every row is read from the store when drawn, and the
// list follows each change of the store. A pending edit in the list is written before the frame
// changes the store itself, so typed text never lands in another entry.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include <QWidget>

#include "platform/gui/KeyCodes.h"
#include "platform/rtl/Method.h"
#include "ui/PropListBox.h"

class QComboBox;
class QToolBar;
class QToolButton;

namespace qm {

class TActionList;
class TCustomAction;
class TCustomNotifyStore;
class TLineHistory;
class TObject;

// Names and captions of a frame's three list actions.
struct TPropListFrameTexts {
  const char* AddName;
  const char* AddCaption;
  const char* DeleteName;
  const char* DeleteCaption;
  const char* DeleteAllName;
  const char* DeleteAllCaption;
};

class TPropListFrame : public QWidget {
public:
  ~TPropListFrame() override;

  TPropListBox& PropList() const { return *propList_; }
  QComboBox& NameBox() const { return *nameBox_; }
  QToolBar& ToolBar() const { return *toolBar_; }
  TActionList& Actions() const { return *actions_; }
  TCustomAction& AddAction() const { return *addAction_; }
  TCustomAction& DeleteAction() const { return *deleteAction_; }
  TCustomAction& DeleteAllAction() const { return *deleteAllAction_; }
  QToolButton& AddButton() const { return *addButton_; }

  // The focus goes to the current row's editor, or to the name box while there are no rows.
  void TakeFocus();
  // Writes the list's pending edit into the store; false when the list refused it.
  bool EndEdit();
  // The split between the name and the value column; setting it here does not move the shared one.
  int32_t Spliter() const;
  void SetSpliter(int32_t spliter);

  // The user moved the split.
  std::function<void(TPropListFrame& frame)> OnSpliterChanged;

protected:
  TPropListFrame(QWidget* parent, TCustomNotifyStore& store, TLineHistory* nameHistory,
                 TLineHistory* valueHistory, const TPropListFrameTexts& texts);
  // Runs the parts a derived frame adds; called at the end of a derived constructor.
  void FinishCreation();

  // The store as the list sees it.
  virtual int32_t Count() const = 0;
  virtual std::string NameAt(int32_t index) const = 0;
  virtual int32_t IndexOfName(const std::string& name) const = 0;
  // Adds the name with an empty value; the new entry's index.
  virtual int32_t AddEntry(const std::string& name) = 0;
  virtual void DeleteEntry(int32_t index) = 0;
  virtual void ClearEntries() = 0;
  // The row as shown and edited; a plain value by default.
  virtual void GetRow(int32_t index, TPropItem& item) const;
  // A finished in-place edit of the row's value.
  virtual void StoreValue(int32_t index, const std::string& value) = 0;
  // The value cell's three-dot button or Alt+Down.
  virtual void Refer(int32_t /*index*/) {}

  // Where a derived frame puts its extra buttons: after the three list buttons.
  void AddToolButton(TCustomAction& action, const QIcon& icon);
  TCustomAction& CreateFrameAction(const char* name, const char* caption, TMethod<void(TObject*)> execute,
                                   TMethod<void(TObject*)> update);
  TLineHistory* ValueHistory() const { return valueHistory_; }
  // The store is about to change by the frame's own doing: the pending edit goes first. False
  // when the list refused it; nothing changes then.
  bool PrepareStoreChange() { return EndEdit(); }

  void showEvent(QShowEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

private:
  // The toolbar along the top, the list below it: placed by hand, so that a hidden frame's list
  // has its size too.
  void LayOut();
  void StoreChanged(TObject* sender);
  void RowChanged();
  void SpliterMoved();
  void ReloadNameBox();
  void ApplySharedSpliter();
  void ListKeyDown(TVirtualKey& key, Qt::KeyboardModifiers shift);

  void AddExecute(TObject* sender);
  void AddUpdate(TObject* sender);
  void DeleteExecute(TObject* sender);
  void DeleteUpdate(TObject* sender);
  void DeleteAllExecute(TObject* sender);
  void DeleteAllUpdate(TObject* sender);

  TCustomNotifyStore& store_;
  TLineHistory* nameHistory_;
  TLineHistory* valueHistory_;
  QToolBar* toolBar_;
  QComboBox* nameBox_;
  TPropListBox* propList_;
  TActionList* actions_;
  TCustomAction* addAction_ = nullptr;
  TCustomAction* deleteAction_ = nullptr;
  TCustomAction* deleteAllAction_ = nullptr;
  QToolButton* addButton_ = nullptr;
  // Set while the shared split is applied, so that a clamp to a narrow list is not shared.
  bool applyingShared_ = false;
  // Set while the list writes an edit, so that the store's notice does not refill the editor.
  bool storing_ = false;
};

}  // namespace qm
