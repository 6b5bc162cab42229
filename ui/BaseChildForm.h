// The base of the IDE's modal dialogs: a dialog window of the station form. A press on it while
// another modal window blocks it brings that window forward (the station form watches presses).
#pragma once

#include "platform/gui/Form.h"

namespace qm {

class TBaseChildForm : public TForm {
public:
  // Without a parent, a dialog of the station form (when there is one).
  explicit TBaseChildForm(TComponent* owner = nullptr, QWidget* parent = nullptr);
};

}  // namespace qm
