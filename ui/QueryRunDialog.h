// The dialog that asks, for a form submission or link to a local script, whether to run the
// script, step through it, or leave it. It shows the request: URL, method, POST data and script.
#pragma once

#include <cstdint>
#include <string>

#include "ui/ModalChildForm.h"

class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;

namespace qm {

// The answers, with the dialog results they stand for.
enum class TQueryRunAnswer : int32_t { Cancel = 2, Run = 1, Step = 6 };

class TQueryRunDialog : public TModalChildForm {
public:
  explicit TQueryRunDialog(TComponent* owner = nullptr, QWidget* parent = nullptr);

  // Texts are UTF-8.
  void SetURL(const std::string& url);
  void SetPostData(const std::string& data);
  void SetMethodType(const std::string& method);
  void SetScript(const std::string& fileName);

  // Shows the dialog modally; closing it otherwise than by a button cancels.
  TQueryRunAnswer Execute();
  TQueryRunAnswer Answer() const { return answer_; }

  QLineEdit* Edit1 = nullptr;       // URL
  QPlainTextEdit* Memo1 = nullptr;  // POST data
  QLabel* Label1 = nullptr;         // method type
  QLineEdit* Edit3 = nullptr;       // script
  QPushButton* RunButton = nullptr;
  QPushButton* StepButton = nullptr;
  QPushButton* CancelButton = nullptr;
  QPushButton* HelpButton = nullptr;

private:
  void Answer(TQueryRunAnswer answer);

  TQueryRunAnswer answer_ = TQueryRunAnswer::Cancel;
};

}  // namespace qm
