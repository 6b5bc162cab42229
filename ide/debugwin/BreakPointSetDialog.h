// The dialog that adds or edits a breakpoint: its file, line, condition and pass count, each
// with its history. OK takes only a line from 1 and a pass count from 0 up, as whole numbers.
#pragma once

#include <cstdint>
#include <string>

#include "ui/ModalChildForm.h"

class QComboBox;
class QLabel;
class QPushButton;

namespace qm {

class TBreakPointSetDialog : public TModalChildForm {
public:
  explicit TBreakPointSetDialog(TComponent* owner = nullptr, QWidget* parent = nullptr);

  std::string FileName() const;
  void SetFileName(const std::string& value);
  // The line OK accepted, or the one set.
  int32_t Line() const { return line_; }
  void SetLine(int32_t value);
  std::string Condition() const;
  void SetCondition(const std::string& value);
  int32_t PassCount() const { return passCount_; }
  void SetPassCount(int32_t value);

  QLabel* Label1 = nullptr;
  QComboBox* ComboBox1 = nullptr;  // file name
  QLabel* Label2 = nullptr;
  QComboBox* ComboBox2 = nullptr;  // line
  QLabel* Label3 = nullptr;
  QComboBox* ComboBox3 = nullptr;  // condition
  QLabel* Label4 = nullptr;
  QComboBox* ComboBox4 = nullptr;  // pass count
  QPushButton* Button1 = nullptr;  // OK
  QPushButton* Button2 = nullptr;  // cancel
  QPushButton* Button3 = nullptr;  // help

private:
  void Accept();
  // Tells the user why the box's text is refused and puts the focus there.
  void Refuse(QComboBox* box, const char* message);

  int32_t line_ = 1;
  int32_t passCount_ = 0;
};

}  // namespace qm
