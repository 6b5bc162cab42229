// The text and picture of a debugger value in each display format.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ide/windows/WatchValueText.h"
#include "platform/rtl/Utf.h"

namespace qm {
namespace {

using S = TWatchResultState;

// One call of FormatWatchValue: the five arguments, then the picture and text it must return.
struct TFormatRow {
  const char* name;
  S kind;
  // Raw bytes of the value. The number and byte dump formats read these and not wideText: the row
  // "hex highest 32-bit" leaves wideText empty and still expects 0xFFFFFFFF.
  std::string text;
  std::u16string wideText;
  // In these rows 1 asks for a hexadecimal number and 5 for a byte dump. Both turn an array or
  // hash into an error, while 0 and 7 list the items.
  int32_t format;
  // Elements of an array, or keys and values of a hash in turn. An odd count for a hash is an
  // error for the whole value: {k, v, lost} shows no pair at all.
  std::vector<std::u16string> items;
  int32_t imageIndex;
  std::u16string display;
};

// The hexadecimal rows sit on both sides of each limit. Values from -2147483648 to 4294967295 take
// eight digits, others up to 64 bits take sixteen, so 4294967296 gives 0x0000000100000000.
// Negative numbers appear in two's complement: -2147483649 no longer fits 32 bits and gives
// 0xFFFFFFFF7FFFFFFF. One step beyond either 64-bit limit is an error, not a wrapped number.
TEST(FormatWatchValue, ShowsEachKindInEachFormat) {
  const std::u16string error = u"(エラー)";
  const TFormatRow rows[] = {
      {"nothing", S::None, "x", u"x", 0, {}, -1, u""},
      {"undefined", S::Undefined, "", u"", 1, {}, 10, u"(未定義)"},
      {"scalar shows its decoded text", S::Scalar, "\x93\xfa", u"日", 0, {}, 0, u"日"},
      {"array", S::Array, "", u"", 0, {u"a", u"b"}, 1, u"('a', 'b')"},
      {"empty array", S::Array, "", u"", 0, {}, 1, u"()"},
      {"hash", S::Hash, "", u"", 0, {u"k", u"v"}, 2, u"('k' => 'v')"},
      {"hash of two pairs", S::Hash, "", u"", 7, {u"k", u"v", u"日", u""}, 2, u"('k' => 'v', '日' => '')"},
      {"hash with a key but no value", S::Hash, "", u"", 0, {u"k", u"v", u"lost"}, 10, error},
      {"hash of one lone key", S::Hash, "", u"", 0, {u"k"}, 10, error},
      {"reference shows its raw text", S::HashReference, "HASH(0x1f)", u"", 0, {}, -1, u"HASH(0x1f)"},
      {"not available shows perl's reason", S::NotAvailable, "syntax error, at EOF", u"syntax error, at EOF", 0, {},
       10, u"syntax error, at EOF"},
      {"not available in any format", S::NotAvailable, "boom", u"boom", 1, {}, 10, u"boom"},
      {"not available without a reason", S::NotAvailable, "", u"", 0, {}, 10, u"(評価できません)"},
      {"hex 255", S::Scalar, "255", u"255", 1, {}, 0, u"0x000000FF"},
      {"hex 0", S::Scalar, "0", u"0", 1, {}, 0, u"0x00000000"},
      {"hex -1 in 32 bits", S::Scalar, "-1", u"-1", 1, {}, 0, u"0xFFFFFFFF"},
      {"hex lowest 32-bit", S::Scalar, "-2147483648", u"", 1, {}, 0, u"0x80000000"},
      {"hex highest 32-bit", S::Scalar, "4294967295", u"", 1, {}, 0, u"0xFFFFFFFF"},
      {"hex first 64-bit", S::Scalar, "4294967296", u"", 1, {}, 0, u"0x0000000100000000"},
      {"hex negative 64-bit", S::Scalar, "-2147483649", u"", 1, {}, 0, u"0xFFFFFFFF7FFFFFFF"},
      {"hex lowest 64-bit", S::Scalar, "-9223372036854775808", u"", 1, {}, 0, u"0x8000000000000000"},
      {"hex highest 64-bit", S::Scalar, "18446744073709551615", u"", 1, {}, 0, u"0xFFFFFFFFFFFFFFFF"},
      {"hex beyond 64 bits", S::Scalar, "18446744073709551616", u"", 1, {}, 10, error},
      {"hex below 64 bits", S::Scalar, "-9223372036854775809", u"", 1, {}, 10, error},
      {"hex of letters", S::Scalar, "abc", u"abc", 1, {}, 10, error},
      {"hex of a fraction", S::Scalar, "1.5", u"1.5", 1, {}, 10, error},
      {"hex of a sign alone", S::Scalar, "-", u"-", 1, {}, 10, error},
      {"hex of nothing", S::Scalar, "", u"", 1, {}, 10, error},
      {"hex of an array", S::Array, "", u"", 1, {u"1"}, 10, error},
      {"byte dump", S::Scalar, std::string("\x00\x7f\xff", 3), u"", 5, {}, 0, u"00 7F FF"},
      {"byte dump of nothing", S::Scalar, "", u"", 5, {}, 0, u""},
      {"byte dump of a hash", S::Hash, "", u"", 5, {u"k", u"v"}, 10, error},
  };
  for (const TFormatRow& row : rows) {
    SCOPED_TRACE(row.name);
    const TWatchValueText shown = FormatWatchValue(row.kind, row.text, row.wideText, row.format, row.items);
    EXPECT_EQ(shown.ImageIndex, row.imageIndex);
    // Both sides pass through the same conversion, so a mismatch is reported as narrow UTF-8
    // strings.
    EXPECT_EQ(Utf16ToUtf8(shown.Display), Utf16ToUtf8(row.display));
  }
}

// Blanks stand only between bytes, so n bytes give 3n - 1 characters: three bytes give 8. Empty
// input gives empty text.
TEST(HexDumpText, WritesTwoUpperCaseDigitsPerByteWithOneBlankBetween) {
  EXPECT_EQ(HexDumpText(""), "");
  EXPECT_EQ(HexDumpText("\x0a"), "0A");
  EXPECT_EQ(HexDumpText("abc"), "61 62 63");
  EXPECT_EQ(HexDumpText("abc").size(), 8u);
  // The explicit length keeps the zero byte; built from the literal alone, the string would end
  // after AD.
  EXPECT_EQ(HexDumpText(std::string("\xde\xad\x00", 3)), "DE AD 00");
}

}  // namespace
}  // namespace qm
