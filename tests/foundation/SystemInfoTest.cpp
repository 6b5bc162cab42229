/*
 * Checks how system facts become text and which files yield a version. The first test writes small
 * os-release files, reads each through GetOSVersion and compares the resulting texts with what
 * uname reports for the running kernel. The second hands ready-made TOSVersionInfo values straight
 * to the text functions, so it depends on neither a file nor the kernel. The third reads the
 * version of the running test program and checks that other files are refused.
 */
#include "foundation/SystemInfo.h"

#include <gtest/gtest.h>

#include <sys/utsname.h>

#include <string>

#include "tests/support/TestEnvironment.h"

namespace qm {
namespace {

TEST(SystemInfo, TheDistributionNameComesFromOsReleaseWithItsQuotingRemoved) {
  utsname names{};
  ASSERT_EQ(::uname(&names), 0);
  // Without an os-release file the kernel's own name has to stand in for the distribution's.
  const std::string kernel = names.sysname;
  struct Row {
    const char* name;
    const char* osRelease;  // nullptr: no file
    std::string expected;
  } rows[] = {
      {"double quotes", "NAME=\"Debian GNU/Linux\"\nPRETTY_NAME=\"Debian GNU/Linux 12 (bookworm)\"\n",
       "Debian GNU/Linux 12 (bookworm)"},
      {"single quotes", "PRETTY_NAME='Arch Linux'\n", "Arch Linux"},
      {"no quotes", "ID=alpine\nPRETTY_NAME=Alpine\n", "Alpine"},
      {"escapes inside double quotes", "PRETTY_NAME=\"Say \\\"hi\\\" \\\\ \\$HOME \\q\"\n", "Say \"hi\" \\ $HOME \\q"},
      {"comments, blank lines and indentation", "# PRETTY_NAME=\"Commented\"\n\n  PRETTY_NAME=\"Indented\"\n", "Indented"},
      {"the last assignment wins", "PRETTY_NAME=\"Old\"\nPRETTY_NAME=\"New\"\n", "New"},
      {"a similar key does not count", "PRETTY_NAMES=\"Wrong\"\nNAME=Right\n", "Right"},
      {"NAME without PRETTY_NAME", "NAME=\"Fedora Linux\"\nVERSION=\"39\"\n", "Fedora Linux"},
      {"an unclosed quote is ignored", "NAME=Fallback\nPRETTY_NAME=\"Broken\n", "Fallback"},
      {"no last line end", "PRETTY_NAME=\"Tail\"", "Tail"},
      {"no os-release file", nullptr, kernel},
  };
  int index = 0;
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    // The index gives each row its own path, so no row reads another's text. The last row, at
    // index 10, writes nothing, and GetOSVersion must still succeed on the missing "os-release10".
    const std::filesystem::path file = test::TestFolder() / ("os-release" + std::to_string(index++));
    if (row.osRelease) test::WriteWholeFile(file, row.osRelease);
    TOSVersionInfo info;
    ASSERT_TRUE(GetOSVersion(info, file));
    EXPECT_EQ(info.release, names.release);
    EXPECT_EQ(GetOSName(info), row.expected);
    // With no os-release file the kernel name appears twice, as in "Linux Linux (Build 6.8.0)".
    EXPECT_EQ(GetOSVersionText(info), row.expected + " " + kernel + " (Build " + names.release + ")");
  }
}

TEST(SystemInfo, TextFormsJoinTheNameAndTheKernelBuild) {
  struct Row {
    const char* name;
    TOSVersionInfo info;
    std::string build, version;
  } rows[] = {
      {"full", {"Linux", "6.1.0-18-amd64", "Debian GNU/Linux 12 (bookworm)"},
       "Linux (Build 6.1.0-18-amd64)", "Debian GNU/Linux 12 (bookworm) Linux (Build 6.1.0-18-amd64)"},
      {"no distribution", {"Linux", "6.8.0", ""}, "Linux (Build 6.8.0)", "Linux Linux (Build 6.8.0)"},
      {"no release", {"Linux", "", "Alpine"}, "", "Alpine"},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    EXPECT_EQ(GetOSBuildText(row.info), row.build);
    // An empty release drops the kernel name along with the build, leaving just "Alpine" with no
    // trailing space.
    EXPECT_EQ(GetOSVersionText(row.info), row.version);
  }
}

TEST(SystemInfo, OnlyTheProgramsOwnFileHasAVersion) {
  // Starting from nines shows that a successful call overwrites all the parts, zeros included.
  TFileVersion version{9, 9, 9, 9};
  // The link is resolved first, so the function gets the real path of the running program.
  ASSERT_TRUE(GetFileVersion(std::filesystem::read_symlink("/proc/self/exe"), version));
  EXPECT_EQ(version, (TFileVersion{1, 0, 0, 0}));

  const std::filesystem::path text = test::TestFolder() / "plain.txt";
  test::WriteWholeFile(text, "no version here");
  struct Row {
    const char* name;
    std::filesystem::path file;
  } rows[] = {{"another program", "/bin/sh"}, {"a text file", text}, {"a missing file", test::TestFolder() / "missing"}};
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    TFileVersion untouched{9, 9, 9, 9};
    EXPECT_FALSE(GetFileVersion(row.file, untouched));
    // A failed lookup must leave the caller's value as it was.
    EXPECT_EQ(untouched, (TFileVersion{9, 9, 9, 9}));
  }
}

}  // namespace
}  // namespace qm
