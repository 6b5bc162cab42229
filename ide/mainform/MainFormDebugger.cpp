#include "ide/mainform/MainForm.h"

namespace qm {

void TMainForm::DebuggerStart(TObject* /*sender*/) {}
void TMainForm::DebuggerBreak(TObject* /*sender*/) {}
void TMainForm::DebuggerError(TObject* /*sender*/, int32_t /*code*/) {}
void TMainForm::DebuggerTerminate(TObject* /*sender*/) {}
void TMainForm::DebuggerLoadFile(TObject* /*sender*/, const std::string& /*fileName*/) {}
void TMainForm::DebuggerStateChange(TObject* /*sender*/) {}
void TMainForm::DebuggerErrorOutput(const char* /*data*/, int64_t /*count*/) {}
void TMainForm::WatchCharCode(TObject* /*sender*/, TCharCode& /*charCode*/) {}
void TMainForm::CheckerStartFailed(TObject* /*sender*/) {}
void TMainForm::UpdateCaption() { SetCaption(kMainFormCaption); }
void TMainForm::FinishCgiOutput() {}

}  // namespace qm
