// The character-code choices of the IDE's dialogs as list positions: the five-entry list of the
// run dialogs and the seven-entry list of the open and save dialogs.
#pragma once

#include "foundation/CharCode.h"

namespace qm {

// The run dialogs: none, Shift_JIS, JIS, EUC-JP, UTF-8 without mark. Any other code is "none".
int CharCodeToListIndex(TCharCode code);
TCharCode ListIndexToCharCode(int index);

// The open and save dialogs: Shift_JIS to UTF-8 without mark at 0 to 6. The top bit of the code
// is not part of it; a code outside the list is the first entry.
int CharCodeToIndex(TCharCode code);
TCharCode IndexToCharCode(int index);

}  // namespace qm
