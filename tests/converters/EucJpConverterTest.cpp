// zebeuc: EUC-JP with JIS X 0208 as CP932 maps it, JIS X 0212 and the row-84 ideographs.
#include <gtest/gtest.h>

#include "tests/converters/ConverterCase.h"

namespace qm::test {
namespace {

// Checks EUC-JP byte strings against UTF-16 text in both directions through the shared case
// helpers. In the expected values, U+FFFD and # mark what could not be converted.
constexpr TConverterCode kEucJp = TConverterCode::EucJp;

TEST(EucJpConverter, DecodesEachSet) {
  // In a plain pair each byte is 0xA0 plus the row or cell, so AD A1 is row 13, cell 1, and F9 A1
  // is row 89.
  ExpectDecodes(kEucJp, {
      {"JIS X 0208", "\xA4\xA2", u"\u3042"},
      {"katakana after 0x8E", "\x8E\xB1", u"\uFF71"},
      {"JIS X 0212 after 0x8F", "\x8F\xB0\xA1", u"\u4E02"},
      {"wave dash as CP932 maps it", "\xA1\xC1", u"\uFF5E"},
      {"NEC row 13", "\xAD\xA1", u"\u2460"},
      {"IBM row 89", "\xF9\xA1", u"\u7E8A"},
      {"row-84 ideograph", "\x8F\xF4\xAE", u"\u70BB"},
      {"DEL stays DEL", "\x7F", u"\u007F"},
  });
}

TEST(EucJpConverter, MalformedBytesBecomeTheSubstitutionUnitAndLoseNothingAfterThem) {
  // A byte that cannot continue a character ends it as one substitution unit and is then read
  // afresh. In 8E E0 41, E0 breaks off 8E and starts a pair that 41 breaks off in turn, giving two
  // units and A. The letter is written \x41 because a hex escape would swallow a literal A.
  ExpectDecodes(kEucJp, {
      {"empty cell", "\xA9\xA1", u"\uFFFD"},
      {"row-84 cell that JIS X 0208 already holds", "\x8F\xF4\xA1", u"\uFFFD"},
      {"lead before a line end", "\xA4\n", u"\uFFFD\n"},
      {"lead before a letter", "\xA4\x41", u"\uFFFDA"},
      {"0x8E before a letter", "\x8E\x41", u"\uFFFDA"},
      {"0x8E before a byte that is no katakana", "\x8E\xE0\x41", u"\uFFFD\uFFFDA"},
      {"0x8F and a lead before a letter", "\x8F\xB0\x41", u"\uFFFDA"},
      {"byte that starts nothing", "\x80\x41\xFF", u"\uFFFDA\uFFFD"},
      {"lead cut off by the end of the text", "A\xA4", u"A\uFFFD"},
      {"three-byte character cut off", "\x8F\xB0", u"\uFFFD"},
  });
}

TEST(EucJpConverter, CharactersSplitOverTwoCallsDecodeAsWholeOnes) {
  // Cut after four bytes, the malformed row leaves 8F B0 pending until the second call brings 0A.
  ExpectDecodesCutAnywhere(kEucJp, {
      {"mixed", "a\xA4\xA2\x8E\xB1\x8F\xB0\xA1z", u"a\u3042\uFF71\u4E02z"},
      {"malformed", "\xA4\x41\x8F\xB0\x0A", u"\uFFFDA\uFFFD\n"},
  });
}

TEST(EucJpConverter, EncodesStandardCodesBeforeNecAndIbmRows) {
  // Rows with several possible codes fix which one wins: U+7E8A also decodes from F9 A1 but is
  // written in JIS X 0212.
  ExpectEncodes(kEucJp, {
      {"hiragana", u"\u3042", "\xA4\xA2"},
      {"half-width katakana", u"\uFF71", "\x8E\xB1"},
      {"JIS X 0212", u"\u4E02", "\x8F\xB0\xA1"},
      {"yen sign and overline", u"\u00A5\u203E", "\x5C\x7E"},
      {"wave dash, both forms", u"\u301C\uFF5E", "\xA1\xC1\xA1\xC1"},
      {"approximately equal: JIS row", u"\u2252", "\xA2\xE2"},
      {"numero: NEC row 13 before JIS X 0212", u"\u2116", "\xAD\xE2"},
      {"IBM kanji in JIS X 0212", u"\u7E8A", "\x8F\xD4\xE3"},
      {"IBM kanji of row 84", u"\u70BB", "\x8F\xF4\xAE"},
      {"small Roman numeral: IBM row 92", u"\u2170", "\xFC\xF1"},
      {"C1 control", u"\u0085", "#"},
      {"user-defined area", u"\uE000", "#"},
  });
}

}  // namespace
}  // namespace qm::test
