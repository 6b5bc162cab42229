// A modal dialog that shows one long text in a memo the user cannot change. It shares its
// size with the editable memo dialog.
#pragma once

#include <string>

#include "ui/ModalChildForm.h"

class QHideEvent;
class QPlainTextEdit;
class QPushButton;
class QWidget;

namespace qm {

class TReadonlyMemoDialog : public TModalChildForm {
public:
  explicit TReadonlyMemoDialog(TComponent* owner = nullptr, QWidget* parent = nullptr);

  std::string Text() const;
  void SetText(const std::string& text);

  QWidget* Panel1 = nullptr;
  QPlainTextEdit* Memo1 = nullptr;
  QWidget* Panel2 = nullptr;
  QPushButton* Button1 = nullptr;  // OK
  QPushButton* Button2 = nullptr;  // help

protected:
  void hideEvent(QHideEvent* event) override;
};

}  // namespace qm
