#include "ide/mainform/MainWindowCreation.h"

#include "ide/mainform/MainForm.h"

namespace qm {

// A creation that fails (a menu file missing) frees the half-made window and raises on.
std::unique_ptr<QWidget> CreateMainWindow() {
  auto form = std::make_unique<TMainForm>();
  form->AfterConstruction();
  return form;
}

}  // namespace qm
