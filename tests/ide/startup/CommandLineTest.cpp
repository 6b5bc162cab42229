/*
 * Feeds argument lists to ParseCommandLine and compares the globals it fills, PendingOpenFiles,
 * NoCheck and DebugQuickWatch, with what is expected. A handful of real files is written once for
 * the suite, because names of missing files are dropped. CreateStartUp and FreeStartUp bracket
 * each test, and the flags are reset on both sides since they outlive the fixture.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "ide/StartUp.h"
#include "tests/support/TestEnvironment.h"

namespace qm {
namespace {

struct TCommandLineRow {
  const char* name;
  std::vector<std::string> arguments;  // "@" stands for the folder holding the files below
  std::vector<std::string> opened;     // relative to that folder
  bool noCheck;
  bool debugQuickWatch;
};

class CommandLineTest : public testing::Test {
protected:
  static void SetUpTestSuite() {
    folder_ = test::TestFolder() / "command line";
    std::filesystem::create_directories(folder_ / "sub");
    for (const char* name : {"a.pl", "b.pl", "c.pm", "p.qnp", "Q.QNP", "sub/d.pl"}) test::WriteWholeFile(folder_ / name, "1;\n");
  }
  void SetUp() override {
    NoCheck = DebugQuickWatch = SecondInstance = false;
    CreateStartUp();
  }
  void TearDown() override {
    FreeStartUp();
    NoCheck = DebugQuickWatch = SecondInstance = false;
  }

  static std::vector<std::string> Expanded(const std::vector<std::string>& arguments) {
    std::vector<std::string> result;
    for (std::string argument : arguments) {
      // "@/a.pl" becomes the folder's path followed by "/a.pl", a real absolute path that begins
      // with a slash just as a switch does.
      if (argument.starts_with('@')) argument = folder_.string() + argument.substr(1);
      result.push_back(argument);
    }
    return result;
  }

  static std::filesystem::path folder_;
};

std::filesystem::path CommandLineTest::folder_;

TEST_F(CommandLineTest, ArgumentsBecomeTheFilesToOpenAndTheTwoSwitches) {
  // A project ends the reading: in the first row a.pl before it is dropped, and /NOCHECK behind it
  // leaves NoCheck false.
  const TCommandLineRow rows[] = {
      {"script, project, script, /NOCHECK: only the project", {"a.pl", "p.qnp", "b.pl", "/NOCHECK"}, {"p.qnp"}, false, false},
      {"switches in any case", {"/nocheck", "/Debug_QuickWatch", "a.pl"}, {"a.pl"}, true, true},
      {"an absolute path is a file, not a switch", {"@/a.pl", "@/b.pl"}, {"a.pl", "b.pl"}, false, false},
      {"relative names against the current folder", {"sub/d.pl", "./sub/../c.pm"}, {"sub/d.pl", "c.pm"}, false, false},
      {"missing files and other switches are skipped", {"missing.pl", "/HELP", "", "a.pl"}, {"a.pl"}, false, false},
      {"the project's extension in any case", {"a.pl", "Q.QNP", "/nocheck"}, {"Q.QNP"}, false, false},
      {"no arguments", {}, {}, false, false},
  };
  for (const TCommandLineRow& row : rows) {
    SCOPED_TRACE(row.name);
    // SetUp runs once for the whole table, so a switch set by one row would leak into the next.
    // PendingOpenFiles is not cleared, so a parse has to replace the earlier list.
    NoCheck = DebugQuickWatch = false;
    ASSERT_TRUE(ParseCommandLine(Expanded(row.arguments), folder_));
    std::vector<std::string> expected;
    for (const std::string& name : row.opened) expected.push_back((folder_ / name).string());
    EXPECT_EQ(PendingOpenFiles, expected);
    EXPECT_EQ(NoCheck, row.noCheck);
    EXPECT_EQ(DebugQuickWatch, row.debugQuickWatch);
    EXPECT_FALSE(SecondInstance);
  }
}

TEST_F(CommandLineTest, RelativeNamesAreSkippedWithoutACurrentFolder) {
  ASSERT_TRUE(ParseCommandLine({"a.pl", (folder_ / "b.pl").string()}, {}));
  EXPECT_EQ(PendingOpenFiles, std::vector<std::string>{(folder_ / "b.pl").string()});
}

}  // namespace
}  // namespace qm
