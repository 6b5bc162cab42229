/*
 * Checks the functions that turn raw watch answers into states and texts. A type number or
 * reference kind becomes a TWatchResultState, a scalar's answer is split into kind and text, and a
 * list answer is cut into items. The tests use literal input and share no state.
 */
#include "debug/WatchValue.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace qm {
namespace {

using State = TWatchResultState;

// Types 3 to 5 all mean Undefined; a number outside 0 to 5 on either side gives NotAvailable.
TEST(WatchValue, ResultTypesMapToStates) {
  const std::pair<int32_t, State> cases[] = {
      {0, State::Scalar},    {1, State::Array},     {2, State::Hash},         {3, State::Undefined},
      {4, State::Undefined}, {5, State::Undefined}, {6, State::NotAvailable}, {-1, State::NotAvailable},
  };
  for (const auto& [type, state] : cases) {
    SCOPED_TRACE(type);
    EXPECT_EQ(ResultStateOfType(type), state);
  }
}

// The comparison is case-sensitive: "HASH" is known, while "hash" falls to OtherReference.
TEST(WatchValue, ReferenceKindsMapToStates) {
  const std::pair<std::string_view, State> cases[] = {
      {"", State::Scalar},
      {"REF", State::Reference},
      {"SCALAR", State::ScalarReference},
      {"ARRAY", State::ArrayReference},
      {"HASH", State::HashReference},
      {"CODE", State::CodeReference},
      {"GLOB", State::GlobReference},
      {"Regexp", State::OtherReference},
      {"hash", State::OtherReference},
  };
  for (const auto& [field, state] : cases) {
    SCOPED_TRACE(std::string(field));
    EXPECT_EQ(RefKindOf(field), state);
  }
}

TEST(WatchValue, AScalarsTextIsEverythingAfterItsKind) {
  // Only the first comma separates, so the one inside the text stays. Nothing before it means a
  // plain scalar.
  const TScalarValue plain = SplitScalarValue(",abc,def");
  EXPECT_EQ(plain.state, State::Scalar);
  EXPECT_EQ(plain.text, "abc,def");
  const TScalarValue hash = SplitScalarValue("HASH,HASH(0x55d0)");
  EXPECT_EQ(hash.state, State::HashReference);
  EXPECT_EQ(hash.text, "HASH(0x55d0)");
  const TScalarValue kindOnly = SplitScalarValue("CODE");
  EXPECT_EQ(kindOnly.state, State::CodeReference);
  EXPECT_EQ(kindOnly.text, "");
}

TEST(WatchValue, ItemsAreCutByTheirLengths) {
  using namespace std::string_literals;
  // A length is four bytes, low byte first: 4, then "abcd". The s suffix keeps the zero bytes in
  // the string.
  EXPECT_EQ(CutValueItems("\4\0\0\0abcd\1\0\0\0e"s), (std::vector<std::string_view>{"abcd", "e"}));
  EXPECT_EQ(CutValueItems("\0\0\0\0\2\0\0\0,,"s), (std::vector<std::string_view>{"", ",,"}));
  EXPECT_EQ(CutValueItems(""), std::vector<std::string_view>{});
  // An item that claims more than remains ends the list; so does a broken length.
  EXPECT_EQ(CutValueItems("\1\0\0\0a\x09\0\0\0bc"s), std::vector<std::string_view>{"a"});
  // After "a" only two bytes remain, too few for a length.
  EXPECT_EQ(CutValueItems("\1\0\0\0a\1\0"s), std::vector<std::string_view>{"a"});
}

}  // namespace
}  // namespace qm
