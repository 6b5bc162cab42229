// Tests of the token walker: tokens visited forwards and backwards across lines through a real
// document with the Perl package, a token over several lines counting once.
#include "perl/highlight/TokenWalker.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/rtl/Utf.h"
#include "tests/perl/highlight/MarkedText.h"
#include "tests/perl/highlight/PerlDocumentFixture.h"

namespace qm::test {
namespace {

// The walked tokens' texts, read back through their ranges, "·" between them; a length that
// does not match its range shows as "!".
struct TWalkLog {
  TMOXDocument* Document = nullptr;
  int32_t Limit = -1;  // tokens to take before clearing goOn; -1: all
  std::vector<std::string> Texts;

  void Token(TTokenWalker& /*walker*/, bool& goOn, const TWalkedToken& token) {
    std::u16string text(static_cast<size_t>(Document->GetText(token.Start, token.End)), u'\0');
    Document->GetText(token.Start, token.End, text.data(), static_cast<int64_t>(text.size()));
    std::string shown = Utf16ToUtf8(text);
    for (size_t at = shown.find('\n'); at != std::string::npos; at = shown.find('\n', at)) shown.replace(at, 1, "\\n");
    Texts.push_back(static_cast<int64_t>(text.size()) == token.Length ? shown : "!" + shown);
    if (Limit >= 0 && static_cast<int32_t>(Texts.size()) >= Limit) goOn = false;
  }
  std::string Joined() const {
    std::string out;
    for (const std::string& text : Texts) out += (out.empty() ? "" : "·") + text;
    return out;
  }
};

enum class TDirection { Forward, Backward };

struct TWalkResult {
  std::string Tokens;
  std::string Stop;  // the text with the walk's final position marked
};

TWalkResult Walk(TDirection direction, const char* marked, int32_t limit = -1) {
  const TMarkedText text = ParseMarks(marked);
  TPerlDocument document(text.Text);
  TWalkLog log{&document.Document, limit, {}};
  TTokenWalker walker;
  walker.SetDocument(&document.Document);
  walker.OnToken = TWalkedTokenEvent::Of<&TWalkLog::Token>(&log);
  TLinePosition pos = text.Marks.at(0);
  if (direction == TDirection::Forward)
    walker.WalkForward(pos);
  else
    walker.WalkBackward(pos);
  return {log.Joined(), PutMarks(text.Text, {pos})};
}

// A string and a here-document body over several lines, between single-line tokens.
constexpr const char* kWalkedScript = "print <<EOT, 'a\nb';\nx\n\nEOT\n$y;";

TEST(TokenWalkerTest, WalksForwardToTheEndTakingEachTokenOnceWithItsFullLength) {
  const TWalkResult result = Walk(TDirection::Forward, "¦print <<EOT, 'a\nb';\nx\n\nEOT\n$y;");
  EXPECT_EQ(result.Tokens, "print· ·<<EOT·,· ·'a\\nb'·;·\\n·x\\n\\nEOT·\\n·$y·;");
  EXPECT_EQ(result.Stop, std::string(kWalkedScript) + "¦");
}

TEST(TokenWalkerTest, WalksBackwardToTheStart) {
  const TWalkResult result = Walk(TDirection::Backward, "print <<EOT, 'a\nb';\nx\n\nEOT\n$y;¦");
  EXPECT_EQ(result.Tokens, ";·$y·\\n·x\\n\\nEOT·\\n·;·'a\\nb'· ·,·<<EOT· ·print");
  EXPECT_EQ(result.Stop, "¦" + std::string(kWalkedScript));
}

TEST(TokenWalkerTest, StartsWithTheWholeTokenHoldingThePositionAndStopsWhenTold) {
  const struct {
    TDirection direction;
    const char* from;
    int32_t limit;
    const char* tokens;
    const char* stop;
  } rows[] = {
      // Inside the continued part of a string and of a here-document body.
      {TDirection::Forward, "print <<EOT, 'a\n¦b';\nx\n\nEOT\n$y;", 2, "'a\\nb'·;", "print <<EOT, 'a\nb';¦\nx\n\nEOT\n$y;"},
      {TDirection::Backward, "print <<EOT, 'a\nb¦';\nx\n\nEOT\n$y;", 1, "'a\\nb'", "print <<EOT, ¦'a\nb';\nx\n\nEOT\n$y;"},
      {TDirection::Forward, "print <<EOT, 'a\nb';\nx\n\n¦EOT\n$y;", 1, "x\\n\\nEOT", "print <<EOT, 'a\nb';\nx\n\nEOT¦\n$y;"},
      {TDirection::Backward, "print <<EOT, 'a\nb';\nx\n¦\nEOT\n$y;", 2, "x\\n\\nEOT·\\n",
       "print <<EOT, 'a\nb';¦\nx\n\nEOT\n$y;"},
      // A position at a line's start walks back into the line before.
      {TDirection::Backward, "$x;\n¦$y", 1, "\\n", "$x;¦\n$y"},
      {TDirection::Forward, "$x;¦\n$y", 2, "\\n·$y", "$x;\n$y¦"},
      {TDirection::Backward, "¦$x", -1, "", "¦$x"},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.from);
    const TWalkResult result = Walk(row.direction, row.from, row.limit);
    EXPECT_EQ(result.Tokens, row.tokens);
    EXPECT_EQ(result.Stop, row.stop);
  }
}

}  // namespace
}  // namespace qm::test
