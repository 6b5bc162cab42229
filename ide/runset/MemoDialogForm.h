// What the editable and the read-only memo dialog share: the memo on its panel in the memo
// dialogs' font, the button row below it, and the one size every memo dialog opens with and
// closes into.
#pragma once

#include <initializer_list>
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

class TMemoDialogForm : public TModalChildForm {
public:
  std::string Text() const;
  void SetText(const std::string& text);

  QWidget* Panel1 = nullptr;
  QPlainTextEdit* Memo1 = nullptr;
  QWidget* Panel2 = nullptr;

protected:
  // The dialog named `name`, at the shared size, with an empty button panel.
  TMemoDialogForm(TComponent* owner, QWidget* parent, const char* name);

  // The buttons, right-aligned in the panel below the memo.
  void SetButtons(std::initializer_list<QPushButton*> buttons);

  // The size goes back to the shared pair whenever the dialog closes, confirmed or not.
  void hideEvent(QHideEvent* event) override;
};

}  // namespace qm
