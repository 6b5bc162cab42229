#include "ide/mainform/MainForm.h"

namespace qm {

void TMainForm::ApplyShortCuts() {}
void TMainForm::ApplyKeyMapToEditors() {}

}  // namespace qm
