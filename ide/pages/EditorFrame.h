// The page of a file or a new script. Registered under its name, it takes the name as its new
// document's title and places itself into an editor window.
#pragma once

#include <string>

#include "ide/pages/BaseEditorFrame.h"

namespace qm {

class TEditorFrame : public TBaseEditorFrame {
public:
  using TBaseEditorFrame::TBaseEditorFrame;

  // Without a window yet: a new one when each file opens in its own window and no restore
  // chooses one, else the window new pages go to.
  void Attached(const std::string& name) override;
};

}  // namespace qm
