/*
 * Takes choices and text parts off the front of one shrinking view, so the order of calls decides
 * which bytes each gets. The views handed out point into the caller's bytes, while the text
 * helpers build new strings.
 */
#include "tests/fuzz/FuzzInput.h"

#include <cstdio>
#include <cstdlib>

namespace qm::fuzz {

uint8_t TFuzzInput::Byte() {
  if (rest_.empty()) return 0;
  const auto byte = static_cast<uint8_t>(rest_.front());
  rest_.remove_prefix(1);
  return byte;
}

uint32_t TFuzzInput::Number(uint32_t limit) {
  // A zero limit returns before any byte is taken; any other limit uses up four, high byte first.
  if (limit == 0) return 0;
  uint32_t value = 0;
  for (int i = 0; i < 4; ++i) value = (value << 8) | Byte();
  return value % limit;
}

std::string_view TFuzzInput::Part() {
  constexpr std::string_view kSeparator = "\n--\n";
  const size_t end = rest_.find(kSeparator);
  const std::string_view part = rest_.substr(0, end);
  // Without a separator the part is all that remains, and the next call gives an empty one.
  rest_.remove_prefix(end == std::string_view::npos ? rest_.size() : end + kSeparator.size());
  return part;
}

std::vector<std::string_view> CutIntoPieces(std::string_view text) {
  uint32_t state = 2166136261u;
  for (const unsigned char c : text) state = (state ^ c) * 16777619u;
  std::vector<std::string_view> pieces;
  while (!text.empty()) {
    state = state * 1664525u + 1013904223u;
    // The top byte picks the length: 0x2F is 47, 47 % 16 is 15, so 16 bytes, or fewer at the
    // text's end.
    pieces.push_back(text.substr(0, 1 + (state >> 24) % 16));
    text.remove_prefix(pieces.back().size());
  }
  return pieces;
}

void Fail(const char* check, const std::string& detail) {
  std::fprintf(stderr, "fuzz check failed: %s\n%s\n", check, detail.c_str());
  std::abort();
}

std::string Shown(std::string_view bytes) {
  std::string shown;
  for (const unsigned char c : bytes) {
    // The backslash is escaped too, so a literal \x0A in the input can't pass for a line feed.
    if (c >= 0x20 && c < 0x7f && c != '\\') {
      shown += static_cast<char>(c);
    } else {
      char escaped[8];
      std::snprintf(escaped, sizeof escaped, "\\x%02X", c);
      shown += escaped;
    }
  }
  return shown;
}

std::string WithLineFeeds(std::string_view text) {
  std::string result;
  for (size_t i = 0; i < text.size(); ++i) {
    if (text[i] == '\r') {
      result += '\n';
      // Skips the LF of a pair, so CR CR LF gives two line feeds.
      if (i + 1 < text.size() && text[i + 1] == '\n') ++i;
    } else {
      result += text[i];
    }
  }
  return result;
}

}  // namespace qm::fuzz
