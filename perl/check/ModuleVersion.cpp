/*
 * Finds a module's version by walking the text line by line and returning the first quoted value
 * that a version line yields.
 */
#include "perl/check/ModuleVersion.h"

namespace qm {
namespace {

// Without the cast, bytes from 0x80 up would be negative where char is signed, and parts of UTF-8
// characters would be trimmed as blanks.
bool IsTrimmed(char c) { return static_cast<unsigned char>(c) <= ' '; }

std::string_view TrimLeft(std::string_view text) {
  while (!text.empty() && IsTrimmed(text.front())) text.remove_prefix(1);
  return text;
}

// The version a line sets, when it is a version line.
bool VersionOfLine(std::string_view line, std::string& version) {
  constexpr std::string_view kName = "$VERSION";
  line = TrimBlanksAndControls(line);
  // The name must open the trimmed line, so "our $VERSION = '1.0';" does not match, while "
  // $VERSION='1.0';" gives 1.0.
  if (!line.starts_with(kName)) return false;
  line = TrimLeft(line.substr(kName.size()));
  if (!line.starts_with('=')) return false;
  line = TrimLeft(line.substr(1));
  if (!line.starts_with('\'')) return false;
  line.remove_prefix(1);
  const size_t close = line.find('\'');
  if (close == std::string_view::npos) return false;
  version = std::string(line.substr(0, close));
  return true;
}

}  // namespace

std::string_view TrimBlanksAndControls(std::string_view text) {
  text = TrimLeft(text);
  while (!text.empty() && IsTrimmed(text.back())) text.remove_suffix(1);
  return text;
}

std::string ModuleVersionOfText(std::string_view text) {
  std::string_view rest = text;
  while (!rest.empty()) {
    const size_t end = rest.find_first_of("\r\n");
    std::string version;
    if (VersionOfLine(rest.substr(0, end), version)) return version;
    if (end == std::string_view::npos) break;
    // Removes one line end character, so CR LF leaves an empty line between, which matches
    // nothing.
    rest.remove_prefix(end + 1);
  }
  return {};
}

}  // namespace qm
