// The base of the IDE's MDI child windows: it tells the station form when it is created, when its
// caption changes and when it is destroyed, and keeps right clicks inside it from its parent.
#pragma once

#include "platform/gui/Form.h"

class QContextMenuEvent;

namespace qm {

class TBaseMDIChildForm : public TForm {
public:
  explicit TBaseMDIChildForm(TComponent* owner = nullptr, QWidget* parent = nullptr);
  // Tells the station before anything of the window goes.
  ~TBaseMDIChildForm() override;

protected:
  void DoCreate() override;
  void changeEvent(QEvent* event) override;
  void contextMenuEvent(QContextMenuEvent* event) override;
};

}  // namespace qm
