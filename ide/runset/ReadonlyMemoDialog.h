// A modal dialog that shows one long text in a memo the user cannot change. It shares its
// size with the editable memo dialog.
#pragma once

#include "ide/runset/MemoDialogForm.h"

namespace qm {

class TReadonlyMemoDialog : public TMemoDialogForm {
public:
  explicit TReadonlyMemoDialog(TComponent* owner = nullptr, QWidget* parent = nullptr);

  QPushButton* Button1 = nullptr;  // OK
  QPushButton* Button2 = nullptr;  // help
};

}  // namespace qm
