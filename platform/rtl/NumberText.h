// Numbers, money and dates as text, always written in the C locale. The readers accept the
// C-locale form and the common locale forms (decimal comma, day-first or month-first dates)
// found in files written elsewhere.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "platform/rtl/DateTime.h"

namespace qm {

std::string IntToText(int64_t value);
// Decimal with an optional sign, or hexadecimal after "$" or "0x"; blanks around are allowed.
bool TextToInt32(std::string_view text, int32_t& result);
bool TextToInt64(std::string_view text, int64_t& result);

// The shortest text that reads back to the same double.
std::string FloatToText(double value);
bool TextToFloat(std::string_view text, double& result);

// Up to four decimals, trailing zeros dropped: 12.5, -0.0001, 3.
std::string CurrencyToText(TCurrency value);
bool TextToCurrency(std::string_view text, TCurrency& result);

// "2026/12/12 09:05:00"; the time is left out at midnight, the date for a bare time of day,
// and milliseconds appear only when not zero.
std::string DateTimeToText(TDateTime value);
bool TextToDateTime(std::string_view text, TDateTime& result);

}  // namespace qm
