// The Font page: the installed families in a tree, filtered by pitch, Japanese support and
// outline kind, with the family's sizes and character sets. The preview takes every choice;
// the options keep a name written on another system until the user picks a family.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "ide/optdlg/EditOptFrame.h"
#include "ide/optdlg/FontFamilyList.h"
#include "ide/optdlg/OptNumberEdit.h"

class QComboBox;
class QLineEdit;
class QListWidget;
class QTreeWidget;
class QTreeWidgetItem;

namespace qm {

class TEditOptFontFrame : public TEditOptFrame {
public:
  explicit TEditOptFontFrame(TEditOptPreview& preview, QWidget* parent = nullptr);

  // The name written back, the size and the character set as chosen.
  const std::string& FontName() const { return fontName_; }
  int32_t FontSize() const;
  uint8_t FontCharset() const;
  // Refills the family tree from the filters.
  void FillFamilies();
  // Selects the family of that name as the user would.
  bool PickFamily(const QString& name);

  QTreeWidget* TreeView1 = nullptr;
  QLineEdit* Edit2 = nullptr;
  QListWidget* ListBox2 = nullptr;
  TOptNumberEdit* CxNumEdit1 = nullptr;
  QComboBox* ComboBox1 = nullptr;
  QCheckBox* CheckBox1 = nullptr;  // proportional faces too
  QCheckBox* CheckBox2 = nullptr;  // Japanese faces only
  QCheckBox* CheckBox3 = nullptr;  // outline faces only

protected:
  void LoadOptions(const TEditorOption& options) override;
  void SaveOptions(TEditorOption& options) const override;
  bool eventFilter(QObject* watched, QEvent* event) override;

private:
  const TFontFamilyEntry* Family(const QString& name) const;
  QTreeWidgetItem* NodeOf(const QString& name) const;
  // Selects the node that stands for the current name without changing it.
  void ShowCurrentName();
  void FamilyChosen(QTreeWidgetItem* item);
  void FillSizes(const TFontFamilyEntry& family);
  // adopt: the selected set becomes the font's.
  void FillCharsets(const TFontFamilyEntry& family, bool adopt);
  void ApplyPreviewFont();
  void TypedName(const QString& text);
  void RestoreName();

  std::vector<TFontFamilyEntry> families_;
  std::string fontName_;
  uint8_t fontCharset_ = 1;
  bool filling_ = false;
};

}  // namespace qm
