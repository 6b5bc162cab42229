// The text a menu shows beside a caption for a shortcut word.
#pragma once

#include <QString>

#include "platform/gui/KeyCodes.h"

namespace qm {

// In the desktop's own form ("Ctrl+Shift+S"), for the present keyboard layout; empty for 0 and
// for a key Qt has no name for.
QString ShortCutDisplayText(TShortCut shortCut);

}  // namespace qm
