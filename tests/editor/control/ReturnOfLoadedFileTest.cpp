// Return inserts the line end of the file that was loaded, and LF in a new document, so that a
// saved file never gets mixed line ends.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "tests/editor/control/ControlerTestSupport.h"

namespace qm::test {
namespace {

namespace fs = std::filesystem;

std::string FileBytes(const fs::path& path) {
  // Binary mode keeps CR and LF bytes as they are; a text-mode read could turn CR LF into LF on
  // Windows, and the CR LF row would then not compare equal.
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

TEST(ReturnOfLoadedFile, InsertsTheFilesOwnLineEnd) {
  const fs::path path = fs::temp_directory_path() / "return-of-loaded-file.txt";
  struct Row {
    const char* name;
    const char* bytes;
    const char* saved;
  } rows[] = {
      {"CR LF", "ab\r\ncd\r\n", "a\r\nb\r\ncd\r\n"},
      {"CR only", "ab\rcd\r", "a\rb\rcd\r"},
      {"LF CR", "ab\n\rcd\n\r", "a\n\rb\n\rcd\n\r"},
      {"LF", "ab\ncd\n", "a\nb\ncd\n"},
      {"no line end", "abcd", "a\nbcd"},
  };
  // The rows share one path, so each rewrites the file that the row before it saved.
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    // The unnamed stream is destroyed at the end of this statement, which flushes and closes the
    // file before it is loaded.
    std::ofstream(path, std::ios::binary | std::ios::trunc) << row.bytes;
    ControlerFixture fixture;
    ASSERT_TRUE(fixture.kernel->Document().LoadFromFile(path, TCharCode::ccSJIS, TCharCode::ccUnknown));
    // Offset 1 lies between 'a' and 'b', so "ab" CR "cd" CR must save as "a" CR "b" CR "cd" CR.
    fixture.Pane().SetSelection({TSelectionMode::None, {0, 1}, {}, {}});
    EXPECT_TRUE(fixture.Pane().InsertReturn());
    ASSERT_TRUE(fixture.kernel->Document().SaveToFile(path, TCharCode::ccSJIS));
    EXPECT_EQ(FileBytes(path), row.saved);
  }
}

TEST(ReturnOfLoadedFile, ANewDocumentEndsItsLinesWithLF) {
  ControlerFixture fixture;
  EXPECT_EQ(fixture.kernel->GetReturnStyle(), TReturnStyle::rsLF);
  fixture.Setup("ab|");
  EXPECT_TRUE(fixture.Pane().InsertReturn());
  EXPECT_EQ(fixture.Show(), "ab\n|");
}

}  // namespace
}  // namespace qm::test
