// The character sets the font page names, each with the writing system that stands for it here
// and the script name shown to the user.
#pragma once

#include <cstdint>
#include <span>

#include "platform/gui/LogFont.h"

namespace qm {

// ANSI_CHARSET, DEFAULT_CHARSET and SHIFTJIS_CHARSET come with the logical font.
inline constexpr uint8_t SYMBOL_CHARSET = 2;
inline constexpr uint8_t HANGEUL_CHARSET = 129;
inline constexpr uint8_t GB2312_CHARSET = 134;
inline constexpr uint8_t CHINESEBIG5_CHARSET = 136;
inline constexpr uint8_t GREEK_CHARSET = 161;
inline constexpr uint8_t VIETNAMESE_CHARSET = 163;
inline constexpr uint8_t HEBREW_CHARSET = 177;
inline constexpr uint8_t ARABIC_CHARSET = 178;
inline constexpr uint8_t RUSSIAN_CHARSET = 204;
inline constexpr uint8_t THAI_CHARSET = 222;

struct TFontCharsetInfo {
  uint8_t Charset;
  // The language a font must cover to count for the character set (fontconfig's code);
  // empty for the symbol set, which fonts covering no language stand for.
  const char* Language;
  // UTF-8.
  const char* Script;
};

// In the order a family lists them.
std::span<const TFontCharsetInfo> FontCharsetTable();
// The script name of the character set, or empty when the table does not know it.
const char* ScriptOfCharset(uint8_t charset);

}  // namespace qm
