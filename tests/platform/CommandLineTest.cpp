/*
 * Splits command lines with SplitCommandLine and compares the resulting words, then checks that a
 * quote left open raises ECommandLineError.
 */
#include "platform/os/CommandLine.h"

#include <gtest/gtest.h>

namespace qm {
namespace {

using Words = std::vector<std::string>;

TEST(SplitCommandLine, FollowsTheShellsQuotingWithoutExpanding) {
  struct Row {
    const char* text;
    Words words;
  };
  // Between double quotes a backslash disappears only before a dollar sign, backquote, double
  // quote, backslash or line end, so \n and \a keep theirs there. An empty pair of quotes still
  // makes a word, while blank text makes none.
  const Row rows[] = {
      {"", {}},
      {" \t\n ", {}},
      {"perl -w script.pl", {"perl", "-w", "script.pl"}},
      {"  a   b  ", {"a", "b"}},
      {"'a b' c", {"a b", "c"}},
      {"'it''s'", {"its"}},
      {"'$HOME \\n \"x\"'", {"$HOME \\n \"x\""}},
      {"\"a b\"", {"a b"}},
      {"\"\\$ \\` \\\" \\\\\"", {"$ ` \" \\"}},
      {"\"\\n \\a\"", {"\\n \\a"}},
      {"\"one\\\ntwo\"", {"onetwo"}},
      {"\"'single' inside\"", {"'single' inside"}},
      {"a\\ b", {"a b"}},
      {"\\'quoted\\'", {"'quoted'"}},
      {"a\\\nb", {"ab"}},
      {"trailing\\", {"trailing\\"}},
      {"x\"y z\"'w'", {"xy zw"}},
      {"\"\" ''", {"", ""}},
      {"a '' b", {"a", "", "b"}},
      {"$HOME ~ *.pl a|b c;d #e", {"$HOME", "~", "*.pl", "a|b", "c;d", "#e"}},
      {"-e 'print \"日本語\\n\"'", {"-e", "print \"日本語\\n\""}},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.text);
    EXPECT_EQ(SplitCommandLine(row.text), row.words);
  }
}

TEST(SplitCommandLine, AnUnclosedQuoteIsAnError) {
  // In the third text the last quote is escaped and so closes nothing; in the fourth a closed pair
  // comes before the open one.
  for (const char* text : {"'open", "a \"open", "\"escaped quote \\\"", "ok 'x' 'y"}) {
    SCOPED_TRACE(text);
    EXPECT_THROW(SplitCommandLine(text), ECommandLineError);
  }
}

}  // namespace
}  // namespace qm
