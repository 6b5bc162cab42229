// The form of the line-number dialog: a number typed or taken from the history, accepted only
// when it is a whole number within the range it shows.
#pragma once

#include <cstdint>
#include <optional>

#include <QString>

#include "ui/ModalChildForm.h"

class QComboBox;
class QLabel;
class QPushButton;

namespace qm {

// The integer a line-number text stands for: decimal digits with an optional sign, spaces
// around them allowed; none for anything else or a value beyond 32 bits.
std::optional<int32_t> LineNumberOf(const QString& text);

class TFindNumberForm : public TModalChildForm {
public:
  explicit TFindNumberForm(TComponent* owner = nullptr, QWidget* parent = nullptr);

  int32_t Min() const { return min_; }
  void SetMin(int32_t min);
  int32_t Max() const { return max_; }
  void SetMax(int32_t max);
  // The number that closed the form with OK.
  int32_t Number() const { return number_; }

  QLabel* Label1 = nullptr;
  QComboBox* ComboBox1 = nullptr;
  QLabel* Label2 = nullptr;
  QLabel* Label3 = nullptr;  // the range
  QPushButton* Button1 = nullptr;  // jump
  QPushButton* Button2 = nullptr;  // cancel
  QPushButton* Button3 = nullptr;  // help

private:
  void ShowRange();
  void Jump();

  int32_t min_ = 0;
  int32_t max_ = 0;
  int32_t number_ = 0;
};

}  // namespace qm
