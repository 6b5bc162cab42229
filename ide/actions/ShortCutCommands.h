// The IDE's commands as the shortcut catalogue lists them, and the key map that applies while
// the user has stored none.
#pragma once

#include "ui/ShortCutData.h"
#include "ui/ShortCutManager.h"

namespace qm {

// Adds the IDE's 11 categories and 116 commands, in the order every saved map follows. The
// manager must hold none of them yet.
void RegisterShortCutCommands(TShortCutManager& manager);

// data := the 65 default bindings.
void SetDefaultShortCuts(TShortCutData& data);

}  // namespace qm
