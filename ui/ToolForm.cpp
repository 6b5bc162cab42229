#include "ui/ToolForm.h"

#include <QMdiSubWindow>

#include "ui/StationForm.h"

namespace qm {

namespace {

// A floating tool form belongs to the station's window, which keeps it above and transient.
QWidget* FloatingParent(QWidget* parent) { return parent ? parent : GetStationHandle(); }

Qt::WindowFlags FloatingFlags(QWidget* parent) { return parent ? Qt::WindowFlags() : Qt::WindowFlags(Qt::Tool); }

}  // namespace

TToolForm::TToolForm(TComponent* owner, QWidget* parent)
    : TForm(owner, FloatingParent(parent), FloatingFlags(parent)) {}

TToolForm::~TToolForm() { UnregisterToolForm(this); }

bool TToolForm::Floating() const { return isWindow() && !qobject_cast<QMdiSubWindow*>(parentWidget()); }

void TToolForm::DoCreate() {
  RegisterToolForm(this);
  TForm::DoCreate();
}

}  // namespace qm
