// The IDE's commands as the shortcut catalogue lists them, and the key map that applies while
// the user has stored none.
#pragma once

#include <cstdint>

#include "ui/ShortCutData.h"
#include "ui/ShortCutManager.h"

namespace qm {

// Adds the IDE's 11 categories and 116 commands, in the order every saved map follows. The
// manager must hold none of them yet.
void RegisterShortCutCommands(TShortCutManager& manager);

// data := the 65 default bindings.
void SetDefaultShortCuts(TShortCutData& data);

// The code under which the catalogue, and so every stored map, lists the command whose action
// carries this code. The two differ for the output-file and CGI-parameter commands, whose codes
// the catalogue has the other way round; stored maps keep the catalogue's codes.
int32_t ShortCutCodeOfCommand(int32_t commandCode);

}  // namespace qm
