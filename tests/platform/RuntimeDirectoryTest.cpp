/*
 * Checks where RuntimeDirectory places its private folder, which existing entries it refuses
 * there, and how RuntimeFileName turns free text into a file name. Each directory row sets
 * $XDG_RUNTIME_DIR through a guard that lasts for that row, so the rows do not see each other's
 * setting. All paths lie under the test folder.
 */
#include "platform/os/RuntimeDirectory.h"

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <optional>
#include <string>

#include "tests/support/TestEnvironment.h"

namespace qm {
namespace {

// Points $XDG_RUNTIME_DIR elsewhere (or nowhere) for one test and puts it back.
class TRuntimeEnvironment {
public:
  explicit TRuntimeEnvironment(const std::optional<std::string>& value) {
    // Copied into a string at once, because the setenv below may invalidate the pointer getenv
    // returned.
    if (const char* old = std::getenv("XDG_RUNTIME_DIR")) old_ = old;
    if (value) ::setenv("XDG_RUNTIME_DIR", value->c_str(), 1);
    else ::unsetenv("XDG_RUNTIME_DIR");
  }
  ~TRuntimeEnvironment() {
    if (old_) ::setenv("XDG_RUNTIME_DIR", old_->c_str(), 1);
    else ::unsetenv("XDG_RUNTIME_DIR");
  }

private:
  // Empty when the variable was not set at all, which the destructor must tell apart from one set
  // to an empty string.
  std::optional<std::string> old_;
};

// Uses lstat so that a symbolic link would show its own mode, not its target's. If the call fails,
// the zeroed struct gives mode 0, which cannot match the expected 0700.
mode_t EntryModeOf(const std::filesystem::path& path) {
  struct stat info {};
  ::lstat(path.c_str(), &info);
  return info.st_mode & 07777;
}

TEST(RuntimeDirectory, IsMadePrivateUnderTheRuntimeFolderElseUnderTheTemporaryFolder) {
  const std::filesystem::path runtime = test::TestFolder() / "xdg";
  std::filesystem::create_directory(runtime);
  // $TMPDIR is the test folder, so the temporary folder fallback is expected directly inside it,
  // with the effective user id in its name.
  const std::filesystem::path fallback = test::TestFolder() / ("quarnel-mill-" + std::to_string(::geteuid()));
  struct Row {
    const char* name;
    std::optional<std::string> xdgRuntimeDir;
    std::filesystem::path expected;
  } rows[] = {{"runtime folder set", runtime.string(), runtime / "quarnel-mill"},
              {"runtime folder unset", std::nullopt, fallback},
              {"runtime folder missing", (test::TestFolder() / "missing").string(), fallback},
              {"runtime folder not absolute", std::string("relative"), fallback}};
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    TRuntimeEnvironment environment(row.xdgRuntimeDir);
    EXPECT_EQ(RuntimeDirectory(), row.expected);
    EXPECT_EQ(EntryModeOf(row.expected), 0700u);
    EXPECT_EQ(RuntimeDirectory(), row.expected) << "an existing private directory is used again";
  }
}

TEST(RuntimeDirectory, RefusesADirectoryOthersCouldReachOrThatIsNoDirectory) {
  struct Row {
    const char* name;
    // The rows that need loose permissions call chmod after creating the folder, because chmod
    // sets the exact mode whatever the umask is.
    void (*prepare)(const std::filesystem::path& directory);
  } rows[] = {
      {"group may write", [](const std::filesystem::path& d) { std::filesystem::create_directory(d); ::chmod(d.c_str(), 0770); }},
      {"others may read", [](const std::filesystem::path& d) { std::filesystem::create_directory(d); ::chmod(d.c_str(), 0704); }},
      {"a symbolic link", [](const std::filesystem::path& d) { std::filesystem::create_directory_symlink("/tmp", d); }},
      {"a plain file", [](const std::filesystem::path& d) { test::WriteWholeFile(d, "x"); }},
  };
  int index = 0;
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    // A new parent for each row, since the entry a row prepares has the same name each time and
    // would collide.
    const std::filesystem::path runtime = test::TestFolder() / ("bad" + std::to_string(index++));
    std::filesystem::create_directory(runtime);
    row.prepare(runtime / "quarnel-mill");
    TRuntimeEnvironment environment(runtime.string());
    EXPECT_THROW(RuntimeDirectory(), ERuntimeDirectoryError);
  }
}

TEST(RuntimeDirectory, FileNamesKeepPlainCharactersAndEscapeTheRest) {
  EXPECT_EQ(RuntimeFileName("QuarnelMill1.0_Mutex"), "QuarnelMill1.0_Mutex");
  EXPECT_EQ(RuntimeFileName("a/b c%"), "a%2Fb%20c%25");
  // The percent sign is escaped too, which keeps the names distinct: "a/b" becomes "a%2Fb", while
  // "a%2Fb" becomes "a%252Fb".
  EXPECT_NE(RuntimeFileName("a/b"), RuntimeFileName("a%2Fb"));
}

}  // namespace
}  // namespace qm
