/*
 * Turns work file entries into lines of text and back, and tests names against the pattern of work
 * file names. Formatting refuses names that parsing could not give back, so a written line reads
 * back as the same entry. Device and inode travel as unsigned 64-bit decimals, since the width of
 * their types differs between systems.
 */
#include "debug/cgi/WorkFileRecordLine.h"

#include <charconv>
#include <cstdint>

namespace qm {

namespace {

// Takes a decimal number and the one space after it: "12 34 /a" gives 12 and leaves "34 /a". On
// failure text is left as it was, though value may have changed.
template <typename T>
bool TakeNumber(std::string_view& text, T& value) {
  const size_t space = text.find(' ');
  if (space == 0 || space == std::string_view::npos) return false;
  uint64_t number = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + space, number);
  if (error != std::errc() || end != text.data() + space) return false;
  value = static_cast<T>(number);
  // A number too large for T is changed by the cast and refused: 4294967296 would become 0 in 32
  // bits. A negative value of a signed T, written as a huge unsigned number, passes.
  if (static_cast<uint64_t>(value) != number) return false;
  text.remove_prefix(space + 1);
  return true;
}

bool IsUpperHex(char c) { return (c >= '0' && c <= '9') || (c >= 'A' && c <= 'F'); }
bool IsLetterOrDigit(char c) { return (c >= '0' && c <= '9') || (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); }

}  // namespace

std::string FormatWorkFileRecordLine(const TWorkFileRecordLine& line) {
  if (line.FileName.empty() || line.FileName.front() != '/' || line.FileName.find('\n') != std::string::npos ||
      line.FileName.find('\0') != std::string::npos)
    return {};
  return std::to_string(static_cast<uint64_t>(line.Device)) + ' ' + std::to_string(static_cast<uint64_t>(line.Inode)) +
         ' ' + line.FileName + '\n';
}

std::vector<TWorkFileRecordLine> ParseWorkFileRecord(std::string_view text) {
  std::vector<TWorkFileRecordLine> lines;
  while (!text.empty()) {
    const size_t end = text.find('\n');
    // A line without its end was cut short.
    if (end == std::string_view::npos) break;
    std::string_view rest = text.substr(0, end);
    text.remove_prefix(end + 1);
    TWorkFileRecordLine line;
    if (!TakeNumber(rest, line.Device) || !TakeNumber(rest, line.Inode)) continue;
    if (rest.empty() || rest.front() != '/' || rest.find('\0') != std::string_view::npos) continue;
    // The name is the last field and taken whole, so blanks in it are kept.
    line.FileName = rest;
    lines.push_back(std::move(line));
  }
  return lines;
}

bool IsWorkFileName(std::string_view fileName, std::string_view prefix) {
  const size_t slash = fileName.rfind('/');
  std::string_view name = slash == std::string_view::npos ? fileName : fileName.substr(slash + 1);
  // With an empty prefix, an ordinary name such as A.txt would pass as a work file.
  if (prefix.empty() || name.substr(0, prefix.size()) != prefix) return false;
  name.remove_prefix(prefix.size());
  size_t digits = 0;
  while (digits < name.size() && IsUpperHex(name[digits])) ++digits;
  // Eight digits are the most a 32-bit counter gives. With prefix p, p1A.html has two digits and
  // passes, while p1a.html stops at the 'a' and fails.
  if (digits == 0 || digits > 8 || digits == name.size() || name[digits] != '.') return false;
  const std::string_view extension = name.substr(digits + 1);
  if (extension.empty() || extension.size() > 16) return false;
  for (const char c : extension) {
    if (!IsLetterOrDigit(c)) return false;
  }
  return true;
}

}  // namespace qm
