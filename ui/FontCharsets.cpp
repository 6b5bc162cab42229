// The table of character sets and writing systems.
#include "ui/FontCharsets.h"

#include <array>

namespace qm {

namespace {

// The order of the rows is the order in which a face's character sets are gathered. The empty
// language of the symbol row keeps it out of the language test.
constexpr std::array<TFontCharsetInfo, 12> kTable = {{
    {ANSI_CHARSET, "en", "欧文"},
    {SHIFTJIS_CHARSET, "ja", "日本語"},
    {HANGEUL_CHARSET, "ko", "ハングル"},
    {GB2312_CHARSET, "zh-cn", "簡体中国語"},
    {CHINESEBIG5_CHARSET, "zh-tw", "繁体中国語"},
    {GREEK_CHARSET, "el", "ギリシャ語"},
    {VIETNAMESE_CHARSET, "vi", "ベトナム語"},
    {HEBREW_CHARSET, "he", "ヘブライ語"},
    {ARABIC_CHARSET, "ar", "アラビア語"},
    {RUSSIAN_CHARSET, "ru", "キリル"},
    {THAI_CHARSET, "th", "タイ語"},
    {SYMBOL_CHARSET, "", "シンボル"},
}};

}  // namespace

std::span<const TFontCharsetInfo> FontCharsetTable() { return kTable; }

const char* ScriptOfCharset(uint8_t charset) {
  // DEFAULT_CHARSET has no row and so ends in the empty string. The result is never null.
  for (const TFontCharsetInfo& info : kTable)
    if (info.Charset == charset) return info.Script;
  return "";
}

}  // namespace qm
