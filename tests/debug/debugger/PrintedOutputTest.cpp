// What a script prints reaches the output listener while the script runs, although perl holds
// standard output back in blocks on a pipe: at each stop, cached or not, and as printed in a run.
#include <gtest/gtest.h>

#include <string>

#include "tests/debug/debugger/DebuggerSessionFixture.h"
#include "tests/support/TestEnvironment.h"

namespace qm {
namespace {

using test::DebuggerSessionTest;

class PrintedOutput : public DebuggerSessionTest {
protected:
  // A script that leaves $| alone, so that its output is block-buffered.
  void ScriptOf(const char* name, const std::string& text) {
    script = (test::TestFolder() / name).string();
    test::WriteWholeFile(script, text);
    Script(script);
  }

  std::string script;
};

TEST_F(PrintedOutput, WhatTheScriptPrintedIsThereWhenItStopsAtABreakpoint) {
  ScriptOf("prints-then-stops.pl",
           "print \"一行目\\n\";\n"
           "print \"two\\n\";\n"
           "my $stop = 1;\n"
           "print \"after\\n\";\n");
  std::string outputAtBreak;
  debugger.OnBreak = [&](TObject*) {
    ++breaks;
    outputAtBreak = output;
  };
  for (const bool cached : {false, true}) {
    SCOPED_TRACE(cached ? "output cached" : "output not cached");
    output.clear();
    outputAtBreak.clear();
    debugger.Settings().CacheOutput = cached;
    debugger.BreakPoints().Clear();
    debugger.BreakPoints().AddBreakPoint(script, 3);
    debugger.Run();
    ASSERT_TRUE(WaitBreak());
    EXPECT_EQ(outputAtBreak, "一行目\ntwo\n");
    EXPECT_EQ(debugger.State(), TDebuggerState::dsBreak);
    debugger.Run();
    ASSERT_TRUE(WaitEnd());
    EXPECT_EQ(output, "一行目\ntwo\nafter\n");
  }
  debugger.BreakPoints().Clear();
  EXPECT_TRUE(errors.empty());
}

TEST_F(PrintedOutput, ARunShowsALineWhileTheScriptGoesOn) {
  ScriptOf("prints-then-sleeps.pl", "print \"first\\n\";\nsleep 60;\nprint \"woke\\n\";\n");
  debugger.Run();
  // The run never ends by itself within the wait: the line can only come as it was printed.
  ASSERT_TRUE(test::SessionLoopUntil([&] { return output == "first\n"; })) << output;
  EXPECT_EQ(debugger.State(), TDebuggerState::dsRunning);
}

}  // namespace
}  // namespace qm
