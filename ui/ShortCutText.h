// The text of a shortcut as the shortcut settings show it, "Ctrl + Shift + S", and the names of
// the virtual keys it is made of. Every place that shows a shortcut to the user uses these.
#pragma once

#include <string>

#include "platform/gui/KeyCodes.h"

namespace qm {

// "Ctrl", "Shift" and "Alt" for the modifiers held, in this order, then the key's name when the
// word has a key; the parts joined by " + ". 0 gives "".
std::string ShortCutToText(TShortCut shortCut);

// The name of a virtual key; a key without a name of its own is the character it types on the
// current keyboard layout, else "0x" and two hexadecimal digits of its low byte.
std::string KeyToName(TVirtualKey key);

}  // namespace qm
