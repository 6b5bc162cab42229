// The forms of the find and replace dialogs. The replace form is the find form with the
// replacement text and two more options; each shows the options it is given and reads them back.
#pragma once

#include <cstdint>

#include "ui/FindOptions.h"
#include "ui/ModalChildForm.h"

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QPushButton;
class QRadioButton;

namespace qm {

class TCoolFindForm : public TModalChildForm {
public:
  enum class TDirection : uint8_t { Up, Down };

  explicit TCoolFindForm(TComponent* owner = nullptr, QWidget* parent = nullptr);

  // The check boxes follow the hide, disable and check members; the default button follows
  // frDown and the help button frShowHelp.
  void ApplyOptions(TFindOptions options);
  // The inverse: frDown reports the default button, not the button pressed (Direction does).
  TFindOptions ReadOptions() const;
  TFindWhere Position() const;
  void SetPosition(TFindWhere position);
  // The search button that closed the form.
  TDirection Direction() const { return direction_; }

  QLabel* Label1 = nullptr;
  QComboBox* ComboBox1 = nullptr;
  QGroupBox* GroupBox1 = nullptr;
  QCheckBox* CheckBox1 = nullptr;  // match case
  QCheckBox* CheckBox2 = nullptr;  // whole word
  QGroupBox* GroupBox2 = nullptr;
  QRadioButton* RadioButton1 = nullptr;
  QRadioButton* RadioButton2 = nullptr;
  QRadioButton* RadioButton3 = nullptr;
  QPushButton* Button1 = nullptr;  // search up
  QPushButton* Button2 = nullptr;  // search down
  QPushButton* Button3 = nullptr;  // cancel
  QPushButton* Button4 = nullptr;  // help

protected:
  // The replace form's extra controls exist only when withReplace is set.
  TCoolFindForm(TComponent* owner, QWidget* parent, bool withReplace);

  QLabel* Label2 = nullptr;
  QComboBox* ComboBox2 = nullptr;
  QCheckBox* CheckBox3 = nullptr;  // replace all
  QCheckBox* CheckBox4 = nullptr;  // query before each replacement

private:
  void Search(TDirection direction);

  TDirection direction_ = TDirection::Down;
};

class TCoolReplaceForm : public TCoolFindForm {
public:
  explicit TCoolReplaceForm(TComponent* owner = nullptr, QWidget* parent = nullptr);

  using TCoolFindForm::CheckBox3;
  using TCoolFindForm::CheckBox4;
  using TCoolFindForm::ComboBox2;
  using TCoolFindForm::Label2;
};

}  // namespace qm
