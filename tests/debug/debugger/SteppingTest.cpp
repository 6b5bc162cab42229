// Stepping through a script with calls and an eval: where each command stops.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/debug/debugger/DebuggerSessionFixture.h"
#include "tests/support/TestEnvironment.h"

namespace qm {
namespace {

using test::DebuggerSessionTest;

enum class Step { Over, Into, Out, Run };

struct SteppingCase {
  const char* name;
  std::vector<Step> steps;          // after the first stop, at line 2
  std::vector<int32_t> lines;       // the stops after each step; the run ends after the last
};

// calls.pl: 2 total; 12 outer(1); 13 eval of two statements; 14 outer(total); 15 print.
// outer: 8, 9 (calls inner: 4, 5), 10.
const SteppingCase kSteppingCases[] = {
    {"OverStaysAtTheTopAndNeverEntersTheEval", {Step::Over, Step::Over, Step::Over, Step::Over}, {12, 13, 14, 15}},
    {"IntoEntersEveryCallButNotTheEval",
     {Step::Into, Step::Into, Step::Into, Step::Into, Step::Into, Step::Into, Step::Into, Step::Into, Step::Into,
      Step::Into, Step::Into, Step::Into, Step::Into},
     {12, 8, 9, 4, 5, 10, 13, 14, 8, 9, 4, 5, 10}},
    {"OutReturnsToTheCaller", {Step::Into, Step::Into, Step::Into, Step::Into, Step::Out, Step::Out},
     {12, 8, 9, 4, 10, 13}},
    {"OutAtTheTopStopsAtTheNextStatement", {Step::Out, Step::Out}, {12, 13}},
    {"OverInsideACallStaysInIt", {Step::Into, Step::Into, Step::Over, Step::Over, Step::Over}, {12, 8, 9, 10, 13}},
};

class SessionStepping : public DebuggerSessionTest, public testing::WithParamInterface<SteppingCase> {
protected:
  void Do(Step step) {
    switch (step) {
      case Step::Over: debugger.StepOver(); break;
      case Step::Into: debugger.StepInto(); break;
      case Step::Out: debugger.StepOut(); break;
      case Step::Run: debugger.Run(); break;
    }
  }
};

TEST_P(SessionStepping, StopsWhereTheStepEnds) {
  Fixture("calls.pl");
  debugger.StepOver();
  ASSERT_TRUE(WaitBreak());
  EXPECT_EQ(debugger.CurrentLine(), 2);
  EXPECT_EQ(debugger.CurrentFile(), (test::kSessionFixtures / "calls.pl").lexically_normal().string());
  const SteppingCase& c = GetParam();
  for (size_t i = 0; i < c.steps.size(); ++i) {
    Do(c.steps[i]);
    ASSERT_TRUE(WaitBreak()) << "step " << i;
    EXPECT_EQ(debugger.CurrentLine(), c.lines[i]) << "step " << i;
  }
  debugger.Run();
  ASSERT_TRUE(WaitEnd());
  EXPECT_EQ(output, "total=13\n");
  EXPECT_TRUE(errors.empty());
  EXPECT_EQ(sessionStarts, 1);
  EXPECT_EQ(sessionEnds, 1);
}

INSTANTIATE_TEST_SUITE_P(CallsScript, SessionStepping, testing::ValuesIn(kSteppingCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(DebuggerSessionTest, ABreakPointInsideASteppedOverCallStops) {
  const std::string script = (test::kSessionFixtures / "calls.pl").lexically_normal().string();
  Fixture("calls.pl");
  debugger.BreakPoints().AddBreakPoint(script, 5);
  debugger.StepOver();
  ASSERT_TRUE(WaitBreak());
  debugger.StepOver();
  ASSERT_TRUE(WaitBreak());
  EXPECT_EQ(debugger.CurrentLine(), 12);
  debugger.StepOver();
  ASSERT_TRUE(WaitBreak());
  EXPECT_EQ(debugger.CurrentLine(), 5);
  // The breakpoint ended the step: the next step over goes on inside inner.
  debugger.StepOver();
  ASSERT_TRUE(WaitBreak());
  EXPECT_EQ(debugger.CurrentLine(), 10);
  debugger.Run();
  ASSERT_TRUE(WaitBreak());
  EXPECT_EQ(debugger.CurrentLine(), 5);
  debugger.Run();
  ASSERT_TRUE(WaitEnd());
  EXPECT_EQ(output, "total=13\n");
}

TEST_F(DebuggerSessionTest, RunWithoutBreakPointsRunsToTheEnd) {
  Fixture("calls.pl");
  debugger.Run();
  ASSERT_TRUE(WaitEnd());
  EXPECT_EQ(breaks, 0);
  EXPECT_EQ(output, "total=13\n");
  const std::vector<TDebuggerState> expected = {TDebuggerState::dsStarting, TDebuggerState::dsRunning,
                                                TDebuggerState::dsIdle};
  EXPECT_EQ(states, expected);
}

// A script that loops for ever inside a call that makes further calls.
constexpr const char* kSpinningScript =
    "my $start = 1;\n"
    "sub tick { return $_[0] + 1; }\n"
    "sub spin {\n"
    "    my $n = 0;\n"
    "    while (1) {\n"
    "        $n = tick($n);\n"
    "        select(undef, undef, undef, 0.005);\n"
    "    }\n"
    "}\n"
    "spin();\n";

TEST_F(DebuggerSessionTest, PauseStopsARunningScriptEvenAfterAStep) {
  const std::filesystem::path script = test::TestFolder() / "spin.pl";
  test::WriteWholeFile(script, kSpinningScript);
  Script(script);
  debugger.StepOver();
  ASSERT_TRUE(WaitBreak());
  EXPECT_EQ(debugger.CurrentLine(), 1);
  // The step leaves a target depth behind, which must not hide the statements from the pause.
  debugger.StepOver();
  ASSERT_TRUE(WaitBreak());
  EXPECT_EQ(debugger.CurrentLine(), 10);
  debugger.Run();
  EXPECT_EQ(debugger.State(), TDebuggerState::dsRunning);
  debugger.Run();  // does nothing while running
  EXPECT_EQ(debugger.State(), TDebuggerState::dsRunning);
  debugger.Pause();
  EXPECT_EQ(debugger.State(), TDebuggerState::dsPausing);
  ASSERT_TRUE(WaitBreak());
  EXPECT_GE(debugger.CurrentLine(), 2);
  EXPECT_LE(debugger.CurrentLine(), 7);
  debugger.Pause();  // does nothing outside a run
  EXPECT_EQ(debugger.State(), TDebuggerState::dsBreak);
  debugger.Run();
  debugger.Pause();
  ASSERT_TRUE(WaitBreak());
}

}  // namespace
}  // namespace qm
