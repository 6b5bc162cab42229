// Text for the debugged script and its module in the script's character codes: a watch
// expression or a breakpoint condition is encoded with the write conversion of its code, a
// result decoded with the read conversion of the chosen or the detected code.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "foundation/CharCode.h"

namespace qm {

// The code an expression or result is actually converted in. Perl code cannot be UTF-16 and a
// byte-order mark would end up inside the expression, so both UTF-16 codes and UTF-8 with mark
// become UTF-8 without mark; an unknown code is UTF-8 without mark (the system's code on Linux).
TCharCode WatchTextCode(TCharCode code);

// text's bytes in exactly code, without a byte-order mark: Shift_JIS, JIS, EUC-JP, UTF-16LE or
// UTF-16BE, and UTF-8 for every other value. A character the code lacks becomes "?" and is
// counted into lost. Raises ETextCoverterError when the converter library cannot be loaded.
std::string EncodeText(std::u16string_view text, TCharCode code, int64_t& lost);

// The expression's bytes in WatchTextCode(code). A character the code lacks becomes "?". When
// the converter library of the code cannot be loaded the bytes are UTF-8.
std::string EncodeWatchText(std::u16string_view text, TCharCode code);

// The text of bytes in code; ccUnknown detects the code first. Falls back to UTF-8 when the
// converter library of the code cannot be loaded.
std::u16string DecodeWatchText(std::string_view bytes, TCharCode code);

// The code of bytes among Shift_JIS, JIS, EUC-JP and UTF-8; UTF-8 without mark when nothing fits
// better (plain ASCII included).
TCharCode DetectWatchTextCode(std::string_view bytes);

}  // namespace qm
