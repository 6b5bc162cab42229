// Writes the table units' arrays, hexadecimal and twelve to a line.
#include "tools/CArrayWriter.h"

#include <cstdio>

namespace qm::tools {
namespace {

constexpr size_t kValuesPerLine = 12;
constexpr size_t kPageSize = 256;

// Pads to four digits, so 10 becomes 0x000A: six characters and the terminator, within the eight
// of the buffer.
std::string Hex(uint16_t value) {
  if (value == 0) return "0";
  char text[8];
  std::snprintf(text, sizeof text, "0x%04X", value);
  return text;
}

void WriteValues(std::ostream& out, const std::vector<uint16_t>& values, size_t first, size_t count,
                 const char* indent) {
  for (size_t i = 0; i < count; ++i) {
    out << (i % kValuesPerLine == 0 ? indent : " ") << Hex(values[first + i]) << ',';
    // A line ends after its twelfth value or the last one, so 14 values give lines of 12 and 2,
    // and 24 leave no empty third line.
    if (i % kValuesPerLine == kValuesPerLine - 1 || i + 1 == count) out << '\n';
  }
}

}  // namespace

void WriteArray(std::ostream& out, const std::string& declaration, const std::vector<uint16_t>& values) {
  out << declaration << " = {\n";
  WriteValues(out, values, 0, values.size(), "    ");
  out << "};\n\n";
}

void WriteRows(std::ostream& out, const std::string& declaration, const std::vector<uint16_t>& values, size_t rowSize,
               const std::function<std::string(size_t)>& label) {
  out << declaration << " = {\n";
  // Each row reads rowSize values unchecked, so rowSize must be above zero and divide the number
  // of values.
  for (size_t first = 0; first < values.size(); first += rowSize) {
    out << "    {  // " << label(first / rowSize) << "\n";
    WriteValues(out, values, first, rowSize, "        ");
    out << "    },\n";
  }
  out << "};\n\n";
}

TPagedMap MakePagedMap(const std::vector<uint16_t>& codes) {
  TPagedMap map;
  map.pageOf.assign(codes.size() / kPageSize, 0);
  map.pages.assign(kPageSize, 0);
  map.pageCount = 1;
  for (size_t high = 0; high < map.pageOf.size(); ++high) {
    const auto begin = codes.begin() + static_cast<std::ptrdiff_t>(high * kPageSize);
    bool empty = true;
    for (size_t low = 0; low < kPageSize; ++low) empty = empty && begin[static_cast<std::ptrdiff_t>(low)] == 0;
    if (empty) continue;
    // Page 0 is already in place, so the count before the increment is the new page's index: the
    // first high byte with codes gets 1, and its values start at pages[256].
    map.pageOf[high] = static_cast<uint16_t>(map.pageCount++);
    map.pages.insert(map.pages.end(), begin, begin + kPageSize);
  }
  return map;
}

}  // namespace qm::tools
