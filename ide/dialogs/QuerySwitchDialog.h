// A small dialog that asks for two texts, each typed or taken from a history: the switches and
// the arguments of a run. The caller sets its texts before it shows and reads them after OK.
#pragma once

#include <string>
#include <vector>

#include "ui/ModalChildForm.h"

class QComboBox;
class QGroupBox;
class QPushButton;

namespace qm {

class TQuerySwitchDialog : public TModalChildForm {
public:
  explicit TQuerySwitchDialog(TComponent* owner = nullptr, QWidget* parent = nullptr);

  void SetLabels(const std::string& first, const std::string& second);
  void SetFirstText(const std::string& text);
  void SetSecondText(const std::string& text);
  std::string FirstText() const;
  std::string SecondText() const;
  // The drop-down lists become the lines; the texts in the boxes stay.
  void SetFirstHistory(const std::vector<std::string>& lines);
  void SetSecondHistory(const std::vector<std::string>& lines);

  QGroupBox* GroupBox1 = nullptr;
  QComboBox* ComboBox1 = nullptr;
  QGroupBox* GroupBox2 = nullptr;
  QComboBox* ComboBox2 = nullptr;
  QPushButton* Button1 = nullptr;  // OK
  QPushButton* Button2 = nullptr;  // cancel
  QPushButton* Button3 = nullptr;  // help
};

}  // namespace qm
