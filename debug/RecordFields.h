// Reading the comma-separated fields of a record from the debugger module. A string_view holds
// the unread part of the payload: its start is the position, its size what remains.
#pragma once

#include <cstdint>
#include <string_view>

namespace qm {

// An optional "-" and decimal digits up to a comma (consumed) or the end; no digits read as 0.
// Any other character, or a number beyond 32 bits, fails: rest then moves past the next comma
// (or to the end) and value is left as it was.
bool ParseIntField(std::string_view& rest, int32_t& value);

// Moves rest past the next comma (or to the end) and returns the field without the comma.
std::string_view SkipField(std::string_view& rest);

// Byte-wise and case-sensitive.
bool SameField(std::string_view field, std::string_view word);

// The name the interpreter gives code compiled by an eval: "(eval", optional blanks, digits,
// ")", then at least "[]" with the place of the eval in between. Gives the number and the text
// between the brackets; false for any other name.
bool ParseEvalName(std::string_view name, int32_t& number, std::string_view& inner);

}  // namespace qm
