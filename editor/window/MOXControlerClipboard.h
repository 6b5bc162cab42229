// The desktop clipboard as a pane controller sees it: its copies go out as the editor's
// clipboard data object, and a paste takes the first of four formats on offer.
#pragma once

#include <optional>

#include "editor/control/ControlerClipboard.h"

namespace qm {

class TMOXControlerClipboard : public TControlerClipboard {
public:
  bool Put(const TClipboardText& text) override;
  // The data object's text as a drop reads it (see DataObjectText.h).
  std::optional<TClipboardText> Take() override;
};

}  // namespace qm
