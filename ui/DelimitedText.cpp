// Splitting a delimited text into its items.
#include "ui/DelimitedText.h"

namespace qm {

namespace {

constexpr char kQuote = '"';

// Blanks and control characters; the bytes of a multi-byte UTF-8 character are none of them.
bool IsBlank(char c) { return c != '\0' && static_cast<unsigned char>(c) <= ' '; }

// From an opening quote to its closing quote, or to the end when there is none.
std::string ReadQuoted(std::string_view text, size_t& at) {
  std::string item;
  ++at;
  while (at < text.size()) {
    const char c = text[at++];
    if (c != kQuote) {
      item += c;
    } else if (at < text.size() && text[at] == kQuote) {
      item += kQuote;
      ++at;
    } else {
      break;
    }
  }
  return item;
}

}  // namespace

std::vector<std::string> SplitDelimitedText(std::string_view text, char delimiter) {
  // A NUL ends the text, as it always has for these lists.
  text = text.substr(0, text.find('\0'));
  std::vector<std::string> items;
  size_t at = 0;
  const auto skipBlanks = [&] {
    while (at < text.size() && IsBlank(text[at])) ++at;
  };
  skipBlanks();
  while (at < text.size()) {
    if (text[at] == kQuote) {
      items.push_back(ReadQuoted(text, at));
    } else {
      const size_t from = at;
      while (at < text.size() && !IsBlank(text[at]) && text[at] != delimiter) ++at;
      items.emplace_back(text.substr(from, at - from));
    }
    skipBlanks();
    if (at < text.size() && text[at] == delimiter) {
      if (at + 1 == text.size()) items.emplace_back();
      ++at;
      skipBlanks();
    }
  }
  return items;
}

}  // namespace qm
