// A tool form: a window that can float beside the station form. Floating, it is a tool window
// transient for the station, so it stays above it and has no taskbar entry of its own.
#pragma once

#include "platform/gui/Form.h"

namespace qm {

class TToolForm : public TForm {
public:
  // Without a parent, a tool window of the station form (when there is one).
  explicit TToolForm(TComponent* owner = nullptr, QWidget* parent = nullptr);
  // Leaves the station's list.
  ~TToolForm() override;

  // A window of its own, not docked and not an MDI child.
  bool Floating() const;

protected:
  // Joins the station form's list, when there is a station form.
  void DoCreate() override;
};

}  // namespace qm
