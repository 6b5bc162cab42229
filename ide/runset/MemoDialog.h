// A modal dialog that edits one long text in a memo. Every memo dialog of a run opens with the
// size the last one closed with; the window store keeps that size between runs.
#pragma once

#include "ide/runset/MemoDialogForm.h"

namespace qm {

class TMemoDialog : public TMemoDialogForm {
public:
  explicit TMemoDialog(TComponent* owner = nullptr, QWidget* parent = nullptr);

  QPushButton* Button1 = nullptr;  // OK
  QPushButton* Button2 = nullptr;  // cancel
  QPushButton* Button3 = nullptr;  // help
};

}  // namespace qm
