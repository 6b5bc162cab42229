/*
 * Checks that work files left by a killed program are removed later, while other files at the same
 * names stay. The manager makes numbered pages, and its record notes each one's device, inode and
 * path in a .list file in the state folder. RemoveStaleWorkFiles goes by those lists and removes
 * each list it has dealt with. The fixture tests use real folders; the line tests check the list's
 * text and the name pattern without touching the disk.
 */
#include "debug/cgi/WorkFileRecord.h"

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "debug/cgi/WorkFileManager.h"
#include "debug/cgi/WorkFileRecordLine.h"
#include "tests/support/TestEnvironment.h"

namespace qm {
namespace {

namespace fs = std::filesystem;

class WorkFileRecordTest : public testing::Test {
protected:
  void SetUp() override {
    base = test::TestFolder() / testing::UnitTest::GetInstance()->current_test_info()->name();
    fs::remove_all(base);
    state = base / "state";
    site = base / "site";
    fs::create_directories(state);
    fs::create_directories(site);
  }
  void TearDown() override { fs::remove_all(base); }

  // Makes work files for the keys in a child that is then killed, as a program is, before it
  // can remove anything.
  void MakeFilesAndDie(const std::vector<std::string>& keys) {
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      // SIGKILL runs no destructors, so neither the manager nor its record can tidy up: the pages
      // and the list stay on disk. The child never gets past the kill into the parent's code.
      auto* manager = new TWorkFileManager;
      manager->Prefix = "qnw";
      manager->SetRecord(std::make_unique<TWorkFileRecord>(state));
      for (const std::string& key : keys) manager->CreateWorkFile(key, site.string(), ".html");
      ::kill(::getpid(), SIGKILL);
    }
    int status = 0;
    // The child must be dead before the caller clears up, since the list of a running program is
    // left alone.
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFSIGNALED(status));
  }
  int ListCount() const {
    int count = 0;
    for (const auto& entry : fs::directory_iterator(state)) count += entry.path().extension() == ".list";
    return count;
  }

  fs::path base, state, site;
};

TEST_F(WorkFileRecordTest, AKilledProgramsPagesGoAtTheNextStartAndAnythingElseAtTheirNamesStays) {
  MakeFilesAndDie({"a", "b", "c", "d"});
  ASSERT_TRUE(fs::exists(site / "qnw3.html"));
  ASSERT_EQ(ListCount(), 1);
  // Not listed, though of the same pattern: the user's or another program's.
  test::WriteWholeFile(site / "qnw7.html", "foreign");
  // A listed name taken over by another file since (made first, so that it cannot reuse the
  // number of the file it replaces).
  test::WriteWholeFile(site / "replacement", "replaced");
  fs::rename(site / "replacement", site / "qnw1.html");
  // A listed name that is now a link.
  test::WriteWholeFile(site / "target.html", "target");
  // create_symlink fails on a name that exists, so the page goes first.
  fs::remove(site / "qnw2.html");
  fs::create_symlink(site / "target.html", site / "qnw2.html");
  // A listed file that now belongs to another user; only root can hand it over.
  const bool otherOwner = ::geteuid() == 0 && ::chown((site / "qnw3.html").c_str(), 65534, 65534) == 0;

  // Of the four listed pages only qnw0 and qnw3 are still the files that were made, hence 2, or 1
  // when qnw3 has another owner.
  EXPECT_EQ(RemoveStaleWorkFiles(state, "qnw"), otherOwner ? 1 : 2);
  EXPECT_FALSE(fs::exists(site / "qnw0.html"));
  EXPECT_EQ(test::ReadWholeFile(site / "qnw1.html"), "replaced");
  EXPECT_TRUE(fs::is_symlink(site / "qnw2.html"));
  EXPECT_EQ(test::ReadWholeFile(site / "target.html"), "target");
  EXPECT_EQ(fs::exists(site / "qnw3.html"), otherOwner);
  EXPECT_EQ(test::ReadWholeFile(site / "qnw7.html"), "foreign");
  EXPECT_EQ(ListCount(), 0);
}

TEST_F(WorkFileRecordTest, TheListOfAProgramThatStillRunsIsLeftAloneAndGoesWithItsEnd) {
  {
    TWorkFileManager manager;
    manager.Prefix = "qnw";
    manager.SetRecord(std::make_unique<TWorkFileRecord>(state));
    const std::string page = manager.CreateWorkFile("a", site.string(), ".html");
    ASSERT_FALSE(page.empty());
    EXPECT_EQ(RemoveStaleWorkFiles(state, "qnw"), 0);
    EXPECT_TRUE(fs::exists(page));
    EXPECT_EQ(ListCount(), 1);
    // Clear empties the list but keeps its file, which goes with the manager at the closing brace.
    manager.Clear();
    EXPECT_EQ(test::ReadWholeFile(fs::directory_iterator(state)->path()), "") << "cleared files are forgotten";
  }
  EXPECT_EQ(ListCount(), 0);
}

TEST(WorkFileRecordLineTest, ListLinesReadBackAndMalformedOnesAreSkipped) {
  const std::string good = FormatWorkFileRecordLine({"/s/qnw0.html", 2049, 77});
  EXPECT_EQ(good, "2049 77 /s/qnw0.html\n");
  EXPECT_EQ(FormatWorkFileRecordLine({"relative/qnw0.html", 1, 2}), "");
  // A newline in the path would split the entry in two, so such a file gets no line.
  EXPECT_EQ(FormatWorkFileRecordLine({"/s/a\nb/qnw0.html", 1, 2}), "");
  // In order: a device that is no number, a missing inode, a relative path, a number too large,
  // and a last line cut off before its newline.
  const std::string text = good + "x 1 /s/qnw1.html\n" + "1 /s/qnw2.html\n" + "1 2 relative\n" +
                           "99999999999999999999999 2 /s/qnw3.html\n" + "3 4 /s/cut";
  const auto lines = ParseWorkFileRecord(text);
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_EQ(lines[0].FileName, "/s/qnw0.html");
  EXPECT_EQ(lines[0].Device, 2049u);
  EXPECT_EQ(lines[0].Inode, 77u);
}

TEST(WorkFileRecordLineTest, OnlyTheManagersOwnNamesArePagesOfIt) {
  // The prefix takes one to eight upper-case hex digits: FFFFFFFF passes, 123456789 has nine and
  // fails. Only the last path component counts, so /qnw1.html/x is no page.
  const struct {
    const char* name;
    bool page;
  } cases[] = {
      {"/s/qnw0.html", true},     {"/s/qnwFFFFFFFF.html", true}, {"qnwA.htm", true},
      {"/s/qnw.html", false},     {"/s/qnwa.html", false},       {"/s/qnw123456789.html", false},
      {"/s/qnw1.", false},        {"/s/qnw1html", false},        {"/s/qnw1.ht-ml", false},
      {"/s/xqnw1.html", false},   {"/qnw1.html/x", false},       {"/s/qnw1.html.bak", false},
  };
  for (const auto& row : cases) EXPECT_EQ(IsWorkFileName(row.name, "qnw"), row.page) << row.name;
}

}  // namespace
}  // namespace qm
