// A modal dialog that edits one long text in a memo. Every memo dialog of a run opens with the
// size the last one closed with; the window store keeps that size between runs.
#pragma once

#include <string>

#include "ui/ModalChildForm.h"

class QFont;
class QHideEvent;
class QPlainTextEdit;
class QPushButton;
class QWidget;

namespace qm {

// The memo dialogs' font.
QFont MemoDialogFont();

class TMemoDialog : public TModalChildForm {
public:
  explicit TMemoDialog(TComponent* owner = nullptr, QWidget* parent = nullptr);

  std::string Text() const;
  void SetText(const std::string& text);

  QWidget* Panel1 = nullptr;
  QPlainTextEdit* Memo1 = nullptr;
  QWidget* Panel2 = nullptr;
  QPushButton* Button1 = nullptr;  // OK
  QPushButton* Button2 = nullptr;  // cancel
  QPushButton* Button3 = nullptr;  // help

protected:
  // The size goes back to the shared pair whenever the dialog closes, confirmed or not.
  void hideEvent(QHideEvent* event) override;
};

}  // namespace qm
