#include "ide/mainform/MainForm.h"

#include <QEvent>

namespace qm {

void TMainForm::WndProc(TMessage& message) { TStationForm::WndProc(message); }

bool TMainForm::event(QEvent* event) {
  const bool result = TStationForm::event(event);
  if (event->type() == QEvent::Show && !firstShown_ && isVisible()) MainFormFirstShow();
  return result;
}

void TMainForm::changeEvent(QEvent* event) { TStationForm::changeEvent(event); }

void TMainForm::ReceiveOpenRequest(TObject* /*sender*/, const std::string& /*fileName*/, bool& accepted) {
  accepted = false;
}

void TMainForm::WindowCreated(QWidget* /*window*/) {}
void TMainForm::WindowDestroyed(QWidget* /*window*/) {}
void TMainForm::WindowChanged(QWidget* /*window*/) {}
void TMainForm::ApplicationActivated() {}
void TMainForm::WindowActivated() {}
void TMainForm::CheckOutsideChanges() {}
void TMainForm::CloseAfterDebugger() {}
void TMainForm::OpenHandedOver() {}
bool TMainForm::IsMDIChild(const QWidget* /*window*/) const { return false; }

}  // namespace qm
