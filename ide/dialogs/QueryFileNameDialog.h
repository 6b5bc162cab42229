// A small dialog that asks for one file name, typed, taken from a history or chosen with the
// open dialog. The caller sets its texts before it shows and reads the name after OK.
#pragma once

#include <string>
#include <vector>

#include "ui/ModalChildForm.h"

class QComboBox;
class QGroupBox;
class QPushButton;

namespace qm {

class TCoolOpenDialog;

class TQueryFileNameDialog : public TModalChildForm {
public:
  explicit TQueryFileNameDialog(TComponent* owner = nullptr, QWidget* parent = nullptr);
  ~TQueryFileNameDialog() override;

  void SetLabel(const std::string& label);
  void SetFileName(const std::string& fileName);
  std::string FileName() const;
  // The drop-down list becomes the lines; the name in the box stays.
  void SetHistory(const std::vector<std::string>& lines);
  // The open dialog's, "description|patterns|...".
  void SetFilter(const std::string& filter);
  // Opens the open dialog at the name in the box and puts the chosen file there.
  void BrowseFileName();

  QGroupBox* GroupBox1 = nullptr;
  QComboBox* ComboBox1 = nullptr;
  QPushButton* Button4 = nullptr;  // "..."
  QPushButton* Button1 = nullptr;  // OK
  QPushButton* Button2 = nullptr;  // cancel
  QPushButton* Button3 = nullptr;  // help
  TCoolOpenDialog* CoolOpenDialog1 = nullptr;
};

}  // namespace qm
