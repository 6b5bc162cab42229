// Tests of the bounded UTF-16 compares.
#include "foundation/WideCompare.h"

#include <gtest/gtest.h>

#include <string>

namespace qm {
namespace {

struct Row {
  const char* name;
  std::u16string s1;
  std::u16string s2;
  // Counted in UTF-16 code units. No row goes beyond its strings' lengths, since a zero unit does
  // not end the compare.
  size_t maxLen;
  // The exact difference of the first unequal units, not merely its sign.
  int exact;   // expected WideStrLComp
  int folded;  // expected WideStrLIComp
};

TEST(WideCompare, ComparesCodeUnitsUpToMaxLenFoldingOnlyAsciiLetters) {
  using namespace std::string_literals;
  // Folding can turn the order round: "a" against "C" gives 97 - 67 = 30 exactly, but 65 - 67 = -2
  // folded. Unsigned units make 0xFFFF - 'a' 65438, where signed ones would give -98.
  const Row rows[] = {
      {"equal text", u"perl", u"perl", 4, 0, 0},
      {"difference beyond MaxLen", u"abcX", u"abcY", 3, 0, 0},
      {"MaxLen 0", u"a", u"b", 0, 0, 0},
      {"zero units do not stop the compare", u"a\0b"s, u"a\0c"s, 3, 'b' - 'c', 'B' - 'C'},
      {"units compare unsigned", u"\xFFFF", u"a", 1, 0xFFFF - 'a', 0xFFFF - 'A'},
      {"ASCII letters of both cases", u"Sub_Name", u"sUB_nAME", 8, 'S' - 's', 0},
      {"folded difference is of upcased units", u"a", u"C", 1, 'a' - 'C', 'A' - 'C'},
      {"accented letters keep their case", u"\u00E9", u"\u00C9", 1, 0xE9 - 0xC9, 0xE9 - 0xC9},
      {"full-width letters keep their case", u"\uFF41", u"\uFF21", 1, 0xFF41 - 0xFF21, 0xFF41 - 0xFF21},
      {"backquote is no letter", u"`", u"@", 1, '`' - '@', '`' - '@'},
      {"brace is no letter", u"{", u"[", 1, '{' - '[', '{' - '['},
      {"Japanese text", u"漢字", u"漢字", 2, 0, 0},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    // Passing bare pointers leaves maxLen as the only bound.
    EXPECT_EQ(WideStrLComp(row.s1.data(), row.s2.data(), row.maxLen), row.exact);
    EXPECT_EQ(WideStrLIComp(row.s1.data(), row.s2.data(), row.maxLen), row.folded);
  }
}

}  // namespace
}  // namespace qm
