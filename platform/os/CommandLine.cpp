// Turning a command line typed by the user into argv words.
#include "platform/os/CommandLine.h"

namespace qm {

namespace {

bool IsBlank(char c) { return c == ' ' || c == '\t' || c == '\n'; }

bool EscapableInDoubleQuotes(char c) { return c == '$' || c == '`' || c == '"' || c == '\\' || c == '\n'; }

}  // namespace

// Only a blank or the end of the text closes a word, so quoted and bare parts that touch are
// joined: a"b c"'d' gives the single word ab cd.
std::vector<std::string> SplitCommandLine(std::string_view text) {
  std::vector<std::string> words;
  std::string word;
  bool inWord = false;  // a word has begun, even if it is still empty ("")
  size_t i = 0;
  while (i < text.size()) {
    const char c = text[i];
    if (IsBlank(c)) {
      if (inWord) words.push_back(std::move(word));
      // A moved-from string has an unspecified value; clearing it gives the next word an empty
      // start.
      word.clear();
      inWord = false;
      ++i;
    } else if (c == '\\') {
      if (i + 1 == text.size()) {
        word += '\\';
        inWord = true;
        ++i;
      } else if (text[i + 1] == '\n') {
        // Neither adds to the word nor ends it, and inWord stays as it was.
        i += 2;
      } else {
        word += text[i + 1];
        inWord = true;
        i += 2;
      }
    } else if (c == '\'') {
      const size_t close = text.find('\'', i + 1);
      // Columns count from 1, so a quote at index 4 is reported as column 5.
      if (close == std::string_view::npos)
        throw ECommandLineError::Fmt("Unclosed single quote at column %zu", i + 1);
      word.append(text.substr(i + 1, close - i - 1));
      inWord = true;
      i = close + 1;
    } else if (c == '"') {
      const size_t open = i++;
      inWord = true;
      for (;;) {
        if (i >= text.size()) throw ECommandLineError::Fmt("Unclosed double quote at column %zu", open + 1);
        const char d = text[i];
        if (d == '"') {
          ++i;
          break;
        }
        // Before any other character the backslash is kept: "a\d" yields a\d, the backslash now
        // and the d on the next turn.
        if (d == '\\' && i + 1 < text.size() && EscapableInDoubleQuotes(text[i + 1])) {
          if (text[i + 1] != '\n') word += text[i + 1];
          i += 2;
        } else {
          word += d;
          ++i;
        }
      }
    } else {
      word += c;
      inWord = true;
      ++i;
    }
  }
  // Text that doesn't end in a blank leaves its last word to be stored here.
  if (inWord) words.push_back(std::move(word));
  return words;
}

}  // namespace qm
