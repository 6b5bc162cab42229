// The contents of the converter libraries' tables, taken from glibc's iconv: CP932 for Shift_JIS
// and the JIS X 0208 grid, EUC-JP for JIS X 0212, EUC-JP-MS for the row-84 ideographs.
#pragma once

#include <array>
#include <cstdint>
#include <map>
#include <vector>

namespace qm::tools {

inline constexpr int kUnitCount = 0x10000;
inline constexpr int kRowCount = 94;

// Units by row and cell of a 94 x 94 set (byte - 0x21 each); 0 for an empty cell.
using TGrid = std::array<std::array<char16_t, kRowCount>, kRowCount>;

enum class TCodeSet : uint8_t { None, Ascii, Katakana, JisX0208, JisX0212 };

// Where the JIS and EUC-JP encoders put a unit. Ascii and Katakana use `first` alone (a katakana
// byte as 0xA1 to 0xDF); the two-byte sets hold row and cell as 0x21 to 0x7E.
struct TJisCode {
  TCodeSet set = TCodeSet::None;
  uint8_t first = 0;
  uint8_t second = 0;
};

struct TJapaneseCodeTables {
  std::array<char16_t, 256> cp932SingleBytes{};
  // lead << 8 | trail -> unit; without the user-defined area (leads 0xF0 to 0xF9).
  std::map<uint16_t, char16_t> cp932Pairs;
  // The code that CP932 writes for each unit (a single byte as itself, a pair as lead << 8 | trail),
  // 0 for none; units whose only code lies in the user-defined area have none.
  std::vector<uint16_t> cp932Encoder;
  TGrid jisX0208{};
  TGrid jisX0212{};
  // JIS X 0212 with the cells of row 84 that EUC-JP-MS fills with characters JIS X 0208 (with NEC
  // row 13) lacks.
  TGrid jisX0212WithRow84{};
  int row84CellCount = 0;
};

int CountCells(const TGrid& grid);

// The Shift_JIS pair (lead << 8 | trail) of a JIS row and cell, 1 to 94 each.
uint16_t ShiftJisOfJis(int row, int cell);

// Throws std::runtime_error when iconv lacks a code or disagrees with what the tables assume.
TJapaneseCodeTables BuildJapaneseCodeTables();

// The JIS / EUC-JP encoder's choice for every unit among ASCII, katakana and the two grids.
std::vector<TJisCode> BuildJisEncoder(const TJapaneseCodeTables& tables, const TGrid& jisX0212);

}  // namespace qm::tools
