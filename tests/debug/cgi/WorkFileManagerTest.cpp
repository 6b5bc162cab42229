#include "debug/cgi/HTMLWorkFileManager.h"
#include "debug/cgi/WorkPage.h"

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "tests/support/TestEnvironment.h"

namespace qm {
namespace {

namespace fs = std::filesystem;

class WorkFileManagerTest : public ::testing::Test {
protected:
  void SetUp() override {
    dir = test::TestFolder() / ::testing::UnitTest::GetInstance()->current_test_info()->name();
    fs::remove_all(dir);
    fs::create_directories(dir);
    manager.Prefix = "qnw";
  }
  void TearDown() override {
    manager.Clear();
    std::error_code ignored;
    fs::permissions(dir, fs::perms::owner_all, fs::perm_options::add, ignored);
    fs::remove_all(dir, ignored);
  }
  std::string Dir() const { return dir.string(); }

  fs::path dir;
  THTMLWorkFileManager manager;
};

TEST_F(WorkFileManagerTest, ReusesTheFileOfAKeyAndNeverTakesOverAnExistingFile) {
  test::WriteWholeFile(dir / "qnw0.html", "the user's own page");

  const std::string first = manager.CreateWorkFile("/s/a.cgi?x=1", Dir(), ".html");
  EXPECT_EQ(first, (dir / "qnw1.html").string());
  EXPECT_EQ(test::ReadWholeFile(dir / "qnw0.html"), "the user's own page");
  EXPECT_TRUE(fs::exists(first));
  EXPECT_EQ(manager.Counter(), 1);

  test::WriteWholeFile(first, "response");
  EXPECT_EQ(manager.CreateWorkFile("/s/a.cgi?x=1", Dir(), ".html"), first);
  EXPECT_EQ(test::ReadWholeFile(first), "response");
  EXPECT_EQ(manager.Count(), 1);

  const std::string second = manager.CreateWorkFile("/s/a.cgi?x=2", Dir(), ".html");
  EXPECT_EQ(second, (dir / "qnw2.html").string());
  EXPECT_EQ(manager.Count(), 2);
  EXPECT_EQ(manager.FindWorkFile("/s/a.cgi?x=2", Dir(), ".html"), second);
  EXPECT_EQ(manager.FindWorkFile("/s/a.cgi?x=3", Dir(), ".html"), "");
  EXPECT_EQ(manager.IndexOfKey("/s/a.cgi?x=3", Dir(), ".html"), -1);
  EXPECT_EQ(manager.FileNames(manager.IndexOfFile(second)), second);
  EXPECT_EQ(manager.IndexOfFile((dir / "QNW2.html").string()), -1);
}

TEST_F(WorkFileManagerTest, NamesCountInUpperCaseHexadecimal) {
  for (int i = 0; i < 10; ++i) test::WriteWholeFile(dir / ("qnw" + std::to_string(i) + ".html"), "");
  EXPECT_EQ(manager.CreateWorkFile("k", Dir() + "/", ".html"), (dir / "qnwA.html").string());
}

TEST_F(WorkFileManagerTest, AFolderThatCannotTakeTheFileRegistersNothing) {
  const std::vector<std::string> folders{(dir / "gone").string(), "", "relative/folder"};
  for (const std::string& folder : folders) {
    EXPECT_EQ(manager.CreateWorkFile("/s/a.cgi?", folder, ".html"), "") << folder;
  }
  if (::geteuid() != 0) {
    fs::permissions(dir, fs::perms::owner_write, fs::perm_options::remove);
    EXPECT_EQ(manager.CreateWorkFile("/s/a.cgi?", Dir(), ".html"), "");
  }
  EXPECT_EQ(manager.Count(), 0);
}

TEST_F(WorkFileManagerTest, ClearRemovesTheFilesAndHandsOnTheirRequests) {
  const std::string first = manager.CreateWorkFile("/s/a.cgi?x=1", Dir(), ".html");
  const std::string second = manager.CreateWorkFile("/s/b.cgi?", Dir(), ".html");
  TRequestInfo& info = manager.GetRequestInfo(manager.IndexOfFile(first));
  info.URL = "/s/a.cgi";
  info.Query = "x=1";
  info.Header = "Content-Type: text/html";
  EXPECT_EQ(&manager.GetRequestInfo(manager.IndexOfFile(first)), &info);
  EXPECT_EQ(manager.GetRequestInfo(manager.IndexOfFile(second)).URL, "");

  std::vector<std::string> headers;
  manager.OnDelete = [&](TObject* sender, TWorkFileData* data) {
    EXPECT_EQ(sender, &manager);
    headers.push_back(static_cast<TRequestInfo*>(data)->Header);
  };
  manager.Clear();
  EXPECT_FALSE(fs::exists(first));
  EXPECT_FALSE(fs::exists(second));
  EXPECT_EQ(manager.Count(), 0);
  EXPECT_EQ(headers.size(), 2u);
  EXPECT_NE(std::find(headers.begin(), headers.end(), "Content-Type: text/html"), headers.end());
}

TEST(WorkFileManagerEndTest, TheManagersEndRemovesItsFiles) {
  const fs::path dir = test::TestFolder();
  std::string fileName;
  {
    TWorkFileManager manager;
    manager.Prefix = "end";
    fileName = manager.CreateWorkFile("key", dir.string(), ".html");
    ASSERT_FALSE(fileName.empty());
    EXPECT_TRUE(fs::exists(fileName));
  }
  EXPECT_FALSE(fs::exists(fileName));
}

TEST_F(WorkFileManagerTest, APageShownInPlaceOfAResponseIsOverwrittenByTheResponse) {
  const std::string script = Dir() + "/a.cgi";
  const std::string waiting = WriteWorkPage(manager, script, "x=1", "", "<HTML>waiting</HTML>");
  ASSERT_EQ(waiting, (dir / "qnw0.html").string());
  EXPECT_EQ(test::ReadWholeFile(waiting), "<HTML>waiting</HTML>");
  const std::string body("\x82\xA0\0<p>", 6);
  const std::string response =
      WriteWorkPage(manager, script, "x=1", "Content-Type: text/html\r\n", body, "text/html;charset=Shift_JIS");
  EXPECT_EQ(response, waiting);
  EXPECT_EQ(test::ReadWholeFile(response), body);
  const TRequestInfo& info = manager.GetRequestInfo(manager.IndexOfFile(response));
  EXPECT_EQ(info.URL, script);
  EXPECT_EQ(info.Query, "x=1");
  EXPECT_EQ(info.Header, "Content-Type: text/html\r\n");
  EXPECT_EQ(info.ContentType, "text/html;charset=Shift_JIS");

  EXPECT_EQ(WriteWorkPage(manager, script, "x=2", "", "other"), (dir / "qnw1.html").string());
  EXPECT_EQ(WriteWorkPage(manager, Dir() + "/gone/b.cgi", "", "", "page"), "");
  EXPECT_EQ(manager.Count(), 2);
}

TEST_F(WorkFileManagerTest, AWorkPageIsReadableByItsUserAloneAndMadeAgainWhenRemoved) {
  const std::string script = Dir() + "/a.cgi";
  const std::string page = WriteWorkPage(manager, script, "", "", "first");
  ASSERT_FALSE(page.empty());
  EXPECT_EQ(fs::status(page).permissions() & fs::perms::all, fs::perms::owner_read | fs::perms::owner_write);
  fs::remove(page);
  EXPECT_EQ(WriteWorkPage(manager, script, "", "", "again"), page);
  EXPECT_EQ(test::ReadWholeFile(page), "again");
  EXPECT_EQ(fs::status(page).permissions() & fs::perms::all, fs::perms::owner_read | fs::perms::owner_write);
}

TEST_F(WorkFileManagerTest, WhatOthersPutAtAPagesNameIsNeverWrittenThrough) {
  const fs::path target = dir / "target.txt";
  const struct {
    const char* name;
    std::function<void(const fs::path& at)> plant;
  } cases[] = {
      {"a symbolic link", [&](const fs::path& at) { fs::create_symlink(target, at); }},
      {"a link to a missing file", [&](const fs::path& at) { fs::create_symlink(dir / "made-by-the-link", at); }},
      {"a second name of another file", [&](const fs::path& at) { fs::create_hard_link(target, at); }},
      {"a FIFO", [&](const fs::path& at) { ASSERT_EQ(::mkfifo(at.c_str(), 0600), 0); }},
  };
  int request = 0;
  for (const auto& row : cases) {
    SCOPED_TRACE(row.name);
    test::WriteWholeFile(target, "keep");
    const std::string script = Dir() + "/a.cgi";
    const std::string query = "n=" + std::to_string(++request);
    const std::string page = WriteWorkPage(manager, script, query, "", "waiting");
    ASSERT_FALSE(page.empty());
    fs::remove(page);
    row.plant(page);
    EXPECT_EQ(WriteWorkPage(manager, script, query, "", "response"), "");
    EXPECT_EQ(test::ReadWholeFile(target), "keep");
    EXPECT_FALSE(fs::exists(dir / "made-by-the-link"));
  }
}

}  // namespace
}  // namespace qm
