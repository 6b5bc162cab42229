// The byte layouts of the editor's private clipboard formats. Stream text: the UTF-16LE code
// units, no mark, length or terminator. Box text: a 32-bit row count, then per row a 32-bit
// length in code units and that many UTF-16LE units; all integers little-endian.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace qm {

std::string EncodePlaneText(std::u16string_view text);
// An odd last byte, which no code unit can use, is dropped.
std::u16string DecodePlaneText(std::string_view bytes);

std::string EncodeRectText(const std::vector<std::u16string>& rows);
// Box text comes from other programs too: nothing is allocated before the row count and every
// row length are known to fit the bytes, and a layout that does not fit gives nothing.
std::optional<std::vector<std::u16string>> DecodeRectText(std::string_view bytes);

}  // namespace qm
