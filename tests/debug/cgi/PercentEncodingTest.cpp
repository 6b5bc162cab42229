#include "debug/cgi/PercentEncoding.h"

#include <gtest/gtest.h>

#include <random>
#include <string>

#include "tests/debug/cgi/PerlOracle.h"

namespace qm {
namespace {

using namespace std::string_literals;

TEST(PercentEncodingTest, EncodesEveryByteButLettersDigitsAndFourMarks) {
  struct Case {
    std::string text, encoded;
  };
  const Case cases[] = {
      {"", ""},
      {"x y", "x%20y"},
      {"a_b", "a%5Fb"},
      {"`*-.", "`*-."},
      {"AZaz09", "AZaz09"},
      {"~+/&=%", "%7E%2B%2F%26%3D%25"},
      {"\x00\x7F\x80\xFF"s, "%00%7F%80%FF"},
      {"\x93\xFA\x96\x7B", "%93%FA%96%7B"},  // Shift_JIS bytes
  };
  for (const Case& c : cases) EXPECT_EQ(PercentEncode(c.text), c.encoded) << c.text;
}

TEST(PercentEncodingTest, DecodesOnlyPercentWithTwoHexDigits) {
  struct Case {
    std::string text, decoded;
  };
  const Case cases[] = {
      {"%4a%zz%4", "J%zz%4"},
      {"a+b", "a+b"},
      {"%41%4", "A%4"},
      {"%", "%"},
      {"%%41", "%A"},
      {"%00x"s, "\0x"s},
      {"%e6%97%A5", "\xE6\x97\xA5"},
      {"", ""},
  };
  for (const Case& c : cases) EXPECT_EQ(PercentDecode(c.text), c.decoded) << c.text;
}

TEST(PercentEncodingTest, EncodeBlanksTouchesNothingElse) {
  EXPECT_EQ(EncodeBlanks(" a%b  "), "%20a%b%20%20");
  EXPECT_EQ(EncodeBlanks(""), "");
}

std::string RandomBytes(size_t size, std::mt19937& random, std::string_view favoured = {}) {
  std::string bytes(size, '\0');
  std::uniform_int_distribution<int> byte(0, 255);
  for (char& ch : bytes) {
    const int pick = byte(random);
    // Half from the favoured set, so that decoding meets many '%' and digit pairs.
    ch = !favoured.empty() && pick < 128 ? favoured[static_cast<size_t>(pick) % favoured.size()]
                                         : static_cast<char>(byte(random));
  }
  return bytes;
}

TEST(PercentEncodingTest, EncodesRandomBytesAsThePerlSubstitutionDoes) {
  std::mt19937 random(1234);
  const std::string bytes = RandomBytes(200000, random);
  const std::string perl = test::RunPerl(
      R"(binmode STDIN; binmode STDOUT; local $/; $_ = <STDIN>; s/([^A-Za-z0-9*\-.\x60])/sprintf("%%%02X",ord $1)/ge; print)",
      bytes);
  EXPECT_TRUE(PercentEncode(bytes) == perl) << "differs from perl's substitution";
}

TEST(PercentEncodingTest, DecodesRandomBytesAsUriUnescapeDoes) {
  QM_SKIP_WITHOUT_PERL_MODULE("URI::Escape", "liburi-perl");
  std::mt19937 random(5678);
  const std::string bytes = RandomBytes(200000, random, "%%%%0123456789abcdefABCDEFgG+");
  const std::string perl =
      test::RunPerl("use URI::Escape; binmode STDIN; binmode STDOUT; local $/; print uri_unescape(<STDIN>)", bytes);
  EXPECT_TRUE(PercentDecode(bytes) == perl) << "differs from uri_unescape";
  EXPECT_EQ(PercentDecode(PercentEncode(bytes)), bytes);
}

}  // namespace
}  // namespace qm
