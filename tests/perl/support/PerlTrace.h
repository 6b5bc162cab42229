// Test helpers for the Perl symbol tokenizer: UTF-16 literals from UTF-8, feeding a text in
// pieces, and the tokenizer's events recorded as text.
#pragma once

#include <cstdint>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

#include "perl/symbols/PerlTokenParser.h"

namespace qm::test {

std::u16string U(std::string_view utf8);
std::string Utf8(std::u16string_view text);

// How a text is handed to the parser.
enum class TFeed { Whole, ByLine, ByUnit };

// One event of the parser: a statement event has length -1.
struct TPerlEvent {
  int32_t offset = 0;
  int32_t length = -1;
  int32_t kind = 0;
  std::u16string tokenText;  // what TokenText gave, when not null
  friend bool operator==(const TPerlEvent&, const TPerlEvent&) = default;
};

// For GoogleTest's messages.
void PrintTo(const TPerlEvent& event, std::ostream* out);

// Runs a fresh Reset, the feed and Finish, and returns every event in order.
std::vector<TPerlEvent> Tokenize(TPerlTokenParser& parser, std::u16string_view text, TFeed feed = TFeed::Whole);

// Events as "kind:text" words, statement events as "#kind"; the text of a name event is the
// source slice it covers, with line ends, tabs, spaces and backslashes escaped.
std::string CompactTrace(const std::vector<TPerlEvent>& events, std::u16string_view text);

// The same, one event a line, name events led by their 1-based line:column.
std::string LineTrace(const std::vector<TPerlEvent>& events, std::u16string_view text);

std::string Escape(std::u16string_view text);

}  // namespace qm::test
