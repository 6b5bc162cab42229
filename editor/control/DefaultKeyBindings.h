// The key bindings that every new editor window starts with.
#pragma once

#include "editor/control/KeyControler.h"

namespace qm {

// Binds the 50 default keys in map; other entries stay.
void StoreDefaultKeyBindings(TKeyControler& map);

}  // namespace qm
