/*
 * Runs one table of paths and size limits through ReadRegularFile and checks the result code, the
 * content handed back and, where the open fails, the error number. The files, the FIFO, the folder
 * and the link are made first, in a folder of the test's own.
 */
#include "platform/os/RegularFileRead.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <filesystem>
#include <string>

#include "tests/support/TestEnvironment.h"

namespace qm {
namespace {

namespace fs = std::filesystem;

struct RegularFileCase {
  const char* name;
  const char* file;  // in the case's folder
  // The limit itself still passes: the five bytes of "five" are read at limit 5 and refused at 4.
  uint64_t limit;
  TRegularFileRead expected;
  const char* content;
};

TEST(RegularFileReadTest, ReadsOnlyRegularFilesWithinTheLimitAndNeverWaitsOnAFifo) {
  const fs::path dir = test::TestFolder() / "regular";
  fs::create_directories(dir);
  test::WriteWholeFile(dir / "five", "12345");
  test::WriteWholeFile(dir / "empty", "");
  // Nothing opens the write end, so an ordinary blocking open for reading would wait here for
  // ever.
  ASSERT_EQ(::mkfifo((dir / "fifo").c_str(), 0600), 0);
  fs::create_directory(dir / "folder");
  fs::create_symlink(dir / "five", dir / "link");
  const RegularFileCase cases[] = {
      {"a file within the limit", "five", 5, TRegularFileRead::rfOk, "12345"},
      {"an empty file", "empty", 0, TRegularFileRead::rfOk, ""},
      {"a file one byte over the limit", "five", 4, TRegularFileRead::rfTooLarge, ""},
      {"a FIFO nobody writes to", "fifo", 100, TRegularFileRead::rfNotRegular, ""},
      {"a folder", "folder", 100, TRegularFileRead::rfNotRegular, ""},
      {"a link to a regular file", "link", 100, TRegularFileRead::rfOk, "12345"},
      {"a missing file", "gone", 100, TRegularFileRead::rfCannotOpen, ""},
  };
  for (const RegularFileCase& row : cases) {
    SCOPED_TRACE(row.name);
    // No row expects these starting values, so a call that fails without clearing the content is
    // noticed.
    std::string content = "left over";
    int error = -1;
    EXPECT_EQ(ReadRegularFile((dir / row.file).string(), row.limit, content, error), row.expected);
    EXPECT_EQ(content, row.content);
    if (row.expected == TRegularFileRead::rfCannotOpen) {
      EXPECT_EQ(error, ENOENT);
    }
  }
  fs::remove_all(dir);
}

}  // namespace
}  // namespace qm
