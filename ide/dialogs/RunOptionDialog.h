// The dialog that edits the run settings of the global run option: where input comes from and
// output goes, the emulated CGI request, and the character codes. OK writes them all at once
// and may keep them as the default run setting too.
#pragma once

#include "ui/ModalChildForm.h"

class QCheckBox;
class QComboBox;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QTabWidget;

namespace qm {

class TRunOptionDialog : public TModalChildForm {
public:
  // Shows the global run option.
  explicit TRunOptionDialog(TComponent* owner = nullptr, QWidget* parent = nullptr);

  QTabWidget* PageControl1 = nullptr;
  QCheckBox* CheckBox1 = nullptr;  // not Console
  QRadioButton* RadioButton1 = nullptr;
  QRadioButton* RadioButton2 = nullptr;
  QRadioButton* RadioButton3 = nullptr;
  QRadioButton* RadioButton4 = nullptr;
  QRadioButton* RadioButton5 = nullptr;
  QRadioButton* RadioButton6 = nullptr;
  QCheckBox* CheckBox10 = nullptr;  // CacheOutput
  QCheckBox* CheckBox6 = nullptr;   // InitEnv
  QCheckBox* CheckBox7 = nullptr;   // ClearPerlEnv
  QRadioButton* RadioButton7 = nullptr;
  QRadioButton* RadioButton8 = nullptr;
  QRadioButton* RadioButton9 = nullptr;
  QCheckBox* CheckBox5 = nullptr;  // Encoded
  QLineEdit* Edit1 = nullptr;      // Combinater
  QLineEdit* Edit2 = nullptr;      // Separater
  QCheckBox* CheckBox9 = nullptr;  // UpdateCookie
  QCheckBox* CheckBox8 = nullptr;  // UseCookie
  QComboBox* ComboBox1 = nullptr;  // DebugCharCode
  QComboBox* ComboBox2 = nullptr;  // InCharCode
  QComboBox* ComboBox3 = nullptr;  // OutCharCode
  QCheckBox* CheckBox2 = nullptr;  // also the default run setting
  QPushButton* OKButton = nullptr;
  QPushButton* CancelButton = nullptr;
  QPushButton* HelpButton = nullptr;

private:
  QWidget* MakeRunPage();
  QWidget* MakeCGIPage();
  QWidget* MakeCodePage();
  void ShowOption();
  void WriteOption();
};

}  // namespace qm
