// A page of the editor option dialog: it shows part of the editor options, shows its changes in
// the preview at once where it can, and writes the options back when the dialog is confirmed.
// Most controls stand for one option each: a page binds them once, and loading and saving
// carry every bound option both ways.
#pragma once

#include <cstdint>
#include <functional>
#include <initializer_list>
#include <span>
#include <string>
#include <vector>

#include <QString>
#include <QWidget>

#include "ide/optdlg/OptNumberEdit.h"
#include "ide/options/EditorOption.h"

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLineEdit;
class QRadioButton;

namespace qm {

class TEditOptPreview;

class TEditOptFrame : public QWidget {
public:
  explicit TEditOptFrame(TEditOptPreview& preview, QWidget* parent = nullptr);

  // Sets the controls from the options; the preview hears nothing of it.
  void Load(const TEditorOption& options);
  // Writes what the controls show into the options.
  void Save(TEditorOption& options) const;

  // A change that alters the preview's text layout (font, emulation).
  std::function<void()> OnLayoutChanged;

protected:
  // The options no bound control carries, loaded after the bound ones and saved with them.
  virtual void LoadOptions(const TEditorOption& /*options*/) {}
  virtual void SaveOptions(TEditorOption& /*options*/) const {}

  // The control shows the option.
  void Bind(QCheckBox* box, bool TEditorOption::*option);
  void Bind(TOptNumberEdit* edit, int32_t TEditorOption::*option);
  void Bind(QLineEdit* edit, std::string TEditorOption::*option);
  // The box is checked while the option is off.
  void BindInverted(QCheckBox* box, bool TEditorOption::*option);
  // The box's items, or the exclusive buttons, in the order of the option's values; a value
  // beyond them shows as the first, and the first is saved when nothing valid is chosen.
  template <class T>
  void Bind(QComboBox* box, T TEditorOption::*option) {
    BindIndex(box, IndexOf(option), ValueOf(option));
  }
  template <class T>
  void Bind(std::initializer_list<QRadioButton*> buttons, T TEditorOption::*option) {
    BindIndex(std::vector<QRadioButton*>(buttons), IndexOf(option), ValueOf(option));
  }

  TEditOptPreview& Preview() { return preview_; }
  bool Loading() const { return loading_; }
  // Runs change unless the controls are being loaded, then lets the preview lay out anew.
  void Live(const std::function<void()>& change);
  // The box's toggles reach the preview through set.
  void LiveCheck(QCheckBox* box, std::function<void(bool)> set);
  void LayoutChanged() {
    if (OnLayoutChanged) OnLayoutChanged();
  }

private:
  using TIndexOf = std::function<int(const TEditorOption&)>;
  using TSetIndex = std::function<void(TEditorOption&, int)>;
  struct TBinding {
    std::function<void(const TEditorOption&)> load;
    std::function<void(TEditorOption&)> save;
  };

  template <class T>
  static TIndexOf IndexOf(T TEditorOption::*option) {
    return [option](const TEditorOption& options) { return static_cast<int>(options.*option); };
  }
  // A choice outside the option's values saves its first.
  template <class T>
  static TSetIndex ValueOf(T TEditorOption::*option) {
    return [option](TEditorOption& options, int index) {
      int last = 1;
      if constexpr (requires { TEnumLast<T>::value; }) last = TEnumLast<T>::value;
      options.*option = static_cast<T>(index >= 0 && index <= last ? index : 0);
    };
  }
  void BindIndex(QComboBox* box, TIndexOf indexOf, TSetIndex setIndex);
  void BindIndex(std::vector<QRadioButton*> buttons, TIndexOf indexOf, TSetIndex setIndex);

  TEditOptPreview& preview_;
  bool loading_ = false;
  std::vector<TBinding> bindings_;
};

// A caption of the pages, written in UTF-8.
QString PageText(const char* text);

// Control makers of the pages: each control gets its name.
QCheckBox* NewCheckBox(QWidget* parent, const char* name, const char* caption);
QRadioButton* NewRadioButton(QWidget* parent, const char* name, const char* caption);
// A group box with two or three exclusive radio buttons in a column.
QGroupBox* NewRadioGroup(QWidget* parent, const char* caption, std::initializer_list<QRadioButton*> buttons);
// A drop-down list of the items, in the order of the values of the option it shows.
QComboBox* NewChoiceBox(QWidget* parent, const char* name, std::span<const char* const> items);

}  // namespace qm
