// The dialog in which the user enters or changes a watch: the expression, whether it is
// evaluated, how its value is shown and the character codes of the expression and its result.
#pragma once

#include <array>
#include <string>

#include "debug/session/WatchData.h"
#include "foundation/CharCode.h"
#include "ui/ModalChildForm.h"

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QPushButton;
class QRadioButton;

namespace qm {

inline constexpr int32_t kWatchDialogHelpContext = 3008;

struct TWatchDialogValues {
  std::u16string Expression;
  // ccUnknown: detected from the result.
  TCharCode ResultCharCode = TCharCode::ccUnknown;
  // ccUnknown: the code of the file being executed.
  TCharCode CharCode = TCharCode::ccUnknown;
  bool Enabled = true;
  TWatchStyle Style = TWatchStyle::Default;
};

class TWatchDialog : public TModalChildForm {
public:
  // The expression's drop-down list is filled from the watch history.
  explicit TWatchDialog(TComponent* owner = nullptr, QWidget* parent = nullptr);

  void SetValues(const TWatchDialogValues& values);
  // The style is the first checked button's; none checked reads as the last style.
  TWatchDialogValues GetValues() const;

  QLabel* Label1 = nullptr;
  QComboBox* ComboBox1 = nullptr;  // expression
  QCheckBox* CheckBox1 = nullptr;  // enabled
  QGroupBox* GroupBox1 = nullptr;  // display style
  std::array<QRadioButton*, 6> RadioButtons{};
  QGroupBox* GroupBox2 = nullptr;
  QComboBox* ComboBox3 = nullptr;  // the expression's code
  QGroupBox* GroupBox3 = nullptr;
  QComboBox* ComboBox4 = nullptr;  // the result's code
  QPushButton* Button1 = nullptr;  // OK
  QPushButton* Button2 = nullptr;  // cancel
  QPushButton* Button3 = nullptr;  // help

private:
  void Accept();
};

}  // namespace qm
