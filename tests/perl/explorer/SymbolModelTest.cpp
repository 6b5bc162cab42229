// The orders of the symbol lists: ordinal while filled, ASCII letters folded when handed out.
#include "perl/explorer/SymbolModel.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>

#include "tests/perl/support/PerlTrace.h"

namespace qm {
namespace {

// Checks the two orders a TVarList can have and the lookup by name. Add inserts symbols one by
// one, and the list keeps them in ordinal order, which is the order Find is tested on.
// SortCaseFolded then rearranges the list for handing out, and Names reads the result back as
// plain strings to compare.
std::vector<std::string> Names(const TVarList& list) {
  std::vector<std::string> names;
  for (int32_t i = 0; i < list.Count(); ++i) names.push_back(list.Items(i).GetName());
  return names;
}

void Add(TVarList& list, std::u16string_view name) {
  auto symbol = std::make_unique<TVarSymbol>();
  symbol->SetName(name);
  list.Insert(std::move(symbol));
}

TEST(SymbolModel, FillsInOrdinalOrderAndFindsByName) {
  TVarList list;
  for (const char16_t* name : {u"b", u"B", u"ab", u"a", u"_"}) Add(list, name);
  // By code unit "B" is 0x42, "_" 0x5F and "a" 0x61, so capitals come before the underscore and
  // small letters after it. Find keeps to the exact case: "A" is not found although "a" is there.
  EXPECT_EQ(Names(list), (std::vector<std::string>{"B", "_", "a", "ab", "b"}));
  EXPECT_EQ(list.Find(u"ab"), &list.Items(3));
  EXPECT_EQ(list.Find(u"A"), nullptr);
}

TEST(SymbolModel, HandsOutWithAsciiLettersFoldedShorterFirst) {
  TVarList list;
  for (const char16_t* name : {u"ab", u"a", u"B"}) Add(list, name);
  list.SortCaseFolded();
  EXPECT_EQ(Names(list), (std::vector<std::string>{"a", "ab", "B"}));
}

TEST(SymbolModel, NamesEqualButForCaseKeepTheirOrdinalOrder) {
  // Every upper and lower case spelling of "abcdef", added in a shuffled order.
  std::vector<std::u16string> spellings;
  // Each of the six bits makes one letter a capital: mask 5, bits 0 and 2, gives "AbCdef".
  for (int mask = 0; mask < 64; ++mask) {
    std::u16string name = u"abcdef";
    for (int bit = 0; bit < 6; ++bit)
      if (mask & (1 << bit)) name[bit] = static_cast<char16_t>(name[bit] - u'a' + u'A');
    spellings.push_back(name);
  }
  std::vector<std::u16string> shuffled = spellings;
  // The seed is fixed so that a failure can be repeated with the same library.
  std::shuffle(shuffled.begin(), shuffled.end(), std::mt19937(7));
  TVarList list;
  for (const auto& name : shuffled) Add(list, name);
  // These two differ from the spellings in length only, so they must frame the whole group
  // whatever their case.
  Add(list, u"abcde");
  Add(list, u"ABCDEFG");
  list.SortCaseFolded();

  // The group's expected order is the plain ordinal one, from "ABCDEF" to "abcdef".
  std::sort(spellings.begin(), spellings.end());
  std::vector<std::string> expected{"abcde"};
  for (const auto& name : spellings) expected.push_back(test::Utf8(name));
  expected.push_back("ABCDEFG");
  EXPECT_EQ(Names(list), expected);
}

}  // namespace
}  // namespace qm
