// The dialog that picks standard CGI variable names to add to the emulated environment: a list
// of the names and two three-state boxes that select the five names a run sets by itself, or
// all names, and show how much of each group is selected.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "ui/ModalChildForm.h"

class QCheckBox;
class QLabel;
class QListWidget;
class QPushButton;

namespace qm {

class TEnvWizardDialog : public TModalChildForm {
public:
  explicit TEnvWizardDialog(TComponent* owner = nullptr, QWidget* parent = nullptr);

  // The names the list offers, in their order.
  static const std::vector<std::string>& Names();
  // After OK: the selected names in list order.
  const std::vector<std::string>& ChosenNames() const { return chosen_; }

  QLabel* Label1 = nullptr;
  QListWidget* ListBox1 = nullptr;
  QCheckBox* CheckBox1 = nullptr;  // the names a run sets by itself
  QCheckBox* CheckBox2 = nullptr;  // every name
  QPushButton* Button1 = nullptr;  // OK
  QPushButton* Button2 = nullptr;  // cancel
  QPushButton* Button3 = nullptr;  // help

private:
  // Each box shows whether all, some or none of its rows are selected.
  void UpdateChecks();
  // A click selects the box's rows unless all of them were selected, then it deselects them.
  void ToggleRows(const std::vector<int>& rows);
  std::vector<int> AllRows() const;
  void Accept();

  std::vector<int> sessionRows_;
  std::vector<std::string> chosen_;
  // Keeps the boxes' updates and the rows' selection changes from triggering each other.
  int32_t updating_ = 0;
};

}  // namespace qm
