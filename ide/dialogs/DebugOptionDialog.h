// The dialog that edits the interpreter the runs use and the quick-watch settings of the
// environment option. It can look for the interpreter in PATH.
#pragma once

#include "ui/ModalChildForm.h"

class QCheckBox;
class QComboBox;
class QPushButton;
class QTabWidget;

namespace qm {

class TCoolOpenDialog;

class TDebugOptionDialog : public TModalChildForm {
public:
  explicit TDebugOptionDialog(TComponent* owner = nullptr, QWidget* parent = nullptr);
  ~TDebugOptionDialog() override;

  // Asks to take the interpreter found in PATH, or says none was found.
  void DetectPerlPath();
  // Opens the file dialog at the path in the box and puts the chosen file there.
  void BrowsePerlPath();

  QTabWidget* PageControl1 = nullptr;
  QComboBox* ComboBox1 = nullptr;  // PerlExecutePath
  QPushButton* Button1 = nullptr;  // "..."
  QPushButton* Button2 = nullptr;  // detection
  QCheckBox* CheckBox1 = nullptr;  // QuickWatch
  QCheckBox* CheckBox2 = nullptr;  // ChangeArrayWatch
  QCheckBox* CheckBox3 = nullptr;  // EnableArrayWatch
  QComboBox* ComboBox2 = nullptr;  // QuickWatchResultCharCode
  QPushButton* Button3 = nullptr;  // OK
  QPushButton* Button4 = nullptr;  // cancel
  QPushButton* Button5 = nullptr;  // help
  TCoolOpenDialog* CoolOpenDialog1 = nullptr;

private:
  QWidget* MakePathPage();
  QWidget* MakeQuickWatchPage();
  void ShowOption();
  void WriteOption();
};

}  // namespace qm
