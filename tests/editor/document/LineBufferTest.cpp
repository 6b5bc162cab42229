// Tests of the splitter of byte streams into lines.
#include "editor/document/LineBuffer.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace qm {
namespace {

// Collects the delivered lines. The buffer's event holds a pointer to the sink, so the sink has to
// outlive the writes.
struct LineSink {
  std::vector<std::string> lines;
  void Take(const std::string& line) { lines.push_back(line); }
};

TEST(LineBuffer, SplitsAtEveryKindOfBreak) {
  struct Row {
    const char* name;
    std::vector<std::string> pieces;
    std::vector<std::string> expected;
  };
  // A run of CRs counts as one break, while every LF after another LF ends a line. An LF straight
  // after a CR belongs to it, even when the two come in different writes with an empty write
  // between them.
  const Row rows[] = {
      {"a CR LF b", {"a\r\nb"}, {"a", "b"}},
      {"a CR CR b gives no empty line", {"a\r\rb"}, {"a", "b"}},
      {"a LF LF b gives an empty line", {"a\n\nb"}, {"a", "", "b"}},
      {"a LF CR b", {"a\n\rb"}, {"a", "", "b"}},
      {"CR LF first gives one empty line", {"\r\nx"}, {"", "x"}},
      {"CR LF split between writes", {"ab\r", "\ncd\r", "", "\n"}, {"ab", "cd"}},
      {"text ending in a break leaves nothing to flush", {"one\ntwo\n"}, {"one", "two"}},
      {"nothing written", {}, {}},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    LineSink sink;
    TLineBuffer buffer;
    buffer.SetOnLine(TLineBuffer::TLineEvent::Of<&LineSink::Take>(&sink));
    for (const std::string& piece : row.pieces) buffer.Write(piece.data(), static_cast<int64_t>(piece.size()));
    // Delivers a last line that has no break, such as the b in the first rows. After a closing
    // break nothing is pending and no empty line is added.
    buffer.Flush();
    EXPECT_EQ(sink.lines, row.expected);
  }
}

TEST(LineBuffer, DeliversALineLongerThanItsBufferWhole) {
  LineSink sink;
  TLineBuffer buffer;
  buffer.SetOnLine(TLineBuffer::TLineEvent::Of<&LineSink::Take>(&sink));
  const std::string longLine(10000, 'x');
  // The text goes in as 30 pieces of 333 bytes and a last one of 10. The min keeps that piece from
  // reading past the end.
  for (size_t at = 0; at < longLine.size(); at += 333)
    buffer.Write(longLine.data() + at, static_cast<int64_t>(std::min<size_t>(333, longLine.size() - at)));
  buffer.Write("\nshort\n", 7);
  EXPECT_EQ(sink.lines, (std::vector<std::string>{longLine, "short"}));
}

TEST(LineBuffer, ClearDropsPendingTextAndTheLastBreak) {
  LineSink sink;
  TLineBuffer buffer;
  buffer.SetOnLine(TLineBuffer::TLineEvent::Of<&LineSink::Take>(&sink));
  // The CR delivers kept at once, and dropped stays pending until Clear discards it.
  buffer.Write("kept\rdropped", 12);
  buffer.Clear();
  // Without the CR remembered, the LF ends an empty line of its own.
  buffer.Write("\nnext", 5);
  buffer.Flush();
  EXPECT_EQ(sink.lines, (std::vector<std::string>{"kept", "", "next"}));
}

TEST(LineBuffer, AHandlerThatWritesAgainSeesEachLineOnce) {
  struct Echo {
    TLineBuffer* buffer;
    std::vector<std::string> lines;
    void Take(const std::string& line) {
      lines.push_back(line);
      // Writes into the buffer while its outer Write still has last to deliver. The nested call
      // finishes first, so inner comes before last. Answering only to first ends the recursion.
      if (line == "first") buffer->Write("inner\n", 6);
    }
  };
  TLineBuffer buffer;
  Echo echo{&buffer, {}};
  buffer.SetOnLine(TLineBuffer::TLineEvent::Of<&Echo::Take>(&echo));
  buffer.Write("first\nlast\n", 11);
  EXPECT_EQ(echo.lines, (std::vector<std::string>{"first", "inner", "last"}));
}

}  // namespace
}  // namespace qm
