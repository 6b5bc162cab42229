/*
 * Turns a run of the Perl tokenizer into a list of comparable events and prints such a list as
 * text. Tokenize hooks a Recorder to the parser's two handlers, resets the parser, feeds it the
 * text in the chosen pieces, finishes it and hands the recorded list out. The trace functions need
 * that list together with the same text, because a name event holds only an offset and a length
 * into it.
 */
#include "tests/perl/support/PerlTrace.h"

#include <algorithm>

#include "platform/rtl/Utf.h"

namespace qm::test {

std::u16string U(std::string_view utf8) { return Utf8ToUtf16(utf8); }
std::string Utf8(std::u16string_view text) { return Utf16ToUtf8(text); }

namespace {

// The handlers hold this object's address, so it must stay in place and must not outlive the
// parser. The destructor empties both handlers, which lets one parser serve several Tokenize calls
// in a row.
class Recorder {
public:
  explicit Recorder(TPerlTokenParser& parser) : parser_(parser) {
    parser_.OnName = TPerlTokenParser::TNameEvent::Of<&Recorder::Name>(this);
    parser_.OnStatement = TPerlTokenParser::TStatementEvent::Of<&Recorder::Statement>(this);
  }
  ~Recorder() {
    parser_.OnName = {};
    parser_.OnStatement = {};
  }
  std::vector<TPerlEvent> events;

private:
  void Name(int32_t offset, int32_t length, TPerlNameKind kind) {
    TPerlEvent event{offset, length, static_cast<int32_t>(kind), {}};
    event.tokenText = parser_.TokenText();
    events.push_back(std::move(event));
  }
  void Statement(TPerlStatementKind kind) { events.push_back(TPerlEvent{0, -1, static_cast<int32_t>(kind), {}}); }

  TPerlTokenParser& parser_;
};

// 1-based line and column of an offset, counting CR LF, LF CR, LF and CR as one line end each.
std::pair<int, int> LineColumn(std::u16string_view text, int32_t offset) {
  int line = 1, column = 1;
  for (int32_t i = 0; i < offset && i < static_cast<int32_t>(text.size()); ++i) {
    const char16_t ch = text[i];
    if (ch == u'\n' || ch == u'\r') {
      const char16_t other = ch == u'\n' ? u'\r' : u'\n';
      if (i + 1 < offset && text[i + 1] == other) ++i;
      ++line;
      column = 1;
    } else {
      ++column;
    }
  }
  return {line, column};
}

std::u16string_view Slice(std::u16string_view text, const TPerlEvent& event) {
  const auto size = static_cast<int32_t>(text.size());
  // Both ends are held inside the text, so an event that reaches past it gives a shorter or empty
  // slice instead of a throw from substr.
  const int32_t from = std::clamp(event.offset, 0, size);
  const int32_t to = std::clamp(event.offset + event.length, from, size);
  return text.substr(from, to - from);
}

}  // namespace

std::vector<TPerlEvent> Tokenize(TPerlTokenParser& parser, std::u16string_view text, TFeed feed) {
  Recorder recorder(parser);
  parser.Reset();
  const auto size = static_cast<int32_t>(text.size());
  switch (feed) {
    case TFeed::Whole:
      parser.Parse(text.data(), size);
      break;
    case TFeed::ByUnit:
      for (int32_t i = 0; i < size; ++i) parser.Parse(text.data() + i, 1);
      break;
    case TFeed::ByLine: {
      int32_t from = 0;
      for (int32_t i = 0; i < size; ++i)
        if (text[i] == u'\n' || text[i] == u'\r') {
          // A line end unit is a piece of its own, so CR LF is split: "a\r\nb" is fed as "a", CR,
          // an empty piece, LF and "b".
          parser.Parse(text.data() + from, i - from);
          parser.Parse(text.data() + i, 1);
          from = i + 1;
        }
      parser.Parse(text.data() + from, size - from);
      break;
    }
  }
  parser.Finish();
  // The list is a member and would be copied without the move. The result is built before the
  // recorder is destroyed.
  return std::move(recorder.events);
}

void PrintTo(const TPerlEvent& event, std::ostream* out) {
  if (event.length < 0)
    *out << "#" << event.kind;
  else
    *out << event.kind << "@" << event.offset << "+" << event.length << ":" << Escape(event.tokenText);
}

std::string Escape(std::u16string_view text) {
  std::string out;
  size_t plain = 0;  // runs are converted whole, so that surrogate pairs stay together
  // Converts the pending run up to end and steps over the unit at end, which the caller writes as
  // an escape. For "a b" the space at 1 flushes "a" and sets plain to 2; the tail after the loop
  // adds "b".
  auto flush = [&](size_t end) {
    out += Utf16ToUtf8(text.substr(plain, end - plain));
    plain = end + 1;
  };
  for (size_t i = 0; i < text.size(); ++i) {
    const char* escaped = nullptr;
    switch (text[i]) {
      case u'\n': escaped = "\\n"; break;
      case u'\r': escaped = "\\r"; break;
      case u'\t': escaped = "\\t"; break;
      case u' ': escaped = "\\s"; break;
      case u'\\': escaped = "\\\\"; break;
      // Continues the for loop, so an ordinary unit only lengthens the pending run and does not
      // reach flush.
      default: continue;
    }
    flush(i);
    out += escaped;
  }
  if (plain < text.size()) out += Utf16ToUtf8(text.substr(plain));
  return out;
}

std::string CompactTrace(const std::vector<TPerlEvent>& events, std::u16string_view text) {
  std::string out;
  for (const TPerlEvent& event : events) {
    if (!out.empty()) out += ' ';
    if (event.length < 0)
      out += "#" + std::to_string(event.kind);
    else
      out += std::to_string(event.kind) + ":" + Escape(Slice(text, event));
  }
  return out;
}

std::string LineTrace(const std::vector<TPerlEvent>& events, std::u16string_view text) {
  std::string out;
  for (const TPerlEvent& event : events) {
    if (event.length < 0) {
      out += "  statement " + std::to_string(event.kind) + "\n";
      continue;
    }
    const auto [line, column] = LineColumn(text, event.offset);
    out += std::to_string(line) + ":" + std::to_string(column) + " " + std::to_string(event.kind) + " " +
           Escape(Slice(text, event)) + "\n";
  }
  return out;
}

}  // namespace qm::test
