/*
 * Feeds pieces of a greeting to the reader and checks the state, text and rest it ends with. The
 * text ends at the first zero byte, and what follows that zero in the same piece is kept as the
 * rest. A greeting past its limit leaves neither text nor rest.
 */
#include "debug/GreetingReader.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/debug/RecordingHandler.h"

namespace qm {
namespace {

using namespace std::string_literals;
using test::Printable;

struct GreetingCase {
  const char* name;
  std::vector<std::string> pieces;
  TGreetingState state;
  std::string text;
  std::string rest;
};

TEST(GreetingReader, StopsAtTheFirstZeroAndKeepsWhatFollows) {
  // The limit counts the text without its zero: kMaxGreeting bytes and then a zero are complete,
  // one more byte is too long.
  const std::string longest(TGreetingReader::kMaxGreeting, 'g');
  const GreetingCase cases[] = {
      {"in one piece", {"ReDizod 1.00\0"s}, TGreetingState::Complete, "ReDizod 1.00", ""},
      {"in several pieces", {"Re", "Diz", "od\0"s}, TGreetingState::Complete, "ReDizod", ""},
      {"zero bytes after the first go to the frames", {"x\0\0\0"s}, TGreetingState::Complete, "x", "\0\0"s},
      {"the start of a frame after it", {"hi\0\5\0\0\0D,"s}, TGreetingState::Complete, "hi", "\5\0\0\0D,"s},
      {"bytes after a complete greeting are not taken", {"a\0b"s, "c"}, TGreetingState::Complete, "a", "b"},
      {"no zero yet", {"half"}, TGreetingState::Incomplete, "half", ""},
      {"at the limit", {longest, "\0"s}, TGreetingState::Complete, longest, ""},
      {"too long without a zero", {longest, "g"}, TGreetingState::TooLong, "", ""},
      {"too long with a zero after", {longest + "g\0"s}, TGreetingState::TooLong, "", ""},
  };
  for (const GreetingCase& c : cases) {
    SCOPED_TRACE(c.name);
    TGreetingReader reader;
    TGreetingState state = reader.State();
    // Only the last Feed's answer is kept: for "a\0b" and then "c" it is still Complete, and the
    // rest stays "b".
    for (const std::string& piece : c.pieces) state = reader.Feed(piece);
    EXPECT_EQ(state, c.state);
    EXPECT_EQ(reader.State(), c.state);
    EXPECT_EQ(reader.Text(), c.text);
    EXPECT_EQ(Printable(reader.Rest()), Printable(c.rest));
  }
}

}  // namespace
}  // namespace qm
