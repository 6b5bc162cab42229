// The notice a key map gives when it lets go of an entry's data, so the owner can free it.
#pragma once

#include <functional>

#include "platform/rtl/Object.h"

namespace qm {

// Called with the map as sender; the maps never own the data themselves.
using THashDeleteEvent = std::function<void(TObject* sender, void* data)>;

}  // namespace qm
