// Tests of marking the lines a completed multi-line token covers.
#include "editor/parse/ContinuedToken.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace qm {
namespace {

// The length excludes the end characters; the end kind adds 1 for LF, 2 for CRLF and none for a
// wrapped row or the end of the document.
struct TShape {
  int32_t length;
  TLineEndKind endKind;
  uint16_t tokenWord = 0;
  uint16_t continuedFrom = 0;
};

std::vector<TLineRecord> Lines(std::initializer_list<TShape> shapes) {
  std::vector<TLineRecord> lines;
  for (const TShape& shape : shapes) {
    TLineRecord record;
    record.Length = static_cast<uint16_t>(shape.length);
    record.EndKind = shape.endKind;
    record.TokenWord = shape.tokenWord;
    record.ContinuedFrom = shape.continuedFrom;
    lines.push_back(record);
  }
  return lines;
}

// "from/to/token" per line.
std::string Render(const std::vector<TLineRecord>& lines) {
  std::string text;
  for (const TLineRecord& line : lines) {
    char item[32];
    std::snprintf(item, sizeof item, "%s%u/%u/%X", text.empty() ? "" : " ", line.ContinuedFrom, line.ContinuedTo,
                  line.TokenWord);
    text += item;
  }
  return text;
}

// Every case uses state 1 and ID 5. The word appears as 5 where the token starts at column 0 and
// as 8005 on a line it runs into.
void Write(std::vector<TLineRecord>& lines, int32_t line, int32_t column, int32_t skip, int32_t length) {
  WriteContinuedToken([&](int32_t i) -> TLineRecord& { return lines[static_cast<size_t>(i)]; },
                      static_cast<int32_t>(lines.size()), line, column, skip, length, MakeRunWord(1, 5));
}

TEST(ContinuedTokenTest, MarksEveryLineTheTokenCovers) {
  const struct {
    const char* name;
    std::vector<TLineRecord> lines;
    int32_t line, column, skip, length;
    const char* expected;
  } cases[] = {
      {"from the middle of a line into the next",
       Lines({{5, kEndLF, 0, 9}, {4, kEndOfDocument}}), 0, 3, 0, 5, "3/3/0 2/0/8005"},
      {"from column 0 over a whole line", Lines({{2, kEndCRLF}, {3, kEndLF}, {4, kEndOfDocument}}), 0, 0, 0, 9,
       "4/4/5 4/4/8005 1/0/8005"},
      {"a wrapped row has no end characters", Lines({{3, kEndContinued}, {3, kEndOfDocument}}), 0, 1, 0, 4,
       "0/2/0 2/0/8005"},
      {"reaching exactly the line end marks the end only", Lines({{3, kEndContinued, 0, 3}, {3, kEndOfDocument}}), 0, 1,
       0, 2, "1/2/0 0/0/0"},
      {"skip moves the start over a line end", Lines({{1, kEndLF}, {3, kEndLF}, {3, kEndOfDocument}}), 0, 0, 3, 5,
       "0/0/0 0/3/0 2/0/8005"},
      {"a line beginning inside another token keeps its first run",
       Lines({{3, kEndLF, 0x8002, 0}, {3, kEndOfDocument}}), 0, 0, 0, 5, "0/4/8002 1/0/8005"},
      {"clipped at the end of the document", Lines({{2, kEndLF}, {2, kEndOfDocument}}), 0, 1, 0, 50, "0/2/0 2/2/8005"},
      {"a start outside the document changes nothing", Lines({{2, kEndOfDocument}}), 3, 0, 0, 2, "0/0/0"},
  };
  // Copied on purpose, because Write changes the lines of the row and the table is const.
  for (auto row : cases) {
    SCOPED_TRACE(row.name);
    Write(row.lines, row.line, row.column, row.skip, row.length);
    EXPECT_EQ(Render(row.lines), row.expected);
  }
}

}  // namespace
}  // namespace qm
