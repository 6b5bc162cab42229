// The property list: rows from the owner, the edit's check and commit, and the one editor
// refilled for each row.
#include "ui/CustomPropListBox.h"

#include <QLineEdit>
#include <QStringList>

#include "ui/ListGuard.h"
#include "ui/NBComboBox.h"
#include "ui/ROComboBox.h"

namespace qm {

TCustomPropListBox::TCustomPropListBox(QWidget* parent)
    : TStackListBox(parent), propEdit_(new TCustomPropEdit(*this, Client())) {
  propEdit_->hide();
  propEdit_->OnRefer = [this] {
    if (OnRefer && ItemIndex() >= 0) OnRefer(*this, ItemIndex());
  };
  propEdit_->OnChangeText = [this] {
    if (OnChangeText) OnChangeText(*this);
  };
  propEdit_->OnFocusLost = [this](Qt::FocusReason reason) { EditorLostFocus(reason); };
  propEdit_->SetNameWidth(Spliter());
  TCustomPropListBox::UpdateItemHeight();
}

TCustomPropListBox::~TCustomPropListBox() {
  propEdit_->OnFocusLost = nullptr;
  ReleaseEditor();
}

std::string TCustomPropListBox::EditText() const { return ItemIndex() < 0 ? std::string() : propEdit_->Text(); }

bool TCustomPropListBox::CommitEdit() {
  if (ItemIndex() < 0 || !propEdit_->Modified() || propEdit_->Loading()) return true;
  bool canUpdate = true;
  if (OnCheck) OnCheck(*this, ItemIndex(), canUpdate);
  if (!canUpdate) return false;
  if (OnUpdate) OnUpdate(*this, ItemIndex());
  propEdit_->SetModified(false);
  return true;
}

void TCustomPropListBox::EditorLostFocus(Qt::FocusReason reason) {
  // Refilling the editor moves the focus between its controls; that is no end of an edit.
  if (propEdit_->Loading()) return;
  // Shift+Tab from the editor lands on the list first, which must not hand it straight back.
  if (reason == Qt::BacktabFocusReason) PassBacktab();
  CommitEdit();
}

int TCustomPropListBox::DropDownCount() const { return propEdit_->ComboBox()->maxVisibleItems(); }

void TCustomPropListBox::SetDropDownCount(int count) { propEdit_->ComboBox()->setMaxVisibleItems(count); }

void TCustomPropListBox::GetItem(int32_t index, TPropItem& item) {
  item = TPropItem();
  if (OnData) OnData(*this, index, item);
}

void TCustomPropListBox::KeyDown(TVirtualKey& key, Qt::KeyboardModifiers shift) {
  TStackListBox::KeyDown(key, shift);
  if (key == VK_RETURN) CommitEdit();
}

void TCustomPropListBox::ItemChanged() {
  TStackListBox::ItemChanged();
  if (OnChange) OnChange(*this);
}

void TCustomPropListBox::SpliterChanged() {
  propEdit_->SetNameWidth(Spliter());
  if (OnChangeSpliter) OnChangeSpliter(*this);
}

void TCustomPropListBox::DrawCells(TCanvas& canvas, int32_t index, const QRect& nameRect, TOwnerDrawState state,
                                   const QRect& valueRect) {
  // The editor covers the current row.
  if (!(state & odSelected)) TStackListBox::DrawCells(canvas, index, nameRect, state, valueRect);
}

void TCustomPropListBox::DestroyEditor(QWidget*) {
  if (ItemIndex() < 0) propEdit_->hide();
}

void TCustomPropListBox::CreateEditor(int32_t index, QWidget*& editor) {
  editor = propEdit_;
  TPropItem item;
  GetItem(index, item);
  propEdit_->SetLoading(true);
  // Should the owner's drop-down list fail, the editor must still take typing afterwards.
  struct TLoadingEnd {
    TCustomPropEdit& edit;
    ~TLoadingEnd() { edit.SetLoading(false); }
  } loadingEnd{*propEdit_};
  // Whatever was typed belongs to the row as it was; the row is shown afresh.
  propEdit_->SetModified(false);
  propEdit_->SetEditStyle(item.EditStyle);
  propEdit_->SetReadOnly(item.ReadOnly);
  propEdit_->SetCaption(item.Name);
  TROComboBox* combo = propEdit_->ComboBox();
  combo->clear();
  if (item.EditStyle == TPropEditStyle::DropDown && OnDropDown) {
    std::vector<std::string> entries;
    OnDropDown(*this, ItemIndex(), entries);
    QStringList list;
    list.reserve(static_cast<qsizetype>(entries.size()));
    for (const std::string& entry : entries) list.push_back(QString::fromStdString(entry));
    combo->addItems(list);
  }
  propEdit_->SetText(item.Value);
  propEdit_->SetNameWidth(Spliter());
  propEdit_->SetLoading(false);
  propEdit_->SetModified(false);
}

void TCustomPropListBox::GetTexts(int32_t index, std::string& name, std::string& value) {
  TPropItem item;
  GetItem(index, item);
  name = item.Name;
  value = item.Value;
}

void TCustomPropListBox::UpdateItemHeight() {
  const int comboHeight = propEdit_->ComboBox()->sizeHint().height();
  SetItemHeight(comboHeight - (Flat() ? 3 : 2));
}

}  // namespace qm
