// Reading the file and line out of a message of the Perl interpreter ("... at FILE line N, ...").
#include "perl/check/PerlMessage.h"

#include <limits>
#include <string_view>
#include <utility>

#include "foundation/PathNames.h"

namespace qm {

namespace {

constexpr std::string_view kAt = " at ";
constexpr std::string_view kLine = " line ";

bool IsBlank(char c) { return c == ' ' || c == '\t'; }

std::string Trimmed(std::string_view text) {
  size_t first = 0, last = text.size();
  while (first < last && IsBlank(text[first])) ++first;
  while (last > first && IsBlank(text[last - 1])) --last;
  return std::string(text.substr(first, last - first));
}

}  // namespace

bool ParsePerlMessage(const std::string& line, const std::string& workDir, std::string& fileName, int32_t& lineNo) {
  const std::string_view text(line);
  lineNo = 0;
  const size_t at = text.find(kAt);
  if (at == std::string_view::npos) return false;
  const std::string_view afterAt = text.substr(at + kAt.size());
  const size_t lineWord = afterAt.find(kLine);
  if (lineWord == std::string_view::npos) return false;
  fileName = Trimmed(afterAt.substr(0, lineWord));
  if (fileName.empty()) return false;  // expanded, it would name the folder as the file

  constexpr int32_t kMax = std::numeric_limits<int32_t>::max();
  bool anyDigit = false;
  int32_t number = 0;
  for (const char c : afterAt.substr(lineWord + kLine.size())) {
    if (c < '0' || c > '9') break;
    anyDigit = true;
    const int digit = c - '0';
    number = number > (kMax - digit) / 10 ? kMax : number * 10 + digit;
  }
  if (!anyDigit) return false;
  // "." or "x/.." expands to a folder (or to nothing against an empty folder): no file to open.
  std::string expanded = ExpandPath(workDir, fileName);
  if (expanded.empty() || expanded.back() == '/') return false;
  lineNo = number;
  fileName = std::move(expanded);
  return true;
}

}  // namespace qm
