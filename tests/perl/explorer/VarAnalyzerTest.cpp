// Variable tokens split into sigil, package and name.
#include "perl/explorer/VarAnalyzer.h"

#include <gtest/gtest.h>

#include "tests/perl/support/PerlTrace.h"

namespace qm {
namespace {

using test::U;
using test::Utf8;

// Splits variable tokens into package and name and compares both; the name keeps its sigil, and
// old "'" separators come out as "::".
TEST(VarAnalyzer, SplitsPackageAndName) {
  const struct {
    const char* token;
    const char* package;
    const char* varName;
  } rows[] = {
      {"$Foo::bar", "Foo", "$bar"},
      {"$main'x", "main", "$x"},
      {"$::y", "main", "$y"},
      {"$#list", "", "@list"},
      {"@A'B'c", "A::B", "@c"},
      {"%Foo::Bar::h", "Foo::Bar", "%h"},
      {"$$ref", "", "$ref"},
      {"$x", "", "$x"},
      {"$a:", "a", "$"},
      {"$", "", "$"},
  };
  // One analyzer takes all rows, and its results are read before the next Analyze. "$$ref" after
  // "%Foo::Bar::h" must have an empty package, so nothing may carry over.
  TVarAnalyzer analyzer;
  for (const auto& row : rows) {
    SCOPED_TRACE(row.token);
    const std::u16string token = U(row.token);
    ASSERT_TRUE(analyzer.Analyze(token.data(), static_cast<int32_t>(token.size())));
    EXPECT_EQ(Utf8(analyzer.Package()), row.package);
    EXPECT_EQ(Utf8(analyzer.VarName()), row.varName);
  }
}

TEST(VarAnalyzer, RefusesTokensWithoutAPrefix) {
  TVarAnalyzer analyzer;
  EXPECT_FALSE(analyzer.Analyze(u"&foo", 4));
  EXPECT_FALSE(analyzer.Analyze(u"*glob", 5));
  EXPECT_FALSE(analyzer.Analyze(u"", 0));
  // A null token is refused whatever length is given with it, as is an empty one.
  EXPECT_FALSE(analyzer.Analyze(nullptr, 3));
}

}  // namespace
}  // namespace qm
