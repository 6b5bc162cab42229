// Shift_JIS and EUC-JP write no state between units, so a text encoded whole gives the bytes of
// its units encoded one by one. Random texts mix the kinds that the encoders take in different
// ways and places: ASCII runs short and long (past 32 units), NUL, kanji, half-width katakana,
// JIS X 0212 characters and units without a code, at every place within a block and a group.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <random>
#include <string>

#include "tests/converters/ConverterCase.h"

namespace qm::test {
namespace {

class MixedTextEncoding : public ::testing::TestWithParam<TConverterCode> {};

std::u16string RandomMixedText(std::mt19937& random) {
  auto pick = [&random](int first, int last) { return std::uniform_int_distribution<int>(first, last)(random); };
  static const char16_t kRare[] = {
      0x0000,  // NUL, which has the code 0 as a unit without one has
      0xFF71,  // half-width katakana: one byte in Shift_JIS, two in EUC-JP
      0x4E02,  // JIS X 0212: three bytes in EUC-JP, none in Shift_JIS
      0x00A6,  // JIS X 0212 in EUC-JP, none in Shift_JIS
      0x0E01,  // in neither code
      0xD800,  // a lone surrogate
  };
  std::u16string text;
  const int runs = pick(1, 12);
  for (int run = 0; run < runs; ++run) {
    const int length = pick(0, 3) == 0 ? pick(20, 90) : pick(1, 12);
    for (int n = 0; n < length; ++n) {
      switch (run % 2 == 0 ? 0 : pick(1, 40)) {
        case 0: text += static_cast<char16_t>(pick(0x01, 0x7F)); break;
        case 1: text += kRare[pick(0, 5)]; break;
        case 2: text += static_cast<char16_t>(pick(0x20, 0x7F)); break;
        default: text += static_cast<char16_t>(pick(0, 1) == 0 ? pick(0x3041, 0x3093) : pick(0x4E00, 0x4E90));
      }
    }
  }
  return text;
}

TEST_P(MixedTextEncoding, AWholeTextIsItsUnitsEncodedOneByOne) {
  const TConverterLibrary& library = ConverterLibrary(GetParam());
  const TSubstitutionScope substitution(library, kTestSubstitutionByte, kTestSubstitutionUnit);
  std::mt19937 random(GetParam() == TConverterCode::ShiftJis ? 45100 : 45101);
  std::map<char16_t, std::string> unitBytes;
  for (int round = 0; round < 400; ++round) {
    std::u16string text;
    // Texts longer than a block now and then, so that groups meet a block's end.
    while (text.size() < (round % 8 == 0 ? 3000u : 40u)) text += RandomMixedText(random);
    std::string expected;
    for (const char16_t unit : text) {
      auto known = unitBytes.find(unit);
      if (known == unitBytes.end()) known = unitBytes.emplace(unit, Encode(library, std::u16string(1, unit))).first;
      expected += known->second;
    }
    const std::string actual = Encode(library, text);
    if (actual != expected) {
      const size_t at = static_cast<size_t>(std::mismatch(actual.begin(), actual.end(), expected.begin()).first -
                                            actual.begin());
      ADD_FAILURE() << library.name << ", round " << round << ": " << text.size() << " units, first difference at byte "
                    << at << ": " << DescribeBytes(actual.substr(at, 8)) << " for "
                    << DescribeBytes(expected.substr(at, 8));
      return;
    }
  }
}

INSTANTIATE_TEST_SUITE_P(StatelessCodes, MixedTextEncoding,
                         ::testing::Values(TConverterCode::ShiftJis, TConverterCode::EucJp),
                         [](const auto& info) { return ConverterName(info.param); });

}  // namespace
}  // namespace qm::test
