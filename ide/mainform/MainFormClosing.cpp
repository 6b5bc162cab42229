#include "ide/mainform/MainForm.h"

namespace qm {

bool TMainForm::CloseQuery() { return TStationForm::CloseQuery(); }
void TMainForm::SaveFindSettings() {}
void TMainForm::SaveWindowPlacement() {}

}  // namespace qm
