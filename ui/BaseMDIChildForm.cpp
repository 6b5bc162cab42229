#include "ui/BaseMDIChildForm.h"

#include <QContextMenuEvent>

#include "ui/WindowLifeMessages.h"

namespace qm {

TBaseMDIChildForm::TBaseMDIChildForm(TComponent* owner, QWidget* parent) : TForm(owner, parent) {}

TBaseMDIChildForm::~TBaseMDIChildForm() { TellStation(QM_WINDOW_DESTROYED, this); }

void TBaseMDIChildForm::DoCreate() {
  TForm::DoCreate();
  TellStation(QM_WINDOW_CREATED, this);
}

void TBaseMDIChildForm::changeEvent(QEvent* event) {
  TForm::changeEvent(event);
  if (event->type() == QEvent::WindowTitleChange && Created()) TellStation(QM_WINDOW_CHANGED, this);
}

void TBaseMDIChildForm::contextMenuEvent(QContextMenuEvent* event) {
  // Taken here so that it never climbs to the MDI area and the station form.
  event->accept();
}

}  // namespace qm
