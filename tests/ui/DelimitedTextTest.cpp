/*
 * Runs a table of texts through SplitDelimitedText with '|' as the delimiter and compares the
 * items in order, covering blanks, quotes, empty items and an embedded NUL.
 */
#include "ui/DelimitedText.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace qm {
namespace {

TEST(SplitDelimitedText, ItemsEndAtTheDelimiterOrABlankUnlessQuoted) {
  struct Row {
    const char* name;
    std::string text;
    std::vector<std::string> items;
  };
  // "a|" ends in an empty item, but "a| " does not: the blank after the delimiter takes that item
  // away. The NUL row passes its length of 6, because a string built from the bare literal would
  // stop at the NUL and leave nothing behind it to ignore.
  const Row rows[] = {
      {"three items", "a|b|c", {"a", "b", "c"}},
      {"an empty first item", "|文字|矩形", {"", "文字", "矩形"}},
      {"an empty middle item", "a||c", {"a", "", "c"}},
      {"a delimiter at the end gives an empty last item", "a|", {"a", ""}},
      {"blanks after a last delimiter give none", "a| ", {"a"}},
      {"an empty text has no items", "", {}},
      {"only blanks have no items", " \t ", {}},
      {"a blank ends an item", "a b|c", {"a", "b", "c"}},
      {"blanks around delimiters are dropped", " a | b ", {"a", "b"}},
      {"a quoted item keeps blanks and delimiters", "\"a b|c\"|d", {"a b|c", "d"}},
      {"a doubled quote stands for one", "\"say \"\"hi\"\"\"", {"say \"hi\""}},
      {"an unclosed quote runs to the end", "\"a|b", {"a|b"}},
      {"text right after a closing quote is an item of its own", "\"a\"b|c", {"a", "b", "c"}},
      {"a NUL ends the text", std::string("a|b\0|c", 6), {"a", "b"}},
      {"the code names", "SJIS|JIS|EUC-JP|UTF16LE|UTF16BE|UTF8|UTF8N",
       {"SJIS", "JIS", "EUC-JP", "UTF16LE", "UTF16BE", "UTF8", "UTF8N"}},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    EXPECT_EQ(SplitDelimitedText(row.text, '|'), row.items);
  }
}

}  // namespace
}  // namespace qm
