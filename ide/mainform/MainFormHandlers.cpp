#include "ide/mainform/MainForm.h"

namespace qm {

void TMainForm::BindFinderEvents() {}
void TMainForm::StatusActionUpdate(TObject* /*sender*/) {}
void TMainForm::ActionList1Update(TBasicAction* /*action*/, bool& /*handled*/) {}
void TMainForm::WindowList1Click(QWidget* /*window*/) {}
QWidget* TMainForm::WindowList1QueryActive() const { return nullptr; }
void TMainForm::ShortCutDialog1LoadFile(TObject* /*sender*/) {}
void TMainForm::ShortCutDialog1SaveFile(TObject* /*sender*/) {}

}  // namespace qm
