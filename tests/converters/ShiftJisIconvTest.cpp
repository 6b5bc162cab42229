// zebsjis against glibc's CP932, over every UTF-16 unit and every one- and two-byte sequence.
// The documented differences: the user-defined area (leads 0xF0 to 0xF9) is not decoded nor
// encoded, and malformed input gives the substitution unit where iconv reports an error.
#include <gtest/gtest.h>

#include "tests/converters/ConverterCase.h"
#include "tests/converters/IconvOracles.h"
#include "tests/converters/OracleComparison.h"

namespace qm::test {
namespace {

const TConverterLibrary& ShiftJisLibrary() { return ConverterLibrary(TConverterCode::ShiftJis); }

bool IsUserDefinedLead(uint8_t byte) { return byte >= 0xF0 && byte <= 0xF9; }

// A byte decoded alone: its character, or the substitution unit when CP932 has none for it.
std::u16string Single(uint8_t byte) {
  const char bytes[1] = {static_cast<char>(byte)};
  return Cp932Oracle().Decode(std::string_view(bytes, 1)).value_or(std::u16string(1, kTestSubstitutionUnit));
}

TEST(ShiftJisAgainstIconv, EveryOneAndTwoByteSequenceDecodes) {
  const TSubstitutionScope substitution(ShiftJisLibrary(), kTestSubstitutionByte, kTestSubstitutionUnit);
  const std::u16string substitute(1, kTestSubstitutionUnit);
  TOracleComparison comparison("zebsjis decoding against CP932");
  for (const std::string& bytes : OneAndTwoByteSequences()) {
    const auto first = static_cast<uint8_t>(bytes[0]);
    const std::u16string actual = Decode(ShiftJisLibrary(), bytes);
    const auto oracle = Cp932Oracle().Decode(bytes);
    if (bytes.size() == 2 && oracle && IsUserDefinedLead(first)) {
      comparison.CheckDecoded("user-defined area", bytes, substitute + Single(bytes[1]), actual);
    } else if (oracle) {
      comparison.CheckDecoded("as CP932", bytes, *oracle, actual);
    } else if (bytes.size() == 1) {
      comparison.CheckDecoded("lead byte cut off by the end", bytes, substitute, actual);
    } else {
      // The first byte gives the substitution unit (unless it is a character of its own) and the
      // second is read again.
      const bool firstIsCharacter = Cp932Oracle().Decode(bytes.substr(0, 1)).has_value();
      comparison.CheckDecoded("malformed: second byte read again", bytes,
                              (firstIsCharacter ? Single(first) : substitute) + Single(bytes[1]), actual);
    }
  }
  comparison.ExpectCounts({{"as CP932", 191 + 191 * 191 + 7724},
                           {"user-defined area", 1880},
                           {"lead byte cut off by the end", 65},
                           {"malformed: second byte read again", 65536 - 191 * 191 - 7724 - 1880}});
}

TEST(ShiftJisAgainstIconv, EveryUnitEncodes) {
  const TSubstitutionScope substitution(ShiftJisLibrary(), kTestSubstitutionByte, kTestSubstitutionUnit);
  const std::string substitute(1, static_cast<char>(kTestSubstitutionByte));
  TOracleComparison comparison("zebsjis encoding against CP932");
  for (int code = 0; code < 0x10000; ++code) {
    const std::u16string unit(1, static_cast<char16_t>(code));
    const std::string actual = Encode(ShiftJisLibrary(), unit);
    const auto oracle = Cp932Oracle().Encode(unit[0]);
    if (oracle && oracle->size() == 2 && IsUserDefinedLead(static_cast<uint8_t>((*oracle)[0]))) {
      comparison.CheckEncoded("user-defined area", unit, substitute, actual);
    } else if (oracle) {
      comparison.CheckEncoded("as CP932", unit, *oracle, actual);
    } else {
      comparison.CheckEncoded("not in CP932", unit, substitute, actual);
    }
  }
  comparison.ExpectCounts({{"as CP932", 128 + 63 + 7724 - 396 + 9 - 2},
                           {"user-defined area", 1880},
                           {"not in CP932", 65536 - (128 + 63 + 7724 - 396 + 9 - 2) - 1880}});
}

}  // namespace
}  // namespace qm::test
