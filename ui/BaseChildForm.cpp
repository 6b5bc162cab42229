/*
 * Gives a dialog without a parent the station form's window instead.
 */
#include "ui/BaseChildForm.h"

#include "ui/StationForm.h"

namespace qm {

TBaseChildForm::TBaseChildForm(TComponent* owner, QWidget* parent)
    : TForm(owner, parent ? parent : GetStationHandle(), Qt::Dialog) {}

}  // namespace qm
