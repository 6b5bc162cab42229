// How a line perl printed shows: perl writes bytes, UTF-8 for a script written here and the
// script's own code (Shift_JIS for one written on Windows) for what the script says.
#pragma once

#include <string_view>

#include <QString>

#include "foundation/CharCode.h"

namespace qm {

// The line as UTF-8 when it is valid UTF-8, else in code when that is JIS or EUC-JP, else as
// Shift_JIS. A JIS line with an escape sequence is read as JIS.
QString MessageLineText(std::string_view bytes, TCharCode code = TCharCode::ccSJIS);

}  // namespace qm
