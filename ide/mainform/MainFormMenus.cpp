#include "ide/mainform/MainForm.h"

namespace qm {

void TMainForm::BindHistoryMenus() {}
void TMainForm::UpdateOpenFileMenu(TObject* /*sender*/, TComponent* /*client*/) {}
void TMainForm::UpdateDebugTargetMenu(TObject* /*sender*/, TComponent* /*client*/) {}
void TMainForm::UpdateRunParamMenu(TObject* /*sender*/, TComponent* /*client*/) {}
void TMainForm::UpdateToolBarMenu(TObject* /*sender*/, TComponent* /*client*/) {}
void TMainForm::OpenProjectItemClick(TObject* /*sender*/) {}
void TMainForm::OpenFileItemClick(TObject* /*sender*/) {}
void TMainForm::DebugTargetItemClick(TObject* /*sender*/) {}
void TMainForm::RunParamItemClick(TObject* /*sender*/) {}
void TMainForm::ToolBarItemClick(TObject* /*sender*/) {}
void TMainForm::CustomizeItemClick(TObject* /*sender*/) {}
void TMainForm::CharCodeItemClick(TObject* /*sender*/) {}

}  // namespace qm
