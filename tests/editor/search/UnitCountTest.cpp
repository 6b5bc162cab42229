// The unit count against a plain loop: every length and alignment around the eight-unit steps,
// units that differ from the one counted only in their high byte, and a run long enough that the
// per-lane tallies are summed more than once.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <random>
#include <string>

#include "editor/search/UnitCount.h"

namespace qm {
namespace {

int64_t PlainCount(const char16_t* units, int64_t count, char16_t unit) {
  return std::count(units, units + count, unit);
}

TEST(UnitCount, EqualsAPlainCountAtEveryLengthAndAlignment) {
  std::mt19937 random(20261213);
  // LF, CR, a unit whose low byte is LF's, and a kanji.
  const char16_t pieces[] = {u'\n', u'\r', u'\x010A', u'\x6F22', u'a'};
  std::u16string text;
  for (int i = 0; i < 200; ++i) text += pieces[random() % std::size(pieces)];
  for (int64_t from = 0; from < 9; ++from)
    for (int64_t count = 0; from + count <= static_cast<int64_t>(text.size()); ++count)
      ASSERT_EQ(CountUnit(text.data() + from, count, u'\n'), PlainCount(text.data() + from, count, u'\n'))
          << from << "+" << count;
}

TEST(UnitCount, ARunOfOnlyTheUnitLongerThanATallyHolds) {
  const std::u16string text(8 * 32767 * 2 + 13, u'\n');
  EXPECT_EQ(CountUnit(text.data(), static_cast<int64_t>(text.size()), u'\n'), static_cast<int64_t>(text.size()));
  EXPECT_EQ(CountUnit(text.data(), static_cast<int64_t>(text.size()), u'\r'), 0);
}

}  // namespace
}  // namespace qm
