// A loaded document takes the line end its file uses first, and its rows break by it, while every
// line keeps its own end when the file is saved.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "editor/document/MOXDocument.h"
#include "tests/editor/document/DocumentTestSupport.h"
#include "tests/editor/document/FileBytes.h"

namespace qm::test {
namespace {

namespace fs = std::filesystem;

struct LineEndRow {
  const char* name;
  std::string bytes;
  TCharCode code;
  TReturnStyle style;
  const char* rows;
};

TEST(MOXDocumentLineEnds, ALoadTakesTheFirstLineEndOfItsFileAndSavesEveryLineAsItWas) {
  const LineEndRow rows[] = {
      {"CR only", "a\rb\rc", TCharCode::ccSJIS, TReturnStyle::rsCR, "a|2 b|2 c|5"},
      {"LF CR", "a\n\rb\n\r", TCharCode::ccSJIS, TReturnStyle::rsLFCR, "a|3 b|3 |5"},
      {"CR LF", "a\r\nb\r\nc", TCharCode::ccSJIS, TReturnStyle::rsCRLF, "a|4 b|4 c|5"},
      {"LF", "a\nb\nc\n", TCharCode::ccSJIS, TReturnStyle::rsLF, "a|1 b|1 c|1 |5"},
      {"LF first keeps a later CR in its line", "a\nb\rc\r\n", TCharCode::ccSJIS, TReturnStyle::rsLF,
       "a|1 b\rc\r|1 |5"},
      {"CR LF first still ends lines at a lone CR or LF", "a\r\nb\rc\nd", TCharCode::ccSJIS, TReturnStyle::rsCRLF,
       "a|4 b|2 c|1 d|5"},
      {"no line end", "abc", TCharCode::ccSJIS, TReturnStyle::rsLF, "abc|5"},
      {"empty", "", TCharCode::ccSJIS, TReturnStyle::rsLF, "|5"},
      {"CR only in UTF-16 with its mark", std::string("\xFF\xFE" "a\0\r\0b\0", 8), TCharCode::ccUTF16le,
       TReturnStyle::rsCR, "a|2 b|5"},
      // The rows show the low byte of U+3042.
      {"CR LF in JIS after a kanji", "\x1B$B$\"\x1B(B\r\nx", TCharCode::ccJIS, TReturnStyle::rsCRLF, "B|4 x|5"},
  };
  const fs::path path = fs::temp_directory_path() / "line-ends.txt";
  const fs::path saved = fs::temp_directory_path() / "line-ends-saved.txt";
  for (const LineEndRow& row : rows) {
    SCOPED_TRACE(row.name);
    WriteFileBytes(path, row.bytes);
    TMOXDocument document;
    // A style that would break the file otherwise, to show that the load decides.
    document.Processor().SetReturnStyle(row.style == TReturnStyle::rsLF ? TReturnStyle::rsCR : TReturnStyle::rsLF);
    ASSERT_TRUE(document.LoadFromFile(path, row.code, TCharCode::ccUnknown));
    EXPECT_EQ(document.Processor().GetReturnStyle(), row.style);
    EXPECT_EQ(DescribeRows(document), row.rows);
    ExpectConsistent(document);
    ASSERT_TRUE(document.SaveToFile(saved, row.code));
    EXPECT_EQ(FileBytes(saved), row.bytes) << "an unchanged file saves byte for byte";
  }
}

}  // namespace
}  // namespace qm::test
