// glibc's iconv as the oracle of the exhaustive comparisons, each code opened once per process.
#pragma once

#include <map>
#include <string>
#include <vector>

#include "tools/IconvProbe.h"
#include "tools/JapaneseCodeTables.h"

namespace qm::test {

tools::TIconvProbe& Cp932Oracle();
tools::TIconvProbe& EucJpOracle();
tools::TIconvProbe& EucJpMsOracle();
tools::TIconvProbe& Iso2022Jp2Oracle();

// The tables as the generator builds them from iconv (for the rules that pick among its answers).
const tools::TJapaneseCodeTables& GeneratorTables();

// What CP932 decodes the Shift_JIS form of a JIS X 0208 cell (row and cell 1 to 94) to; 0 for none.
char16_t Cp932UnitOfJisCell(int row, int cell);

// The cells of JIS X 0208 (row << 8 | cell, 0x21 to 0x7E each) that CP932 reads differently from
// the JIS X 0208 of EUC-JP and ISO-2022-JP-2, with CP932's reading.
const std::map<uint16_t, char16_t>& Cp932ReadingsOfJisX0208();

// A whole text in `code` as iconv reads it; what it cannot read ends the text.
std::u16string IconvToUtf16(const char* code, std::string_view bytes);

// Every sequence of one byte, then every sequence of two bytes.
std::vector<std::string> OneAndTwoByteSequences();

}  // namespace qm::test
