// A name-and-value grid that holds no data: the owner says how many rows there are, answers
// OnData with a row's name, value, editor kind and read-only flag, checks an edit in OnCheck
// and takes it in OnUpdate. The current row is edited in place by one editor that is refilled
// from the owner's data whenever the row or the row count changes.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "ui/CustomPropEdit.h"
#include "ui/StackListBox.h"

namespace qm {

struct TPropItem {
  std::string Name;
  std::string Value;
  TPropEditStyle EditStyle = TPropEditStyle::Edit;
  // The value cannot be typed into (edit and list alike).
  bool ReadOnly = false;
};

class TCustomPropListBox;

using TPLBDataEvent = std::function<void(TCustomPropListBox& sender, int32_t index, TPropItem& item)>;
// The three-dot button or Alt+Down on the row.
using TPLBReferEvent = std::function<void(TCustomPropListBox& sender, int32_t index)>;
// Fills the drop-down list of a row whose style is DropDown.
using TPLBDropDownEvent = std::function<void(TCustomPropListBox& sender, int32_t index, std::vector<std::string>& list)>;
// Clearing canUpdate refuses the edit: the text stays in the editor and the row stays.
using TPLBCheckEvent = std::function<void(TCustomPropListBox& sender, int32_t index, bool& canUpdate)>;
// The edit is accepted: the owner reads EditText and stores it.
using TPLBUpdateEvent = std::function<void(TCustomPropListBox& sender, int32_t index)>;
using TPLBNotifyEvent = std::function<void(TCustomPropListBox& sender)>;

class TCustomPropListBox : public TStackListBox {
public:
  explicit TCustomPropListBox(QWidget* parent = nullptr);
  ~TCustomPropListBox() override;

  // The editor's text, or "" without a current row.
  std::string EditText() const;
  // Ends an edit in progress: when the text was changed, OnCheck decides and OnUpdate takes it.
  // False when OnCheck refused it. The owner calls it before it adds, deletes or reorders rows.
  bool CommitEdit() override;
  // Rows shown in the editor's drop-down list before it scrolls.
  int DropDownCount() const;
  void SetDropDownCount(int count);
  TCustomPropEdit* PropEdit() const { return propEdit_; }
  // The owner's row, or an empty row without OnData.
  void GetItem(int32_t index, TPropItem& item);

  void KeyDown(TVirtualKey& key, Qt::KeyboardModifiers shift) override;

  TPLBDataEvent OnData;
  TPLBReferEvent OnRefer;
  TPLBDropDownEvent OnDropDown;
  TPLBCheckEvent OnCheck;
  TPLBUpdateEvent OnUpdate;
  // The current row changed (or was shown afresh).
  TPLBNotifyEvent OnChange;
  TPLBNotifyEvent OnChangeSpliter;
  // The editor's text changed by the user.
  TPLBNotifyEvent OnChangeText;

protected:
  void ItemChanged() override;
  void SpliterChanged() override;
  void DrawCells(TCanvas& canvas, int32_t index, const QRect& nameRect, TOwnerDrawState state,
                 const QRect& valueRect) override;
  void DestroyEditor(QWidget* editor) override;
  void CreateEditor(int32_t index, QWidget*& editor) override;
  void GetTexts(int32_t index, std::string& name, std::string& value) override;
  void UpdateItemHeight() override;

private:
  void EditorLostFocus(Qt::FocusReason reason);

  TCustomPropEdit* propEdit_;
};

}  // namespace qm
