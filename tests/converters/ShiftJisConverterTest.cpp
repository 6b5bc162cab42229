// zebsjis: Shift_JIS as CP932 has it, without the user-defined area.
#include <gtest/gtest.h>

#include "tests/converters/ConverterCase.h"

namespace qm::test {
namespace {

constexpr TConverterCode kShiftJis = TConverterCode::ShiftJis;

// The table pins a many-to-one mapping: ED 40 and FA 5C both decode to U+7E8A, so decoding and
// encoding again need not give back the same bytes. 0x5C is a backslash on its own but a second
// byte after 0xFA. The NUL row gives its length because a plain literal would end at the NUL.
TEST(ShiftJisConverter, DecodesSinglesPairsAndTheIbmExtensions) {
  ExpectDecodes(kShiftJis, {
      {"hiragana", "\x82\xA0", u"\u3042"},
      {"half-width katakana", "\xB1", u"\uFF71"},
      {"NEC-selected IBM extension", "\xED\x40", u"\u7E8A"},
      {"NEC row 13", "\x87\x40", u"\u2460"},
      {"IBM extension, small Roman numeral", "\xFA\x40", u"\u2170"},
      {"IBM extension whose second byte is a backslash", "\xFA\x5C", u"\u7E8A"},
      {"last IBM extension", "\xFC\x4B", u"\u9ED1"},
      {"backslash of JIS X 0208 as CP932 maps it", "\x81\x5F", u"\uFF3C"},
      {"wave dash as CP932 maps it", "\x81\x60", u"\uFF5E"},
      {"ASCII backslash and tilde", "\x5C\x7E", u"\\~"},
      {"NUL", std::string("\0", 1), std::u16string(1, u'\0')},
      {"DEL stays DEL", "\x7F", u"\u007F"},
  });
}

// A bad lead costs one unit and one byte, and decoding starts again at the byte after it. For 85
// 82 A0, 0x85 gives U+FFFD, then 82 A0 is read as a fresh pair and gives U+3042.
TEST(ShiftJisConverter, MalformedBytesBecomeTheSubstitutionUnitAndLoseNothingAfterThem) {
  ExpectDecodes(kShiftJis, {
      {"user-defined area, then the second byte again", "\xF0\x40", u"\uFFFD@"},
      {"pair with no character", "\x85\x41", u"\uFFFDA"},
      {"lead before a line end", "\x82\n", u"\uFFFD\n"},
      {"byte without meaning before a letter", "\x80\x41", u"\uFFFDA"},
      {"two leads in a row", "\x85\x82\xA0", u"\uFFFD\u3042"},
      {"lead cut off by the end of the text", "AB\x82", u"AB\uFFFD"},
      {"byte without meaning at the end", "\xA0", u"\uFFFD"},
  });
}

// With a cut after 0x85, the decoder must carry that byte over until 0x41 shows that the pair has
// no character, then give U+FFFD and A.
TEST(ShiftJisConverter, ALeadByteAtTheEndOfACallJoinsTheNextCall) {
  ExpectDecodesCutAnywhere(kShiftJis, {
      {"kanji", "\x8A\xBF\x8E\x9A", u"\u6F22\u5B57"},
      {"pair with no character", "\x85\x41\x82\xA0", u"\uFFFDA\u3042"},
  });
}

// Several units share one code: U+301C and U+FF5E both become 81 60, which decodes only to U+FF5E.
// A unit without a code becomes a single "#".
TEST(ShiftJisConverter, EncodesWithTheCodeCp932Chooses) {
  ExpectEncodes(kShiftJis, {
      {"hiragana", u"\u3042", "\x82\xA0"},
      {"half-width katakana", u"\uFF71", "\xB1"},
      {"yen sign", u"\u00A5", "\x5C"},
      {"overline", u"\u203E", "\x7E"},
      {"wave dash", u"\u301C", "\x81\x60"},
      {"full-width tilde", u"\uFF5E", "\x81\x60"},
      {"not sign, both forms", u"\u00AC\uFFE2", "\x81\xCA\x81\xCA"},
      {"approximately equal: JIS row, not NEC row 13", u"\u2252", "\x81\xE0"},
      {"circled one: NEC row 13", u"\u2460", "\x87\x40"},
      {"small Roman numeral: IBM code, not NEC-selected", u"\u2170", "\xFA\x40"},
      {"IBM kanji: IBM code", u"\u7E8A", "\xFA\x5C"},
      {"NUL and DEL", std::u16string(u"\0\u007F", 2), std::string("\0\x7F", 2)},
      {"JIS X 0212 only", u"\u4E02", "#"},
      {"user-defined area", u"\uE000", "#"},
      {"lone surrogate", u"\xD800", "#"},
  });
}

}  // namespace
}  // namespace qm::test
