/*
 * Checks the secret that a debugger connection carries: how it is made, how two are compared, and
 * how it is cut from the greeting. A greeting without a secret gives no value, while "secret="
 * gives an empty one.
 */
#include "debug/DebugSecret.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

namespace qm {
namespace {

TEST(DebugSecret, EachSecretIsNewHexadecimalTextOfTheRandomBytes) {
  const std::optional<std::string> first = MakeDebugSecret();
  const std::optional<std::string> second = MakeDebugSecret();
  ASSERT_TRUE(first && second);
  // Each random byte is written as two hexadecimal digits, so the text is twice as long as the
  // bytes.
  EXPECT_EQ(first->size(), 2 * kDebugSecretBytes);
  EXPECT_EQ(first->find_first_not_of("0123456789abcdef"), std::string::npos) << *first;
  EXPECT_NE(*first, *second);
}

// An empty expected secret matches nothing, not even an empty one, so a session that has no secret
// accepts no greeting. The zero-byte row needs its explicit length of 7 to reach the comparison
// whole.
TEST(DebugSecret, OnlyTheWholeSecretIsTheSame) {
  struct Case {
    const char* name;
    std::string given;
    std::string expected;
    bool same;
  };
  const Case cases[] = {
      {"equal", "0a1b2c", "0a1b2c", true},
      {"last byte differs", "0a1b2d", "0a1b2c", false},
      {"first byte differs", "1a1b2c", "0a1b2c", false},
      {"a prefix", "0a1b2", "0a1b2c", false},
      {"longer", "0a1b2c0", "0a1b2c", false},
      {"padded with zero bytes", std::string("0a1b2c\0", 7), "0a1b2c", false},
      {"empty given", "", "0a1b2c", false},
      {"nothing expected is never matched", "", "", false},
      {"case matters", "0A1B2C", "0a1b2c", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(SameSecret(c.given, c.expected), c.same);
  }
}

// The secret counts only as the last word, begun by a space or the start of the text. A trailing
// space or "xsecret=" leaves the greeting uncut. When it is cut, the space before it goes too.
TEST(DebugSecret, TheGreetingsLastWordCarriesTheSecret) {
  struct Case {
    const char* greeting;
    const char* text;
    std::optional<std::string_view> secret;
  };
  const Case cases[] = {
      {"ReDizod 1.00 perl 5.036000 secret=ab12", "ReDizod 1.00 perl 5.036000", "ab12"},
      {"secret=ab12", "", "ab12"},
      {"ReDizod 1.00 secret=", "ReDizod 1.00", ""},
      {"ReDizod 1.00 perl 5.036000", "ReDizod 1.00 perl 5.036000", std::nullopt},
      {"ReDizod secret=ab12 perl", "ReDizod secret=ab12 perl", std::nullopt},
      {"ReDizod 1.00 secret=ab12 ", "ReDizod 1.00 secret=ab12 ", std::nullopt},
      {"ReDizod xsecret=ab12", "ReDizod xsecret=ab12", std::nullopt},
      {"", "", std::nullopt},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.greeting);
    const TGreetingParts parts = SplitGreeting(c.greeting);
    EXPECT_EQ(parts.text, c.text);
    EXPECT_EQ(parts.secret, c.secret);
  }
}

}  // namespace
}  // namespace qm
