// The desktop clipboard as a pane controller sees it: its copies go out as the editor's
// clipboard data object, and a paste takes the first of four formats on offer.
#pragma once

#include <optional>

#include "editor/control/ControlerClipboard.h"

namespace qm {

class TMOXControlerClipboard : public TControlerClipboard {
public:
  bool Put(const TClipboardText& text) override;
  // Box text, stream text, Unicode text, ANSI text (UTF-8 here), in that order.
  std::optional<TClipboardText> Take() override;
};

}  // namespace qm
