// Tests of the self-deleting temporary-file stream.
#include "foundation/TempFileStream.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <cerrno>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "platform/os/TempFile.h"
#include "tests/support/TestEnvironment.h"

namespace qm {
namespace {

namespace fs = std::filesystem;
using namespace std::string_literals;

// rfind from position 0 can match only at the very start, so the rest of the text is not searched.
// An empty prefix always matches.
bool StartsWith(const std::string& text, const std::string& prefix) { return text.rfind(prefix, 0) == 0; }

TEST(TempFileStream, TwoStreamsGetDistinctPrivateFilesInTheTemporaryDirectory) {
  // Both streams are open at once, so the second must pick a name while the first still holds its
  // own.
  TTempFileStream first;
  TTempFileStream second;
  EXPECT_NE(first.FileName(), second.FileName());
  for (const TTempFileStream* stream : {&first, &second}) {
    SCOPED_TRACE(stream->FileName().string());
    // No folder was passed, so this relies on the test environment making its folder the temporary
    // directory.
    EXPECT_EQ(stream->FileName().parent_path(), test::TestFolder());
    EXPECT_TRUE(StartsWith(stream->FileName().filename().string(), "tfs"));
    struct stat info {};
    ASSERT_EQ(::stat(stream->FileName().c_str(), &info), 0);
    // The mask strips the file type bits from st_mode. 0600 lets only the owner read and write.
    EXPECT_EQ(info.st_mode & 0777, 0600u);
    // Close-on-exec keeps the descriptor from leaking into programs started by this process.
    EXPECT_TRUE(::fcntl(stream->Handle(), F_GETFD) & FD_CLOEXEC);
    EXPECT_TRUE(stream->DeleteOnDestroy());
  }
}

TEST(TempFileStream, ReadsBackWhatWasWritten) {
  TTempFileStream stream;
  // The s suffix keeps the embedded zero, giving 11 bytes. A plain literal would end after
  // "record", at 6.
  const std::string bytes = "record\0data"s;
  stream.WriteBuffer(bytes.data(), static_cast<int64_t>(bytes.size()));
  // Writing leaves the position behind the last byte, so reading must first go back to the start.
  stream.SetPosition(0);
  std::string back(bytes.size(), '?');
  stream.ReadBuffer(back.data(), static_cast<int64_t>(back.size()));
  EXPECT_EQ(back, bytes);
  // The stream is still open here, so the bytes must reach the file without waiting for it to
  // close.
  EXPECT_EQ(test::ReadWholeFile(stream.FileName()), bytes);
}

TEST(TempFileStream, TheFileGoesWithTheStreamUnlessKept) {
  fs::path deleted, kept;
  {
    TTempFileStream stream;
    // The name is copied out because the stream is destroyed at the end of the block, before the
    // check.
    deleted = stream.FileName();
  }
  EXPECT_FALSE(fs::exists(deleted));
  {
    TTempFileStream stream;
    stream.SetDeleteOnDestroy(false);
    kept = stream.FileName();
  }
  EXPECT_TRUE(fs::exists(kept));
  // Nothing else deletes a kept file, so the test has to.
  fs::remove(kept);
}

// Lists the direct entries of a folder. Their order is unspecified, so comparing the result with a
// fixed list works only for at most one file.
std::vector<fs::path> FilesIn(const fs::path& folder) {
  std::vector<fs::path> files;
  for (const fs::directory_entry& entry : fs::directory_iterator(folder)) files.push_back(entry.path());
  return files;
}

// Writes the bare bytes at the current position, with no length or terminator, so the file size
// equals the text size.
void WriteText(TStream& stream, const std::string& text) {
  stream.WriteBuffer(text.data(), static_cast<int64_t>(text.size()));
}

// A used scratch file is emptied by a fresh file beside it, never by truncation (which costs a
// flush to the disk when it is closed); the stream must behave as if truncated and leave nothing.
TEST(TempFileStream, EmptyingAUsedStreamMovesItToAFreshFileAndLeavesNoOtherBehind) {
  // A folder of its own lets FilesIn see this stream's files and no others.
  const fs::path folder = test::TestFolder() / "emptied";
  fs::create_directory(folder);
  {
    TTempFileStream stream(folder, "doc");
    const fs::path unused = stream.FileName();
    stream.SetSize(0);
    EXPECT_EQ(stream.FileName(), unused) << "an empty file needs no replacing";

    WriteText(stream, "first contents");
    const fs::path used = stream.FileName();
    stream.SetSize(0);
    EXPECT_EQ(stream.GetSize(), 0);
    EXPECT_EQ(stream.GetPosition(), 0);
    EXPECT_NE(stream.FileName(), used);
    // One entry proves both halves of the exchange: the used file is gone and the fresh one is
    // there under its new name.
    EXPECT_EQ(FilesIn(folder), std::vector<fs::path>{stream.FileName()});
    EXPECT_TRUE(StartsWith(stream.FileName().filename().string(), "doc"));
    // The fresh file must be as private as the first, so mode and close-on-exec are checked again.
    struct stat info {};
    ASSERT_EQ(::stat(stream.FileName().c_str(), &info), 0);
    EXPECT_EQ(info.st_mode & 0777, 0600u);
    EXPECT_TRUE(::fcntl(stream.Handle(), F_GETFD) & FD_CLOEXEC);

    WriteText(stream, "second");
    stream.SetPosition(0);
    std::string back(6, '?');
    stream.ReadBuffer(back.data(), static_cast<int64_t>(back.size()));
    EXPECT_EQ(back, "second");
    // Only emptying swaps files' contents away; shrinking to 3 must keep the leading bytes, so
    // "second" becomes "sec".
    stream.SetSize(3);
    EXPECT_EQ(test::ReadWholeFile(stream.FileName()), "sec");
  }
  // Destroying the stream must delete the replacement file, not just try the name it began with.
  EXPECT_TRUE(FilesIn(folder).empty());
}

TEST(TempFileStream, WithoutRoomForAFreshFileTheStreamIsEmptiedInPlace) {
  const fs::path folder = test::TestFolder() / "gone";
  fs::create_directory(folder);
  TTempFileStream stream(folder, "doc");
  WriteText(stream, "contents");
  // The descriptor outlives its name and folder; no fresh file can be made beside it.
  fs::remove(stream.FileName());
  // fs::remove deletes a directory only when it is empty, so the file had to go first.
  fs::remove(folder);
  stream.SetSize(0);
  EXPECT_EQ(stream.GetSize(), 0);
  EXPECT_EQ(stream.GetPosition(), 0);
  WriteText(stream, "more");
  // Had the position stayed at 8, behind "contents", these 4 bytes would have ended at 12. A size
  // of 4 shows that writing restarted at 0.
  EXPECT_EQ(stream.GetSize(), 4);
}

// With deletion turned off, the caller may hold on to the name, so emptying must keep that very
// file instead of moving to another.
TEST(TempFileStream, AKeptFileIsEmptiedInPlace) {
  fs::path kept;
  {
    TTempFileStream stream;
    stream.SetDeleteOnDestroy(false);
    kept = stream.FileName();
    WriteText(stream, "kept");
    stream.SetSize(0);
    EXPECT_EQ(stream.FileName(), kept);
    EXPECT_EQ(stream.GetPosition(), 0);
  }
  EXPECT_EQ(fs::file_size(kept), 0u);
  fs::remove(kept);
}

TEST(TempFileStream, TakesTheDirectoryAndPrefixGiven) {
  const fs::path folder = test::TestFolder() / "work";
  fs::create_directory(folder);
  TTempFileStream named(folder, "undo");
  EXPECT_EQ(named.FileName().parent_path(), folder);
  EXPECT_TRUE(StartsWith(named.FileName().filename().string(), "undo"));
  // An empty prefix falls back to "tfs", the one the default constructor uses.
  TTempFileStream defaulted(folder, "");
  EXPECT_TRUE(StartsWith(defaulted.FileName().filename().string(), "tfs"));
}

TEST(TempFileStream, ARelativeDirectoryGivesAnAbsoluteName) {
  const fs::path before = fs::current_path();
  // The working directory belongs to the whole process, so it is saved above and put back before
  // the test ends.
  fs::current_path(test::TestFolder());
  fs::path name;
  {
    // The name must be made absolute on construction. A stored "./tfs..." would point into another
    // folder once the working directory changes, and the file would stay behind.
    TTempFileStream stream(".", "");
    name = stream.FileName();
    fs::current_path(before);  // the stream must still find its file to delete it
  }
  EXPECT_TRUE(name.is_absolute());
  EXPECT_FALSE(fs::exists(name));
}

TEST(TempFileStream, AMissingDirectoryRaisesTheFileNameError) {
  const fs::path missing = test::TestFolder() / "missing";
  try {
    TTempFileStream stream(missing, "");
    // Reached only when the constructor does not throw.
    FAIL() << "created " << stream.FileName();
  } catch (const ETempFileStreamError& error) {
    const std::string text = error.what();
    // The message shows the prefix really used, "tfs", not the empty one passed. The digits after
    // 0x are left unchecked.
    EXPECT_TRUE(StartsWith(text, "Fail GetTempFileName(" + missing.string() + ", tfs, 0, 0x")) << text;
    // The error number is in decimal: with ENOENT equal to 2, the text ends in ") ErrorCode(2)".
    EXPECT_TRUE(text.ends_with(") ErrorCode(" + std::to_string(ENOENT) + ")")) << text;
  }
}

}  // namespace
}  // namespace qm
