#include "ide/mainform/MainForm.h"

namespace qm {

void TMainForm::MainFormFirstShow() { firstShown_ = true; }
void TMainForm::ShowToolWindowsAsSaved() {}
void TMainForm::OpenPendingFiles() {}

}  // namespace qm
