// How a line perl printed shows: perl writes bytes, UTF-8 for a script written here and
// Shift_JIS for one written on Windows.
#pragma once

#include <string_view>

#include <QString>

namespace qm {

// The line as UTF-8 when it is valid UTF-8, else as Shift_JIS.
QString MessageLineText(std::string_view bytes);

}  // namespace qm
