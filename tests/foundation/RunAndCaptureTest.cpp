/*
 * Runs real child programs through RunAndCapture and checks the text it collects, its true or
 * false result and the state of the output string afterwards. The commands are given either as an
 * argument list or as one line split by shell quoting. Large transfers in both directions show
 * that feeding input and draining output go on together. Failed starts and time-outs must leave
 * the caller's string untouched, and a time-out must also end the processes.
 */
#include "foundation/RunAndCapture.h"

#include <gtest/gtest.h>

#include <signal.h>

#include <cerrno>
#include <string>

#include "tests/support/TestEnvironment.h"

namespace qm {
namespace {

using Argv = std::vector<std::string>;

std::string EveryByteValue(size_t size) {
  std::string bytes(size, '\0');
  // Any 256 bytes in a row from a multiple of 256 hold each byte value once, since 7 is odd.
  // Adding i / 256 shifts each such block by one, so a lost or swapped block changes the result.
  for (size_t i = 0; i < size; ++i) bytes[i] = static_cast<char>((i * 7 + i / 256) & 0xFF);
  return bytes;
}

TEST(RunAndCapture, OneMegabyteEachWayThroughCatComesBackWhole) {
  const std::string input = EveryByteValue(1 << 20);
  std::string output;
  ASSERT_TRUE(RunAndCapture(Argv{"cat"}, input, output, -1));
  EXPECT_EQ(output.size(), input.size());
  EXPECT_TRUE(output == input);
}

TEST(RunAndCapture, AChildThatWritesMuchBeforeReadingItsInputDoesNotDeadlock) {
  const std::string input(1 << 20, 'i');
  std::string output;
  // The child fills its output pipe before it reads, so a parent that first wrote all its input
  // would block for good.
  ASSERT_TRUE(RunAndCapture(
      Argv{"perl", "-e", "print 'o' x 1000000; local $/; my $in = <STDIN>; print '|', length $in"}, input,
      output, -1));
  EXPECT_EQ(output, std::string(1000000, 'o') + "|" + std::to_string(input.size()));
}

TEST(RunAndCapture, OutputAndErrorArriveInTheOrderWritten) {
  std::string output;
  ASSERT_TRUE(RunAndCapture(Argv{"sh", "-c", "printf abc; printf def >&2"}, "", output, -1));
  EXPECT_EQ(output, "abcdef");
}

TEST(RunAndCapture, AnEmptyInputEndsTheChildsInputAtOnce) {
  std::string output = "previous";
  ASSERT_TRUE(RunAndCapture(Argv{"sh", "-c", "cat; echo end"}, "", output, -1));
  EXPECT_EQ(output, "end\n");
}

TEST(RunAndCapture, AChildThatStopsReadingEarlyStillGivesItsOutput) {
  std::string output;
  ASSERT_TRUE(RunAndCapture(Argv{"head", "-c", "5"}, std::string(1 << 20, 'h'), output, -1));
  EXPECT_EQ(output, "hhhhh");
}

TEST(RunAndCapture, ACommandThatCannotStartGivesFalseAndLeavesTheOutput) {
  struct Row {
    const char* name;
    std::string commandLine;
  };
  const Row rows[] = {
      {"missing program", "qm-no-such-program --version"},
      {"missing program path", "/nonexistent/qm-program"},
      {"unclosed quote", "echo 'open"},
      {"no words", "   "},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    std::string output = "unchanged";
    EXPECT_FALSE(RunAndCapture(row.commandLine, "input", output, -1));
    EXPECT_EQ(output, "unchanged");
  }
}

TEST(RunAndCapture, ACommandLineTextIsSplitByShellQuoting) {
  std::string output;
  ASSERT_TRUE(RunAndCapture("printf '%s|' 'a b' \"c\\\"d\" e\\ f", "", output, -1));
  EXPECT_EQ(output, "a b|c\"d|e f|");
}

TEST(RunAndCapture, ATimeOutEndsTheChildAndReportsFalse) {
  const auto pidFile = test::TestFolder() / "timed-out.pid";
  std::string output = "unchanged";
  // The argument after the script becomes $0, which spares quoting the path. With exec, sleep
  // keeps the shell's process id, so the id in the file is that of the process to end.
  EXPECT_FALSE(RunAndCapture(Argv{"sh", "-c", "echo $$ > \"$0\"; echo partial; exec sleep 30", pidFile.string()},
                             "", output, 300));
  EXPECT_EQ(output, "unchanged");
  // The child may not have got as far as the file; if it did, it is gone now.
  const std::string pid = test::ReadWholeFile(pidFile);
  if (!pid.empty()) {
    // Signal 0 sends nothing and just tests whether the process exists; ESRCH means that it does
    // not.
    EXPECT_EQ(::kill(std::stoi(pid), 0), -1);
    EXPECT_EQ(errno, ESRCH);
  }
}

TEST(RunAndCapture, ATimeOutAlsoEndsAGrandchildThatKeepsTheOutputOpen) {
  std::string output = "unchanged";
  // The shell exits at once, but the background sleep inherits its output, so waiting for end of
  // file alone would take 30 seconds.
  EXPECT_FALSE(RunAndCapture(Argv{"sh", "-c", "sleep 30 & echo x"}, "", output, 300));
  EXPECT_EQ(output, "unchanged");
}

}  // namespace
}  // namespace qm
