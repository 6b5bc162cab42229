/*
 * Runs the real perl through TPerlChecker on small scripts written to the test folder, and reads
 * the outcome from a TCheckLog attached to the checker's events. Output and finish arrive only
 * while the GUI call queue is served, so a test starts a check, serves the queue until the finish
 * is logged, and then compares entries. The later tests follow process ids that the scripts print,
 * to see that nothing outlives its check.
 */
#include "perl/check/PerlChecker.h"

#include <gtest/gtest.h>
#include <signal.h>

#include <cerrno>
#include <chrono>
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "tests/perl/check/CheckLog.h"
#include "tests/support/TestEnvironment.h"

namespace qm {
namespace {

namespace fs = std::filesystem;
using test::kFailed;
using test::kFinished;
using test::TCheckLog;

// A fresh folder holding the given files.
fs::path FolderWith(const std::string& name, const std::map<std::string, std::string>& files) {
  // Calls with the same name share one folder, and files from earlier calls stay in it.
  const fs::path folder = test::TestFolder() / name;
  fs::create_directories(folder);
  for (const auto& [file, text] : files) test::WriteWholeFile(folder / file, text);
  return folder;
}

class PerlCheckerTest : public ::testing::Test {
protected:
  PerlCheckerTest() {
    checker->PerlPath = "perl";
    log.Attach(*checker);
  }

  // Checks file and serves the GUI calls until the check has finished.
  void CheckToTheEnd(const fs::path& file) {
    // A failed ASSERT leaves only this helper; the calling test goes on with its next statement.
    ASSERT_TRUE(checker->Check(file.string()));
    // Still busy even if perl has already ended, because the finish waits for the GUI calls served
    // below.
    EXPECT_TRUE(checker->Busy());
    ASSERT_TRUE(test::ServeGuiCallsUntil([&] { return log.Finished(); }));
    EXPECT_FALSE(checker->Busy());
  }

  // Every line that names a file and a line, as "file:line".
  std::vector<std::string> PlacesNamed() const {
    std::vector<std::string> places;
    for (const std::string& line : log.entries) {
      std::string fileName;
      int32_t lineNo = 0;
      // Lines without a place, such as "syntax OK" and the log's own finish mark, are passed over.
      if (checker->ParseMessage(line, fileName, lineNo)) places.push_back(fileName + ":" + std::to_string(lineNo));
    }
    return places;
  }

  // Held by pointer so that a test can destroy the checker in the middle of a check and go on
  // using the log.
  std::unique_ptr<TPerlChecker> checker = std::make_unique<TPerlChecker>();
  TCheckLog log;
};

// The warning script does not switch warnings on itself, so its row also needs the checker to have
// perl report them. In the require row the same place comes twice, once for each line that names
// it.
TEST_F(PerlCheckerTest, MessagesOfRealChecksNameTheirFilesAndLines) {
  struct Row {
    const char* name;
    std::map<std::string, std::string> files;
    const char* checked;
    std::vector<std::string> places;  // relative to the row's folder
    const char* lastLine;             // the file's full name stands for "{}"
  } rows[] = {
      {"syntax-error", {{"bad.pl", "use strict;\nmy $x = ;\n"}}, "bad.pl", {"bad.pl:2"}, "{} had compilation errors."},
      {"warning", {{"warn.pl", "print $y;\n"}}, "warn.pl", {"warn.pl:1"}, "{} syntax OK"},
      // The module is found through "." in the checked file's folder and named relative to it.
      {"require",
       {{"main.pl", "use lib '.';\nuse Broken;\n"}, {"Broken.pm", "package Broken;\nsub x {\n  my $a = ;\n}\n1;\n"}},
       "main.pl",
       {"Broken.pm:3", "main.pl:2", "main.pl:2"},
       "BEGIN failed--compilation aborted at {} line 2."},
      {"taint", {{"taint.pl", "#!/usr/bin/perl -T\nprint 1;\n"}}, "taint.pl", {"taint.pl:1"},
       "\"-T\" is on the #! line, it must also be used on the command line at {} line 1."},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    log.Clear();
    const fs::path folder = FolderWith(row.name, row.files);
    const std::string checked = (folder / row.checked).string();
    CheckToTheEnd(folder / row.checked);
    EXPECT_EQ(checker->WorkDir(), folder.string() + "/");

    std::vector<std::string> expectedPlaces;
    // The line number rides along in the last path part: "bad.pl:2" becomes "<folder>/bad.pl:2",
    // the form PlacesNamed returns.
    for (const std::string& place : row.places) expectedPlaces.push_back((folder / place).string());
    EXPECT_EQ(PlacesNamed(), expectedPlaces);
    // Guards the index size() - 2 below.
    ASSERT_GE(log.entries.size(), 2u);
    std::string lastLine = row.lastLine;
    // A row's lastLine must contain "{}"; without it find returns npos and replace throws.
    lastLine.replace(lastLine.find("{}"), 2, checked);
    EXPECT_EQ(log.entries[log.entries.size() - 2], lastLine);
    EXPECT_EQ(log.entries.back(), kFinished);
    EXPECT_TRUE(log.AllOnThisThread());
  }
}

// The names hold blanks, quotes, shell syntax, bytes that are not UTF-8 and a leading dash that
// looks like a switch. Perl repeats the name in its "syntax OK" line, so an exact match shows that
// it arrived unchanged.
TEST_F(PerlCheckerTest, FileNamesReachPerlAsOneWordWhateverTheyHold) {
  for (const char* name : {"a b.pl", "it's \"quoted\".pl", "$(echo x) `y`.pl", "\xff\xfe.pl", "-x.pl"}) {
    SCOPED_TRACE(name);
    log.Clear();
    const fs::path file = FolderWith("names", {{name, "1;\n"}}) / name;
    CheckToTheEnd(file);
    EXPECT_EQ(log.entries, (std::vector<std::string>{file.string() + " syntax OK", kFinished}));
  }
}

TEST_F(PerlCheckerTest, ARelativeNameIsCheckedInItsOwnFolder) {
  const fs::path folder = FolderWith("relative/sub", {{"r.pl", "1;\n"}});
  const fs::path before = fs::current_path();
  fs::current_path(folder.parent_path());
  CheckToTheEnd("sub/r.pl");
  // Reached even when the check above fails, since its ASSERT returns only from the helper. Later
  // tests therefore keep their current folder.
  fs::current_path(before);
  EXPECT_EQ(checker->WorkDir(), folder.string() + "/");
  EXPECT_EQ(log.entries, (std::vector<std::string>{(folder / "r.pl").string() + " syntax OK", kFinished}));
}

TEST_F(PerlCheckerTest, AFileInTheRootFolderGetsNoDoubledSeparator) {
  // The file does not exist, but perl does start. Its complaint therefore arrives as an ordinary
  // line and the check ends with a finish, not with OnError.
  CheckToTheEnd("/qm-no-such-script.pl");
  EXPECT_EQ(checker->WorkDir(), "/");
  ASSERT_FALSE(log.entries.empty());
  // rfind with position 0 matches only at the start of the line.
  EXPECT_EQ(log.entries.front().rfind("Can't open perl script \"/qm-no-such-script.pl\"", 0), 0u) << log.entries.front();
}

TEST_F(PerlCheckerTest, ALastLineWithoutALineEndComesBeforeTheFinish) {
  // BEGIN blocks run even in a syntax check. Closing STDERR silences "syntax OK", so the only
  // output is the unended text on standard output.
  const fs::path file = FolderWith("no-end", {{"n.pl", "BEGIN { close STDERR; print 'no end' }\n"}}) / "n.pl";
  CheckToTheEnd(file);
  EXPECT_EQ(log.entries, (std::vector<std::string>{"no end", kFinished}));
}

TEST_F(PerlCheckerTest, AnInterpreterThatCannotStartRaisesOnErrorAndLeavesTheCheckerReady) {
  const fs::path file = FolderWith("no-perl", {{"ok.pl", "1;\n"}}) / "ok.pl";
  checker->PerlPath = (test::TestFolder() / "no such perl").string();
  EXPECT_FALSE(checker->Check(file.string()));
  EXPECT_FALSE(checker->Busy());
  test::ServeAllGuiCalls();
  // A failed start gives the error alone, with no finish after it.
  EXPECT_EQ(log.entries, (std::vector<std::string>{kFailed}));

  log.Clear();
  checker->PerlPath = "perl";
  CheckToTheEnd(file);
  EXPECT_EQ(log.entries, (std::vector<std::string>{file.string() + " syntax OK", kFinished}));
}

// True when pid names no process that could still run (gone, or a zombie waiting for its reaper).
bool ProcessIsGone(pid_t pid) {
  // Signal 0 is not delivered; the call only tests whether the process exists. An error other than
  // ESRCH means that it is still there.
  if (::kill(pid, 0) != 0) return errno == ESRCH;
  const std::string stat = test::ReadWholeFile("/proc/" + std::to_string(pid) + "/stat");
  // The process name stands in parentheses and may itself hold a ")", so the last one is searched.
  // The state letter follows it: "12 (perl) Z 1" has ") Z " there.
  const size_t nameEnd = stat.rfind(')');
  return nameEnd == std::string::npos || stat.compare(nameEnd, 4, ") Z ") == 0;
}

// A signal is delivered at once but a process that perl left behind dies on its own time, which
// on a loaded machine can take a moment; two seconds is what the check promises.
bool ProcessIsOver(pid_t pid) {
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(2);
  while (!ProcessIsGone(pid)) {
    if (std::chrono::steady_clock::now() > deadline) return false;
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  return true;
}

// Otherwise the process would keep the output pipe open and the check would never finish.
TEST_F(PerlCheckerTest, WhatPerlLeftRunningEndsWithTheCheck) {
  // Perl prints its child's pid and goes on, while the child sleeps with the inherited output
  // still open.
  const fs::path file =
      FolderWith("leftover", {{"l.pl", "BEGIN { my $c = fork // die; if (!$c) { sleep 1000; exit } "
                                       "print STDERR \"pid $c\\n\" }\n"}}) / "l.pl";
  CheckToTheEnd(file);
  // The pid line, "syntax OK" and the finish.
  ASSERT_EQ(log.entries.size(), 3u);
  EXPECT_EQ(log.entries[1], file.string() + " syntax OK");
  EXPECT_TRUE(ProcessIsOver(std::stoi(log.entries[0].substr(4))));
}

// A check that never ends by itself is ended by the checker's destruction or by the next check:
// perl, a perl that ignores SIGTERM, and what perl started in its group.
TEST_F(PerlCheckerTest, ACheckThatNeverEndsIsEndedByDestructionOrTheNextCheck) {
  // The first two scripts print perl's own pid, the forking one prints that of its child, so the
  // last row tests the end of the whole group.
  struct Script { const char* name; const char* text; } scripts[] = {
      {"sleeping", "BEGIN { print STDERR \"pid $$\\n\"; sleep 1000 }\n"},
      {"ignoring-term", "BEGIN { $SIG{TERM} = 'IGNORE'; print STDERR \"pid $$\\n\"; sleep 1000 }\n"},
      {"forking",
       "BEGIN { my $c = fork // die; if (!$c) { sleep 1000; exit } print STDERR \"pid $c\\n\"; sleep 1000 }\n"},
  };
  const fs::path good = FolderWith("next", {{"good.pl", "1;\n"}}) / "good.pl";
  for (const Script& script : scripts) {
    for (const bool destroy : {true, false}) {
      SCOPED_TRACE(std::string(script.name) + (destroy ? ", checker destroyed" : ", next check"));
      // The round before may have destroyed the checker; a new one has to be set up and attached
      // again.
      if (!checker) {
        checker = std::make_unique<TPerlChecker>();
        checker->PerlPath = "perl";
        log.Attach(*checker);
      }
      log.Clear();
      const fs::path file = FolderWith("endless", {{std::string(script.name) + ".pl", script.text}}) /
                            (std::string(script.name) + ".pl");
      ASSERT_TRUE(checker->Check(file.string()));
      // The pid line proves that the script is running. In the row that ignores SIGTERM the
      // handler is set before the print, so it is in force by now.
      ASSERT_TRUE(test::ServeGuiCallsUntil([&] { return !log.entries.empty(); }));
      ASSERT_EQ(log.entries.front().rfind("pid ", 0), 0u) << log.entries.front();
      const pid_t pid = std::stoi(log.entries.front().substr(4));
      // Drops the pid line, so that whatever is logged from here on belongs to the ending.
      log.Clear();

      if (destroy) {
        checker.reset();
        // Calls that the destroyed checker left in the queue run here and must deliver nothing.
        test::ServeAllGuiCalls();
        EXPECT_TRUE(log.entries.empty());
      } else {
        // Started while the endless check is still running; the checker must end that one and
        // accept the new file.
        ASSERT_TRUE(checker->Check(good.string()));
        ASSERT_TRUE(test::ServeGuiCallsUntil([&] { return log.Finished(); }));
        // Brings out late deliveries of the ended check, which would show up as extra entries or a
        // second finish.
        test::ServeAllGuiCalls();
        EXPECT_EQ(log.entries, (std::vector<std::string>{good.string() + " syntax OK", kFinished}));
      }
      EXPECT_TRUE(ProcessIsOver(pid));
    }
  }
}

}  // namespace
}  // namespace qm
