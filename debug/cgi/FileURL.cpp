/*
 * Converts between local paths and "file:" URLs. ParseFileURL cuts fragment, query and host off
 * the raw URL and decodes only the path that is left, while MakeFileURL encodes each path byte
 * that kPathBytes does not mark. Queries pass through both unchanged: neither function encodes or
 * decodes them.
 */
#include "debug/cgi/FileURL.h"

#include <array>

#include "debug/cgi/HexDigits.h"
#include "debug/cgi/PercentEncoding.h"

namespace qm {
namespace {

// Letters, digits, "-._~", the sub-delimiters, ':', '@' and '/': what a URL's path holds as it
// is. '%', '#', '?', blanks, controls and every byte of a non-ASCII character are encoded.
constexpr std::array<bool, 256> MakePathBytes() {
  std::array<bool, 256> plain{};
  for (int c = 'A'; c <= 'Z'; ++c) plain[static_cast<size_t>(c)] = true;
  for (int c = 'a'; c <= 'z'; ++c) plain[static_cast<size_t>(c)] = true;
  for (int c = '0'; c <= '9'; ++c) plain[static_cast<size_t>(c)] = true;
  for (char c : std::string_view("-._~!$&'()*+,;=:@/")) plain[static_cast<unsigned char>(c)] = true;
  return plain;
}

// Indexed by the byte's unsigned value; a plain char could be negative for non-ASCII bytes and
// miss the table.
constexpr std::array<bool, 256> kPathBytes = MakePathBytes();
constexpr std::string_view kScheme = "file:";

bool IsLocalHost(std::string_view host) {
  if (host.empty()) return true;
  // Nine is the length of "localhost"; checking it first keeps the index below inside the literal.
  if (host.size() != 9) return false;
  for (size_t i = 0; i < host.size(); ++i) {
    const char ch = host[i] >= 'A' && host[i] <= 'Z' ? static_cast<char>(host[i] - 'A' + 'a') : host[i];
    if (ch != "localhost"[i]) return false;
  }
  return true;
}

}  // namespace

bool ParseFileURL(std::string_view url, std::string& fileName, std::string& query) {
  if (url.empty()) return false;
  if (url.front() == '/') {
    fileName = std::string(url);
    query.clear();
    return true;
  }
  if (url.substr(0, kScheme.size()) != kScheme) return false;
  std::string_view rest = url.substr(kScheme.size());
  // The fragment goes first, so a '?' behind the '#' starts no query: "file:/a.cgi#x?y" has none.
  rest = rest.substr(0, rest.find('#'));
  const size_t question = rest.find('?');
  std::string_view path = rest.substr(0, question);
  const std::string_view queryPart = question == std::string_view::npos ? std::string_view() : rest.substr(question + 1);
  if (path.substr(0, 2) == "//") {
    path.remove_prefix(2);
    const size_t slash = path.find('/');
    if (slash == std::string_view::npos || !IsLocalHost(path.substr(0, slash))) return false;
    path.remove_prefix(slash);
  }
  // Decoded after the splitting, so "%3F" becomes a '?' in the file name and not the start of a
  // query. The outputs are written only once the result has passed the checks.
  std::string decoded = PercentDecode(path);
  if (decoded.empty() || decoded.front() != '/' || decoded.find('\0') != std::string::npos) return false;
  fileName = std::move(decoded);
  query = std::string(queryPart);
  return true;
}

std::string MakeFileURL(std::string_view fileName, std::string_view query) {
  std::string url(kScheme);
  if (!fileName.empty()) {
    url += "//";
    if (fileName.front() != '/') url += '/';
    for (const char ch : fileName) {
      const auto byte = static_cast<unsigned char>(ch);
      if (kPathBytes[byte]) {
        url += ch;
      } else {
        url += '%';
        url += kHexDigits[byte >> 4];
        url += kHexDigits[byte & 0x0F];
      }
    }
  }
  if (!query.empty()) {
    url += '?';
    url += query;
  }
  return url;
}

}  // namespace qm
