// A failed load or save keeps the system's error (its number and text) for its owner to name,
// and a failed save leaves the old file as it was: on a full disk and in a folder the user may
// not write.
#include <gtest/gtest.h>
#include <sys/mount.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <exception>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>

#include "editor/document/MOXDocument.h"
#include "tests/editor/document/DocumentTestSupport.h"
#include "tests/editor/document/FileBytes.h"

namespace qm::test {
namespace {

namespace fs = std::filesystem;

constexpr uid_t kNobody = 65534;

// A folder of its own under the temporary folder, removed with everything in it.
struct TFolder {
  explicit TFolder(const fs::path& base = fs::temp_directory_path()) {
    std::string pattern = (base / "document-errors.XXXXXX").string();
    path = ::mkdtemp(pattern.data());
  }
  ~TFolder() {
    std::error_code ignored;
    fs::remove_all(path, ignored);
  }
  fs::path path;
};

// The folder's entries other than the one named.
int OtherEntries(const fs::path& folder, const fs::path& keep) {
  int count = 0;
  for (const auto& entry : fs::directory_iterator(folder)) count += entry.path() != keep;
  return count;
}

TEST(MOXDocumentFileErrors, AFailedLoadKeepsTheSystemsError) {
  const TFolder folder;
  TMOXDocument document;
  EXPECT_FALSE(document.LoadFromFile(folder.path / "missing.txt", TCharCode::ccSJIS, TCharCode::ccUnknown));
  EXPECT_EQ(document.LastFileError().Code, ENOENT);
  EXPECT_EQ(document.LastFileError().Text, std::strerror(ENOENT));
  WriteFileBytes(folder.path / "there.txt", "x");
  EXPECT_TRUE(document.LoadFromFile(folder.path / "there.txt", TCharCode::ccSJIS, TCharCode::ccUnknown));
  EXPECT_FALSE(document.LastFileError().Failed()) << "a load that succeeds forgets the error";
}

TEST(MOXDocumentFileErrors, ASaveOnAFullDiskNamesItAndLeavesTheOldFile) {
  const TFolder folder;
  const fs::path disk = folder.path / "disk";
  fs::create_directory(disk);
  if (::mount("tmpfs", disk.c_str(), "tmpfs", 0, "size=64k") != 0)
    GTEST_SKIP() << "cannot mount a 64 KiB tmpfs here: " << std::strerror(errno);
  struct TUnmount {
    const fs::path& disk;
    ~TUnmount() { ::umount2(disk.c_str(), MNT_DETACH); }
  } unmount{disk};
  const fs::path target = disk / "script.pl";
  WriteFileBytes(target, "the old file\n");
  TMOXDocument document;
  InsertString(document, {0, 0}, std::u16string(200000, u'x'));
  EXPECT_FALSE(document.SaveToFile(target, TCharCode::ccSJIS));
  EXPECT_EQ(document.LastFileError().Code, ENOSPC);
  EXPECT_EQ(document.LastFileError().Text, std::strerror(ENOSPC));
  EXPECT_EQ(FileBytes(target), "the old file\n");
  EXPECT_EQ(OtherEntries(disk, target), 0) << "the temporary file is gone";
}

// Runs the save as a user who may not write the folder; as root that needs a child process of
// another user, since root writes anywhere.
TEST(MOXDocumentFileErrors, ASaveInAFolderTheUserMayNotWriteNamesItAndLeavesTheOldFile) {
  // The other user must reach the folder, and keep the document's own scratch files in a
  // temporary folder it may write.
  const bool root = ::geteuid() == 0;
  const fs::path shared = "/tmp";
  const TFolder folder(root ? shared : fs::temp_directory_path());
  const fs::path target = folder.path / "script.pl";
  WriteFileBytes(target, "the old file\n");
  fs::permissions(folder.path, fs::perms::owner_all | fs::perms::group_read | fs::perms::group_exec |
                                   fs::perms::others_read | fs::perms::others_exec);
  const auto save = [&] {
    TMOXDocument document;
    InsertString(document, {0, 0}, u"new text\n");
    const bool saved = document.SaveToFile(target, TCharCode::ccSJIS);
    return saved ? -1 : document.LastFileError().Code;
  };
  int code = 0;
  if (!root) {
    fs::permissions(folder.path, fs::perms::owner_write, fs::perm_options::remove);
    code = save();
    fs::permissions(folder.path, fs::perms::owner_write, fs::perm_options::add);
  } else {
    int channel[2];
    ASSERT_EQ(::pipe(channel), 0);
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      ::close(channel[0]);
      int result = -2;
      try {
        ::setenv("TMPDIR", shared.c_str(), 1);
        if (::setgid(kNobody) == 0 && ::setuid(kNobody) == 0) result = save();
      } catch (const std::exception& error) {
        std::fprintf(stderr, "the save raised: %s\n", error.what());
        result = -3;
      }
      [[maybe_unused]] const ssize_t written = ::write(channel[1], &result, sizeof result);
      ::_exit(0);
    }
    ::close(channel[1]);
    ASSERT_EQ(::read(channel[0], &code, sizeof code), static_cast<ssize_t>(sizeof code));
    ::close(channel[0]);
    int status = 0;
    ::waitpid(child, &status, 0);
    ASSERT_NE(code, -2) << "cannot become user nobody";
  }
  EXPECT_EQ(code, EACCES) << std::strerror(code > 0 ? code : 0);
  EXPECT_EQ(FileBytes(target), "the old file\n");
  EXPECT_EQ(OtherEntries(folder.path, target), 0);
}

}  // namespace
}  // namespace qm::test
