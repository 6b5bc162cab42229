// Every unit that a library writes comes back from that library's decoder: as itself, or, for
// the few units that CP932 writes one way only (U+00A5 as 0x5C, U+301C as the code of U+FF5E and
// the like), as CP932 reads that code. A unit becomes the substitution byte exactly when no code
// of the library decodes to it and it is not one of those. (ESC in JIS text is the one exception:
// it is written as it is and read as the start of an escape sequence.)
#include <gtest/gtest.h>

#include <map>
#include <set>

#include "tests/converters/ConverterCase.h"
#include "tests/converters/IconvOracles.h"

namespace qm::test {
namespace {

// The units that some code of the library decodes to.
std::set<char16_t> DecodableUnits(TConverterCode code) {
  const tools::TJapaneseCodeTables& tables = GeneratorTables();
  std::set<char16_t> units;
  for (char16_t unit : tables.cp932SingleBytes) units.insert(unit);
  units.insert(0);
  if (code == TConverterCode::ShiftJis) {
    for (const auto& [pair, unit] : tables.cp932Pairs) units.insert(unit);
    return units;
  }
  const auto& x0212 = code == TConverterCode::EucJp ? tables.jisX0212WithRow84 : tables.jisX0212;
  for (const auto* grid : {&tables.jisX0208, &x0212}) {
    for (const auto& row : *grid) units.insert(row.begin(), row.end());
  }
  // ESC is written as itself, but JIS reads it as the start of an escape sequence.
  if (code == TConverterCode::Jis) units.erase(0x1B);
  return units;
}

// The units that CP932 writes with a code that reads back as another unit, with that reading.
std::map<char16_t, char16_t> OneWayUnits() {
  std::map<char16_t, char16_t> readings;
  for (int unit = 0x80; unit < 0x10000; ++unit) {
    const auto bytes = Cp932Oracle().Encode(static_cast<char16_t>(unit));
    if (!bytes) continue;
    const auto back = Cp932Oracle().Decode(*bytes);
    if (back && back->size() == 1 && (*back)[0] != unit) readings[static_cast<char16_t>(unit)] = (*back)[0];
  }
  return readings;
}

class EncodeDecodeRoundTrip : public ::testing::TestWithParam<TConverterCode> {};

TEST_P(EncodeDecodeRoundTrip, EveryWrittenUnitReadsBack) {
  const TConverterLibrary& library = ConverterLibrary(GetParam());
  const TSubstitutionScope substitution(library, kTestSubstitutionByte, kTestSubstitutionUnit);
  const std::string substitute(1, static_cast<char>(kTestSubstitutionByte));
  const std::set<char16_t> decodable = DecodableUnits(GetParam());
  static const std::map<char16_t, char16_t> oneWay = OneWayUnits();
  ASSERT_EQ(oneWay.size(), 9u);
  int mismatches = 0;
  for (int code = 0; code < 0x10000 && mismatches < 20; ++code) {
    const char16_t unit = static_cast<char16_t>(code);
    if (unit == kTestSubstitutionByte || (GetParam() == TConverterCode::Jis && unit == 0x1B)) continue;
    const std::string bytes = Encode(library, std::u16string(1, unit));
    const auto reading = oneWay.find(unit);
    const bool expectWritten = decodable.count(unit) != 0 || reading != oneWay.end();
    if (bytes == substitute) {
      mismatches += expectWritten;
      EXPECT_FALSE(expectWritten) << library.name << " cannot write U+" << std::hex << code;
      continue;
    }
    EXPECT_TRUE(expectWritten) << library.name << " writes U+" << std::hex << code << " as " << DescribeBytes(bytes);
    const std::u16string back = Decode(library, bytes);
    const std::u16string expected(1, reading != oneWay.end() ? reading->second : unit);
    mismatches += back != expected;
    EXPECT_EQ(DescribeUnits(back), DescribeUnits(expected)) << library.name << " wrote " << DescribeBytes(bytes);
  }
}

INSTANTIATE_TEST_SUITE_P(AllLibraries, EncodeDecodeRoundTrip, ::testing::ValuesIn(AllConverterCodes()),
                         [](const auto& info) { return ConverterName(info.param); });

}  // namespace
}  // namespace qm::test
