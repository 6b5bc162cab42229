// A dialog form shown modally: it runs until a button gives it a result or the user closes it,
// which counts as cancelling. Enter presses the default button and Escape the cancel button,
// as in any dialog window.
#pragma once

#include <cstdint>

#include "ui/BaseChildForm.h"

class QKeyEvent;
class QHideEvent;
class QPushButton;

namespace qm {

enum class TModalResult : uint8_t { mrNone, mrOk, mrCancel };

class TModalChildForm : public TBaseChildForm {
public:
  explicit TModalChildForm(TComponent* owner = nullptr, QWidget* parent = nullptr);

  // Shows the form centred on its screen, blocks every other window until it ends and returns
  // its result; a form closed without one is cancelled.
  TModalResult ShowModal();
  TModalResult ModalResult() const { return modalResult_; }
  // Ends a modal run with the result; mrNone keeps it running.
  void SetModalResult(TModalResult result);

  QPushButton* DefaultButton() const { return defaultButton_; }
  void SetDefaultButton(QPushButton* button);
  QPushButton* CancelButton() const { return cancelButton_; }
  void SetCancelButton(QPushButton* button) { cancelButton_ = button; }

  int32_t HelpContext() const { return helpContext_; }
  void SetHelpContext(int32_t context) { helpContext_ = context; }

protected:
  void keyPressEvent(QKeyEvent* event) override;
  void hideEvent(QHideEvent* event) override;
  // The platform's warning sound, for input the form refuses.
  static void Beep();
  // Shows the application's help for the form's context, when it has one.
  void ShowHelp() const;

private:
  TModalResult modalResult_ = TModalResult::mrNone;
  QPushButton* defaultButton_ = nullptr;
  QPushButton* cancelButton_ = nullptr;
  int32_t helpContext_ = 0;
  bool running_ = false;
};

}  // namespace qm
