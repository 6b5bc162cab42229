// zebeuc against glibc: decoding against EUC-JP over every one- and two-byte sequence and every
// three-byte sequence after 0x8F; encoding against EUC-JP-MS over every UTF-16 unit.
// The documented differences: JIS X 0208 as CP932 maps it (some cells of rows 1 and 2, NEC row 13,
// the IBM rows 89 to 92), the row-84 ideographs of JIS X 0212, no C1 controls (0x80 to 0x9F) and
// no user-defined area, and malformed input as the substitution unit where iconv reports an error.
#include <gtest/gtest.h>

#include <set>

#include "tests/converters/ConverterCase.h"
#include "tests/converters/IconvOracles.h"
#include "tests/converters/OracleComparison.h"

namespace qm::test {
namespace {

const TConverterLibrary& EucJpLibrary() { return ConverterLibrary(TConverterCode::EucJp); }

bool IsEucJpGraphic(uint8_t byte) { return byte >= 0xA1 && byte <= 0xFE; }

// The substitution unit for a character that iconv rejects; what it gives otherwise.
std::u16string Whole(std::string_view bytes) {
  return EucJpOracle().Decode(bytes).value_or(std::u16string(1, kTestSubstitutionUnit));
}

// Malformed input: a character that a byte cannot continue ends as the substitution unit, and
// the byte starts the next one; a byte that can start nothing is the substitution unit alone.
std::u16string Malformed(std::string_view bytes) {
  std::u16string units;
  size_t i = 0;
  while (i < bytes.size()) {
    const auto first = static_cast<uint8_t>(bytes[i]);
    if (first < 0x80) {
      units += static_cast<char16_t>(first);
      ++i;
      continue;
    }
    const size_t length = first == 0x8F ? 3 : first == 0x8E || IsEucJpGraphic(first) ? 2 : 0;
    if (length == 0) {
      units += kTestSubstitutionUnit;
      ++i;
      continue;
    }
    size_t taken = 1;
    while (taken < length && i + taken < bytes.size()) {
      const auto next = static_cast<uint8_t>(bytes[i + taken]);
      if (!(first == 0x8E && taken == 1 ? next >= 0xA1 && next <= 0xDF : IsEucJpGraphic(next))) break;
      ++taken;
    }
    units += taken == length ? Whole(bytes.substr(i, length)) : std::u16string(1, kTestSubstitutionUnit);
    i += taken;
  }
  return units;
}

bool HasC1Control(std::string_view bytes) {
  for (char byte : bytes) {
    const auto value = static_cast<uint8_t>(byte);
    if (value >= 0x80 && value <= 0x9F && value != 0x8E && value != 0x8F) return true;
  }
  return false;
}

TEST(EucJpAgainstIconv, EveryOneTwoAndThreeByteSequenceDecodes) {
  const TSubstitutionScope substitution(EucJpLibrary(), kTestSubstitutionByte, kTestSubstitutionUnit);
  const std::u16string substitute(1, kTestSubstitutionUnit);
  std::set<char16_t> inJisRows;  // JIS X 0208 as CP932 maps it, without the IBM rows
  for (int row = 1; row <= 94; ++row) {
    for (int cell = 1; row < 89 && cell <= 94; ++cell) inJisRows.insert(Cp932UnitOfJisCell(row, cell));
  }
  TOracleComparison comparison("zebeuc decoding against EUC-JP");
  std::vector<std::string> sequences = OneAndTwoByteSequences();
  for (int second = 0; second < 256; ++second) {
    for (int third = 0; third < 256; ++third)
      sequences.push_back({'\x8F', static_cast<char>(second), static_cast<char>(third)});
  }
  for (const std::string& bytes : sequences) {
    const std::u16string actual = Decode(EucJpLibrary(), bytes);
    const auto first = static_cast<uint8_t>(bytes[0]);
    const auto second = bytes.size() > 1 ? static_cast<uint8_t>(bytes[1]) : 0;
    const auto oracle = EucJpOracle().Decode(bytes);
    if (bytes.size() == 2 && IsEucJpGraphic(first) && IsEucJpGraphic(second)) {
      const int row = first - 0xA0;
      // CP932 puts its NEC and IBM characters into these rows.
      const char16_t cp932 = Cp932UnitOfJisCell(row, second - 0xA0);
      const std::u16string expected = cp932 != 0 ? std::u16string(1, cp932) : substitute;
      if (row == 13) {
        comparison.CheckDecoded("NEC row 13 as CP932", bytes, expected, actual);
        continue;
      }
      if (row >= 89 && row <= 92) {
        comparison.CheckDecoded("IBM rows 89 to 92 as CP932", bytes, expected, actual);
        continue;
      }
      const auto reading = Cp932ReadingsOfJisX0208().find(static_cast<uint16_t>((first & 0x7F) << 8 | (second & 0x7F)));
      if (reading != Cp932ReadingsOfJisX0208().end()) {
        comparison.CheckDecoded("JIS X 0208 cell as CP932 reads it", bytes, std::u16string(1, reading->second), actual);
        continue;
      }
    }
    if (bytes.size() == 3 && second == 0xF4 && IsEucJpGraphic(static_cast<uint8_t>(bytes[2]))) {
      const auto ms = EucJpMsOracle().Decode(bytes);
      const bool taken = ms && ms->size() == 1 && inJisRows.count((*ms)[0]) == 0;
      comparison.CheckDecoded(taken ? "row 84 from EUC-JP-MS" : "row 84 cell JIS X 0208 holds", bytes,
                              taken ? *ms : substitute, actual);
      continue;
    }
    if (oracle && HasC1Control(bytes)) {
      comparison.CheckDecoded("C1 control byte", bytes, Malformed(bytes), actual);
    } else if (oracle) {
      comparison.CheckDecoded("as EUC-JP", bytes, *oracle, actual);
    } else {
      comparison.CheckDecoded("malformed", bytes, Malformed(bytes), actual);
    }
  }
  comparison.ExpectCounts({{"as EUC-JP", 29515},
                           {"malformed", 92633},
                           {"C1 control byte", 8610},
                           {"JIS X 0208 cell as CP932 reads it", 6},
                           {"NEC row 13 as CP932", 94},
                           {"IBM rows 89 to 92 as CP932", 376},
                           {"row 84 from EUC-JP-MS", 83},
                           {"row 84 cell JIS X 0208 holds", 11}});
}

// EUC-JP-MS writes the IBM small Roman numerals in row 83 of JIS X 0212 and U+FFE4 as its own
// reading of 0x8FA2C3, neither of which this library decodes; they go to IBM row 92.
std::string IbmRow92(char16_t unit) {
  const uint8_t cell = unit == u'\uFFE4' ? 0xFC : static_cast<uint8_t>(0xF1 + (unit - u'\u2170'));
  return {'\xFC', static_cast<char>(cell)};
}

TEST(EucJpAgainstIconv, EveryUnitEncodes) {
  const TSubstitutionScope substitution(EucJpLibrary(), kTestSubstitutionByte, kTestSubstitutionUnit);
  const std::string substitute(1, static_cast<char>(kTestSubstitutionByte));
  TOracleComparison comparison("zebeuc encoding against EUC-JP-MS");
  for (int code = 0; code < 0x10000; ++code) {
    const char16_t unit = static_cast<char16_t>(code);
    const std::string actual = Encode(EucJpLibrary(), std::u16string(1, unit));
    const auto oracle = EucJpMsOracle().Encode(unit);
    if (unit >= 0xE000 && unit <= 0xF8FF && oracle) {
      comparison.CheckEncoded("user-defined area", {&unit, 1}, substitute, actual);
    } else if (unit >= 0x80 && unit <= 0x9F) {
      comparison.CheckEncoded("C1 control", {&unit, 1}, substitute, actual);
    } else if ((unit >= 0x2170 && unit <= 0x2179) || unit == 0xFFE4) {
      comparison.CheckEncoded("IBM row 92", {&unit, 1}, IbmRow92(unit), actual);
    } else {
      comparison.CheckEncoded("as EUC-JP-MS", {&unit, 1}, oracle.value_or(substitute), actual);
    }
  }
  comparison.ExpectCounts(
      {{"as EUC-JP-MS", 63613}, {"user-defined area", 1880}, {"C1 control", 32}, {"IBM row 92", 11}});
}

}  // namespace
}  // namespace qm::test
