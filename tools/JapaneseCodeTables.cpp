// Builds the tables from iconv and picks, for a character with several codes, the one to write.
#include "tools/JapaneseCodeTables.h"

#include <optional>
#include <set>
#include <stdexcept>
#include <string>

#include "tools/IconvProbe.h"

namespace qm::tools {
namespace {

constexpr uint8_t kFirstKatakanaByte = 0xA1;
constexpr uint8_t kLastKatakanaByte = 0xDF;
constexpr int kNecRow = 13;
constexpr int kFirstIbmRow = 89;
constexpr int kLastIbmRow = 92;
constexpr int kRow84 = 84;

bool IsUserDefinedLead(int lead) { return lead >= 0xF0 && lead <= 0xF9; }

// The JIS row and cell of a Shift_JIS pair, or nothing outside rows 1 to 94.
bool JisOfShiftJis(uint16_t pair, int& row, int& cell) {
  const int lead = pair >> 8;
  const int trail = pair & 0xFF;
  if (lead < 0x81 || lead > 0xEF || (lead > 0x9F && lead < 0xE0)) return false;
  // Closes the gap between the two lead ranges: 0x81 to 0x9F give 0 to 30, 0xE0 to 0xEF give 31 to
  // 46. Each lead covers two rows, the odd one in the lower trails and the even one from 0x9F up.
  // So 0x82A0 has row pair 1 and lands in row 4, cell 2.
  const int rowPair = lead <= 0x9F ? lead - 0x81 : lead - 0xC1;
  if (trail >= 0x9F && trail <= 0xFC) {
    row = rowPair * 2 + 2;
    cell = trail - 0x9E;
  } else if (trail >= 0x40 && trail <= 0x9E && trail != 0x7F) {
    row = rowPair * 2 + 1;
    // Trail 0x7F is not used, so later trails move down by one: 0x7E is cell 63 and 0x80 is cell
    // 64.
    cell = trail - 0x3F - (trail >= 0x80 ? 1 : 0);
  } else {
    return false;
  }
  return true;
}

// A table cell holds one char16_t, so a code that decodes to several units is treated like one
// that does not decode at all.
std::optional<char16_t> SingleUnit(const std::optional<std::u16string>& units) {
  if (!units || units->size() != 1) return std::nullopt;
  return (*units)[0];
}

void Require(bool condition, const std::string& what) {
  if (!condition) throw std::runtime_error(what);
}

void ReadCp932(TJapaneseCodeTables& tables) {
  TIconvProbe cp932("CP932");
  for (int byte = 0; byte < 256; ++byte) {
    const char bytes[1] = {static_cast<char>(byte)};
    // A byte that is only the lead of a pair does not decode alone and keeps 0, which the pair
    // loop below relies on.
    if (const auto unit = SingleUnit(cp932.Decode(std::string_view(bytes, 1)))) tables.cp932SingleBytes[byte] = *unit;
    // The decoder copies ASCII without a look-up.
    Require(byte >= 0x80 || tables.cp932SingleBytes[byte] == byte, "CP932 does not keep ASCII as it is");
  }
  for (int lead = 0x81; lead <= 0xFC; ++lead) {
    // A byte that is a whole character by itself, such as a katakana byte, cannot start a pair.
    if (IsUserDefinedLead(lead) || tables.cp932SingleBytes[lead] != 0) continue;
    for (int trail = 0x40; trail <= 0xFF; ++trail) {
      const char bytes[2] = {static_cast<char>(lead), static_cast<char>(trail)};
      if (const auto unit = SingleUnit(cp932.Decode(std::string_view(bytes, 2)))) {
        tables.cp932Pairs[static_cast<uint16_t>(lead << 8 | trail)] = *unit;
      }
    }
  }
  tables.cp932Encoder.assign(kUnitCount, 0);
  // Starts at 1 because 0 in the encoder means that there is no code.
  for (int unit = 1; unit < kUnitCount; ++unit) {
    // Half of a surrogate pair is not a character, so there is nothing to ask iconv.
    if (unit >= 0xD800 && unit <= 0xDFFF) continue;
    const auto bytes = cp932.Encode(static_cast<char16_t>(unit));
    if (!bytes || bytes->empty() || bytes->size() > 2) continue;
    const int first = static_cast<unsigned char>((*bytes)[0]);
    if (bytes->size() == 1) {
      tables.cp932Encoder[unit] = static_cast<uint16_t>(first);
    } else if (!IsUserDefinedLead(first)) {
      tables.cp932Encoder[unit] = static_cast<uint16_t>(first << 8 | static_cast<unsigned char>((*bytes)[1]));
    }
  }
  for (int unit = 1; unit < 0x80; ++unit) Require(tables.cp932Encoder[unit] == unit, "CP932 does not keep ASCII");
}

// Needs cp932Pairs filled already, since the JIS X 0208 grid is read from those pairs and not from
// iconv.
void ReadJisGrids(TJapaneseCodeTables& tables) {
  for (int row = 1; row <= kRowCount; ++row) {
    for (int cell = 1; cell <= kRowCount; ++cell) {
      const auto pair = tables.cp932Pairs.find(ShiftJisOfJis(row, cell));
      if (pair != tables.cp932Pairs.end()) tables.jisX0208[row - 1][cell - 1] = pair->second;
    }
  }
  TIconvProbe eucJp("EUC-JP");
  for (int row = 1; row <= kRowCount; ++row) {
    for (int cell = 1; cell <= kRowCount; ++cell) {
      // In EUC-JP the byte 0x8F announces a JIS X 0212 character; row and cell follow with the
      // high bit set, so row 84 becomes 0xF4.
      const char bytes[3] = {'\x8F', static_cast<char>(0xA0 + row), static_cast<char>(0xA0 + cell)};
      if (const auto unit = SingleUnit(eucJp.Decode(std::string_view(bytes, 3))))
        tables.jisX0212[row - 1][cell - 1] = *unit;
    }
  }
  // Row 84 repeats characters of the IBM extensions; JIS X 0208 (with NEC row 13) already holds
  // some of them, and those cells stay empty.
  std::set<char16_t> inJisX0208;
  for (int row = 1; row <= kRowCount; ++row) {
    // The IBM rows are left out of the set, so a character found only there can still get a row-84
    // cell. That matches BuildJisEncoder, which prefers JIS X 0212 to the IBM rows.
    if (row >= kFirstIbmRow && row <= kLastIbmRow) continue;
    for (char16_t unit : tables.jisX0208[row - 1]) inJisX0208.insert(unit);
  }
  tables.jisX0212WithRow84 = tables.jisX0212;
  TIconvProbe eucJpMs("EUC-JP-MS");
  for (int cell = 1; cell <= kRowCount; ++cell) {
    const char bytes[3] = {'\x8F', static_cast<char>(0xA0 + kRow84), static_cast<char>(0xA0 + cell)};
    const auto unit = SingleUnit(eucJpMs.Decode(std::string_view(bytes, 3)));
    // Row 84 must be empty in the plain grid, or the assignment below could replace a standard
    // character.
    Require(tables.jisX0212[kRow84 - 1][cell - 1] == 0, "EUC-JP fills row 84 of JIS X 0212");
    if (!unit || inJisX0208.count(*unit) != 0) continue;
    tables.jisX0212WithRow84[kRow84 - 1][cell - 1] = *unit;
    ++tables.row84CellCount;
  }
}

}  // namespace

// The inverse of JisOfShiftJis for rows and cells 1 to 94. Row 4, cell 2 gives lead 2 + 0x80 and
// trail 2 + 0x9E, so 0x82A0. From row 63 the leads continue at 0xE0, and in odd rows cells from 64
// up skip trail 0x7F.
uint16_t ShiftJisOfJis(int row, int cell) {
  const int lead = (row + 1) / 2 + (row <= 62 ? 0x80 : 0xC0);
  const int trail = row % 2 == 1 ? cell + 0x3F + (cell >= 64 ? 1 : 0) : cell + 0x9E;
  return static_cast<uint16_t>(lead << 8 | trail);
}

int CountCells(const TGrid& grid) {
  int count = 0;
  for (const auto& row : grid) {
    for (char16_t unit : row) count += unit != 0;
  }
  return count;
}

TJapaneseCodeTables BuildJapaneseCodeTables() {
  TJapaneseCodeTables tables;
  ReadCp932(tables);
  ReadJisGrids(tables);
  // The exact counts stop the build when iconv's tables differ in size from the expected ones; a
  // changed mapping with the same count would pass.
  Require(CountCells(tables.jisX0208) == 7336, "the JIS X 0208 grid of CP932 does not hold 7336 cells");
  Require(CountCells(tables.jisX0212) == 6067, "JIS X 0212 of EUC-JP does not hold 6067 cells");
  return tables;
}

// Fills the table in passes where the first offer for a unit wins, so the order of the passes is
// the order of preference. Moving a pass changes which code is written for characters that occur
// in several places. The JIS X 0212 grid is a parameter, so the encoder can be built with or
// without the row-84 cells.
std::vector<TJisCode> BuildJisEncoder(const TJapaneseCodeTables& tables, const TGrid& jisX0212) {
  std::vector<TJisCode> codes(kUnitCount);
  const auto offer = [&codes](char16_t unit, TJisCode code) {
    // Unit 0 marks an empty grid cell and must not claim an entry.
    if (unit != 0 && codes[unit].set == TCodeSet::None) codes[unit] = code;
  };
  const auto offerRows = [&offer](const TGrid& grid, TCodeSet set, auto takesRow) {
    for (int row = 1; row <= kRowCount; ++row) {
      if (!takesRow(row)) continue;
      for (int cell = 1; cell <= kRowCount; ++cell) {
        // Row and cell 1 to 94 become 0x21 to 0x7E, the form TJisCode holds.
        offer(grid[row - 1][cell - 1], {set, static_cast<uint8_t>(0x20 + row), static_cast<uint8_t>(0x20 + cell)});
      }
    }
  };
  // ASCII, with the single bytes that CP932 also writes for U+00A5 and U+203E.
  for (int unit = 1; unit < kUnitCount; ++unit) {
    const uint16_t code = tables.cp932Encoder[unit];
    if (code != 0 && code < 0x80) offer(static_cast<char16_t>(unit), {TCodeSet::Ascii, static_cast<uint8_t>(code), 0});
  }
  for (int byte = kFirstKatakanaByte; byte <= kLastKatakanaByte; ++byte) {
    offer(tables.cp932SingleBytes[byte], {TCodeSet::Katakana, static_cast<uint8_t>(byte), 0});
  }
  // The standard rows first, then the characters that CP932 writes into them one way only (U+301C
  // as 0x2141 and the like), then NEC row 13, JIS X 0212, and last the IBM rows, which repeat
  // characters found elsewhere and which few other programs read.
  const auto isNecOrIbmRow = [](int row) { return row == kNecRow || (row >= kFirstIbmRow && row <= kLastIbmRow); };
  offerRows(tables.jisX0208, TCodeSet::JisX0208, [&](int row) { return !isNecOrIbmRow(row); });
  for (int unit = 0x80; unit < kUnitCount; ++unit) {
    int row = 0;
    int cell = 0;
    const uint16_t code = tables.cp932Encoder[unit];
    // Single bytes were handled above. Pairs with leads 0xFA to 0xFC have no row within 1 to 94,
    // so JisOfShiftJis refuses them and their units wait for the later passes. For a code of
    // 0x8160 the result is row 1, cell 33, stored as 0x21 and 0x41.
    if (code < 0x100 || !JisOfShiftJis(code, row, cell) || isNecOrIbmRow(row)) continue;
    offer(static_cast<char16_t>(unit),
          {TCodeSet::JisX0208, static_cast<uint8_t>(0x20 + row), static_cast<uint8_t>(0x20 + cell)});
  }
  offerRows(tables.jisX0208, TCodeSet::JisX0208, [](int row) { return row == kNecRow; });
  offerRows(jisX0212, TCodeSet::JisX0212, [](int) { return true; });
  offerRows(tables.jisX0208, TCodeSet::JisX0208, [](int row) { return row >= kFirstIbmRow && row <= kLastIbmRow; });
  return codes;
}

}  // namespace qm::tools
