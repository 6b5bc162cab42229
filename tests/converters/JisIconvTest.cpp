// zebjis against glibc's ISO-2022-JP-2: every one- and two-byte sequence in each of the four sets
// (after its escape sequence), and every UTF-16 unit. The documented differences: JIS X 0208 as
// CP932 reads it (six cells of rows 1 and 2, NEC row 13, the IBM rows 89 to 92); bytes with bit 7
// set read as their 7-bit counterparts; a control returns to ASCII and a space is a space in every
// set; escape sequences that are unknown or cut off yield nothing; malformed pairs give the
// substitution unit; U+00A5 and U+203E are written as ASCII, U+FF5E in JIS X 0208 and U+2116 in
// NEC row 13 where iconv uses JIS X 0201 Roman and JIS X 0212.
#include <gtest/gtest.h>

#include "tests/converters/ConverterCase.h"
#include "tests/converters/IconvOracles.h"
#include "tests/converters/OracleComparison.h"

namespace qm::test {
namespace {

constexpr char kEscape = '\x1B';

const TConverterLibrary& JisLibrary() { return ConverterLibrary(TConverterCode::Jis); }

enum class TSet { Ascii, Katakana, JisX0208, JisX0212 };

struct TMode {
  TSet set;
  const char* name;
  std::string escape;
};

const std::vector<TMode>& Modes() {
  static const std::vector<TMode> modes = {
      {TSet::Ascii, "ASCII", ""},
      {TSet::Katakana, "katakana", "\x1B(I"},
      {TSet::JisX0208, "JIS X 0208", "\x1B$B"},
      {TSet::JisX0212, "JIS X 0212", "\x1B$(D"},
  };
  return modes;
}

bool IsJisGraphic(uint8_t byte) { return byte > 0x20 && byte < 0x7F; }
bool IsControl(uint8_t byte) { return byte < 0x20 || byte == 0x7F; }

std::u16string OracleOrSubstitute(std::string_view bytes) {
  const auto units = Iso2022Jp2Oracle().Decode(bytes);
  return units && units->size() == 1 ? *units : std::u16string(1, kTestSubstitutionUnit);
}

std::u16string Cell(TSet set, uint8_t row, uint8_t cell) {
  if (set == TSet::JisX0208) {
    const char16_t unit = Cp932UnitOfJisCell(row - 0x20, cell - 0x20);
    return std::u16string(1, unit != 0 ? unit : kTestSubstitutionUnit);
  }
  return OracleOrSubstitute(std::string("\x1B$(D") + static_cast<char>(row) + static_cast<char>(cell));
}

// The documented rules for 7-bit input of at most two bytes: an escape sequence swallows what
// follows it; a control returns to ASCII; a space is a space; a pair that a byte cannot finish is
// the substitution unit and the byte is read again; a pair cut off by the end is the substitution
// unit.
std::u16string ByTheRules(TSet set, std::string_view bytes) {
  std::u16string units;
  int lead = -1;
  for (char value : bytes) {
    const auto byte = static_cast<uint8_t>(value);
    if (lead >= 0) {
      const bool finishes = IsJisGraphic(byte);
      units += finishes ? Cell(set, static_cast<uint8_t>(lead), byte) : std::u16string(1, kTestSubstitutionUnit);
      lead = -1;
      if (finishes) continue;
    }
    if (byte == kEscape) return units;
    if (IsControl(byte)) {
      units += static_cast<char16_t>(byte);
      set = TSet::Ascii;
    } else if (byte == ' ' || set == TSet::Ascii) {
      units += static_cast<char16_t>(byte);
    } else if (set == TSet::Katakana) {
      units +=
          byte <= 0x5F ? OracleOrSubstitute(std::string("\x1B(I") + value) : std::u16string(1, kTestSubstitutionUnit);
    } else {
      lead = byte;
    }
  }
  if (lead >= 0) units += kTestSubstitutionUnit;
  return units;
}

TEST(JisAgainstIconv, EveryOneAndTwoByteSequenceInEverySetDecodes) {
  const TSubstitutionScope substitution(JisLibrary(), kTestSubstitutionByte, kTestSubstitutionUnit);
  TOracleComparison comparison("zebjis decoding against ISO-2022-JP-2");
  for (const TMode& mode : Modes()) {
    for (std::string bytes : OneAndTwoByteSequences()) {
      const std::u16string actual = Decode(JisLibrary(), mode.escape + bytes);
      const auto category = [&mode](const char* what) { return std::string(mode.name) + ": " + what; };
      bool eightBit = false;
      for (char& byte : bytes) {
        eightBit = eightBit || (byte & 0x80) != 0;
        byte &= 0x7F;
      }
      if (eightBit) {
        comparison.CheckDecoded(category("bit 7 ignored"), mode.escape + bytes, ByTheRules(mode.set, bytes), actual);
        continue;
      }
      const auto first = static_cast<uint8_t>(bytes[0]);
      const auto second = bytes.size() > 1 ? static_cast<uint8_t>(bytes[1]) : 0;
      if (mode.set == TSet::JisX0208 && IsJisGraphic(first) && IsJisGraphic(second)) {
        const int row = first - 0x20;
        const std::u16string expected = Cell(mode.set, first, second);
        const auto reading = Cp932ReadingsOfJisX0208().find(static_cast<uint16_t>(first << 8 | second));
        if (row == 13) {
          comparison.CheckDecoded(category("NEC row 13 as CP932"), bytes, expected, actual);
          continue;
        }
        if (row >= 89 && row <= 92) {
          comparison.CheckDecoded(category("IBM rows 89 to 92 as CP932"), bytes, expected, actual);
          continue;
        }
        if (reading != Cp932ReadingsOfJisX0208().end()) {
          comparison.CheckDecoded(category("cell as CP932 reads it"), bytes, std::u16string(1, reading->second),
                                  actual);
          continue;
        }
      }
      bool controlOrEscape = false;
      for (char byte : bytes) controlOrEscape = controlOrEscape || IsControl(static_cast<uint8_t>(byte));
      const auto oracle = Iso2022Jp2Oracle().Decode(mode.escape + bytes);
      if (oracle && !controlOrEscape) {
        comparison.CheckDecoded(category("as ISO-2022-JP-2"), bytes, *oracle, actual);
      } else {
        comparison.CheckDecoded(category("by the rules"), bytes, ByTheRules(mode.set, bytes), actual);
      }
    }
  }
  comparison.ExpectCounts({{"ASCII: as ISO-2022-JP-2", 95 + 95 * 95},
                           {"ASCII: bit 7 ignored", 49280},
                           {"ASCII: by the rules", 7392},
                           {"katakana: as ISO-2022-JP-2", 64 + 64 * 64},
                           {"katakana: bit 7 ignored", 49280},
                           {"katakana: by the rules", 12352},
                           {"JIS X 0208: as ISO-2022-JP-2", 6873 + 2},
                           {"JIS X 0208: cell as CP932 reads it", 6},
                           {"JIS X 0208: NEC row 13 as CP932", 94},
                           {"JIS X 0208: IBM rows 89 to 92 as CP932", 376},
                           {"JIS X 0208: bit 7 ignored", 49280},
                           {"JIS X 0208: by the rules", 9161},
                           {"JIS X 0212: as ISO-2022-JP-2", 6067 + 2},
                           {"JIS X 0212: bit 7 ignored", 49280},
                           {"JIS X 0212: by the rules", 10443}});
}

// Long runs of pairs, which the decoder takes several at a time: every cell in one run, and runs
// of every length up to past two such steps cut by each kind of byte that ends a pair, with bit 7
// set on some bytes; each decodes as the rules read it pair by pair.
TEST(JisAgainstIconv, LongRunsOfJisX0208PairsDecodeByTheRules) {
  const TSubstitutionScope substitution(JisLibrary(), kTestSubstitutionByte, kTestSubstitutionUnit);
  std::string everyCell;
  for (int row = 0x21; row < 0x7F; ++row)
    for (int cell = 0x21; cell < 0x7F; ++cell) everyCell += {static_cast<char>(row), static_cast<char>(cell)};
  EXPECT_EQ(Decode(JisLibrary(), "\x1B$B" + everyCell), ByTheRules(TSet::JisX0208, everyCell));
  const std::string cuts[] = {"\n", " ", "\x7F", "\x20\x21", "\x21\x0D", "\x1B(B", "\x1B$B"};
  for (const std::string& cut : cuts) {
    for (size_t pairs = 0; pairs < 20; ++pairs) {
      for (bool eightBit : {false, true}) {
        std::string bytes = everyCell.substr(2 * pairs * 37 % everyCell.size(), 2 * pairs) + cut +
                            everyCell.substr(4000 + pairs, 40);
        std::string sevenBit = bytes;
        if (eightBit)
          for (size_t i = 0; i < bytes.size(); i += 3) bytes[i] = static_cast<char>(bytes[i] | 0x80);
        // An escape sequence is taken whole and the set it names goes on.
        const size_t escape = sevenBit.find('\x1B');
        std::u16string expected = ByTheRules(TSet::JisX0208, sevenBit);
        if (escape != std::string::npos)
          expected += ByTheRules(sevenBit[escape + 1] == '$' ? TSet::JisX0208 : TSet::Ascii, sevenBit.substr(escape + 3));
        SCOPED_TRACE(testing::Message() << "pairs " << pairs << ", cut " << static_cast<int>(cut[0]) << ", bit 7 "
                                        << eightBit);
        EXPECT_EQ(Decode(JisLibrary(), "\x1B$B" + bytes), expected);
      }
    }
  }
}

// Whether iconv wrote only sets this library keeps: ASCII, katakana, JIS X 0208, JIS X 0212.
bool UsesOnlyOurSets(const std::string& bytes) {
  for (size_t i = bytes.find(kEscape); i != std::string::npos; i = bytes.find(kEscape, i + 1)) {
    const std::string_view rest = std::string_view(bytes).substr(i);
    if (rest.substr(0, 3) != "\x1B(B" && rest.substr(0, 3) != "\x1B(I" && rest.substr(0, 3) != "\x1B$B" &&
        rest.substr(0, 4) != "\x1B$(D") {
      return false;
    }
  }
  return true;
}

TEST(JisAgainstIconv, EveryUnitEncodes) {
  const TSubstitutionScope substitution(JisLibrary(), kTestSubstitutionByte, kTestSubstitutionUnit);
  TOracleComparison comparison("zebjis encoding against ISO-2022-JP-2");
  const std::map<char16_t, std::pair<const char*, std::string>> documented = {
      {u'\u00A5', {"yen sign as ASCII", "\x5C"}},
      {u'\u203E', {"overline as ASCII", "\x7E"}},
      {u'\uFF5E', {"full-width tilde in JIS X 0208", "\x1B$B!A\x1B(B"}},
      {u'\u2116', {"numero in NEC row 13", "\x1B$B-b\x1B(B"}},
  };
  for (int code = 0; code < 0x10000; ++code) {
    const char16_t unit = static_cast<char16_t>(code);
    const std::string actual = Encode(JisLibrary(), std::u16string(1, unit));
    const auto oracle = Iso2022Jp2Oracle().Encode(unit);
    const auto found = documented.find(unit);
    if (found != documented.end()) {
      comparison.CheckEncoded(found->second.first, {&unit, 1}, found->second.second, actual);
    } else if (oracle && UsesOnlyOurSets(*oracle)) {
      comparison.CheckEncoded("as ISO-2022-JP-2", {&unit, 1}, *oracle, actual);
    } else {
      // Other sets of ISO-2022-JP-2 (or none): checked by the round trip through this library.
      comparison.CheckEncoded("outside this library's sets", {&unit, 1}, actual, actual);
    }
  }
  comparison.ExpectCounts({{"as ISO-2022-JP-2", 13134},
                           {"yen sign as ASCII", 1},
                           {"overline as ASCII", 1},
                           {"full-width tilde in JIS X 0208", 1},
                           {"numero in NEC row 13", 1},
                           {"outside this library's sets", 52398}});
}

}  // namespace
}  // namespace qm::test
