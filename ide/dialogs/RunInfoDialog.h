// The dialog that shows how the current run was set up: the script, its arguments, where its
// input came from and its output goes, and for a run answered in a browser window the CGI
// request it was given.
#pragma once

#include <cstdint>
#include <string>

#include "debug/session/debugger/DebugRunSettings.h"
#include "ui/ModalChildForm.h"

class QLineEdit;
class QPlainTextEdit;
class QPushButton;

namespace qm {

// The kinds as the run commands keep them: 0 own console, 1 text, 2 file, 3 CGI, 4 browser.
std::string RunKindName(uint8_t kind);
// GET, POST, POST multipart, HEAD.
std::string RequestMethodName(TRequestMethod method);

class TRunInfoDialog : public TModalChildForm {
public:
  explicit TRunInfoDialog(TComponent* owner = nullptr, QWidget* parent = nullptr);

  void ShowRun(const TDebugRunSettings& settings, uint8_t inputKind, uint8_t outputKind);

  QLineEdit* FileNameEdit = nullptr;
  QLineEdit* ArgumentsEdit = nullptr;
  QLineEdit* InputEdit = nullptr;
  QLineEdit* OutputEdit = nullptr;
  QLineEdit* MethodEdit = nullptr;
  QPlainTextEdit* RequestMemo = nullptr;
  QPushButton* Button1 = nullptr;  // OK
  QPushButton* Button2 = nullptr;  // help
};

}  // namespace qm
