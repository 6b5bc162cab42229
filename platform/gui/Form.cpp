#include "platform/gui/Form.h"

#include <QCloseEvent>

#include "platform/gui/Application.h"

namespace qm {

TForm::TForm(TComponent* owner, QWidget* parent, Qt::WindowFlags flags) : QWidget(parent, flags), TComponent(owner) {}

TForm::~TForm() {
  if (OnDestroy) OnDestroy(this);
}

void TForm::AfterConstruction() {
  if (created_) return;
  created_ = true;
  DoCreate();
}

void TForm::DoCreate() {
  if (OnCreate) OnCreate(this);
}

bool TForm::CloseQuery() {
  bool canClose = true;
  if (OnCloseQuery) OnCloseQuery(this, canClose);
  return canClose;
}

void TForm::DoClose(TCloseAction& action) {
  if (OnClose) OnClose(this, action);
}

void TForm::WndProc(TMessage& /*message*/) {}

bool TForm::event(QEvent* event) {
  TMessage* message = MessageOf(event);
  if (!message) return QWidget::event(event);
  // An event handler is a boundary: nothing may leave it.
  try {
    WndProc(*message);
  } catch (...) {
    Application().HandleException();
  }
  return true;
}

void TForm::closeEvent(QCloseEvent* event) {
  // Qt hides an accepted window itself; everything but hiding is ours, so the event is refused.
  event->ignore();
  try {
    if (!CloseQuery()) return;
    TCloseAction action = TCloseAction::Hide;
    DoClose(action);
    switch (action) {
      case TCloseAction::None:
        return;
      case TCloseAction::Hide:
        event->accept();
        return;
      case TCloseAction::Minimize:
        showMinimized();
        return;
      case TCloseAction::Free:
        // The form is inside its own event handler: it goes once the handler has returned.
        event->accept();
        deleteLater();
        return;
    }
  } catch (...) {
    Application().HandleException();
  }
}

}  // namespace qm
