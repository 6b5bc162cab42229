// Writes constant arrays as C++ source, twelve hexadecimal values a line.
#pragma once

#include <cstdint>
#include <functional>
#include <ostream>
#include <string>
#include <vector>

namespace qm::tools {

// `declaration` is what precedes " = {", e.g. "const uint16_t kUnits[256]".
void WriteArray(std::ostream& out, const std::string& declaration, const std::vector<uint16_t>& values);
// Rows of `rowSize` values each, as a two-dimensional array; `label` names row i in a comment.
void WriteRows(std::ostream& out, const std::string& declaration, const std::vector<uint16_t>& values, size_t rowSize,
               const std::function<std::string(size_t)>& label);

// A map from UTF-16 units as pages of 256 codes per high byte: `pageOf` (256 page numbers) and
// the pages, page 0 empty and shared by every high byte without codes.
struct TPagedMap {
  std::vector<uint16_t> pageOf;
  std::vector<uint16_t> pages;
  size_t pageCount = 0;
};
TPagedMap MakePagedMap(const std::vector<uint16_t>& codes);

}  // namespace qm::tools
