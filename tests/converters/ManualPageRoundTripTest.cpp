// Real Japanese text, the installed Japanese manual pages written by iconv in each code, goes
// through each library's decoder and encoder and comes back byte for byte.
#include <gtest/gtest.h>

#include <algorithm>

#include "tests/converters/ConverterCase.h"
#include "tests/converters/IconvOracles.h"
#include "tests/editor/codes/JapaneseSamples.h"

namespace qm::test {
namespace {

struct TManualPageCase {
  TConverterCode code;
  const char* iconvCode;  // writes the text; the library reads it as iconv does
};

// The text as iconv reads it, with JIS X 0208 read as CP932 reads it.
std::u16string PeerReading(const char* code, std::string_view bytes) {
  std::u16string text = IconvToUtf16(code, bytes);
  for (const auto& [cell, cp932] : Cp932ReadingsOfJisX0208()) {
    const char jis[5] = {'\x1B', '$', 'B', static_cast<char>(cell >> 8), static_cast<char>(cell & 0xFF)};
    const char16_t peer = Iso2022Jp2Oracle().Decode(std::string_view(jis, 5)).value()[0];
    std::replace(text.begin(), text.end(), peer, cp932);
  }
  return text;
}

class ManualPageRoundTrip : public ::testing::TestWithParam<TManualPageCase> {
protected:
  static const std::string& Text() {
    static const std::string text =
        JapaneseManualText("bash") + JapaneseManualText("tcsh") + JapaneseManualText("screen");
    return text;
  }
};

TEST_P(ManualPageRoundTrip, DecodingAndEncodingGiveTheSameBytes) {
  const TConverterLibrary& library = ConverterLibrary(GetParam().code);
  const std::string bytes = ConvertUtf8(Text(), GetParam().iconvCode);
  ASSERT_GT(bytes.size(), 500000u);
  const TSubstitutionScope substitution(library, kTestSubstitutionByte, kTestSubstitutionUnit);
  const std::u16string text = Decode(library, bytes);
  EXPECT_TRUE(text == PeerReading(GetParam().iconvCode, bytes)) << "the library reads the text otherwise than iconv";
  const std::string again = Encode(library, text);
  ASSERT_EQ(again.size(), bytes.size());
  EXPECT_TRUE(again == bytes) << "first difference at byte "
                              << std::mismatch(again.begin(), again.end(), bytes.begin()).first - again.begin();
}

INSTANTIATE_TEST_SUITE_P(InEachCode, ManualPageRoundTrip,
                         ::testing::Values(TManualPageCase{TConverterCode::ShiftJis, "CP932"},
                                           TManualPageCase{TConverterCode::EucJp, "EUC-JP-MS"},
                                           TManualPageCase{TConverterCode::Jis, "ISO-2022-JP"}),
                         [](const auto& info) { return ConverterName(info.param.code); });

}  // namespace
}  // namespace qm::test
