// Breakpoints and watches during a real session: pass counts, conditions, edits mirrored into
// the module, watch values at every stop, the quick watch.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/debug/debugger/DebuggerSessionFixture.h"

namespace qm {
namespace {

using test::DebuggerSessionTest;

class SessionBreakPoints : public DebuggerSessionTest {
protected:
  void SetUp() override {
    DebuggerSessionTest::SetUp();
    Fixture("sum7.pl");
    script = (test::kSessionFixtures / "sum7.pl").lexically_normal().string();
    watch = debugger.Watches().AddWatch(u"$i", true, TCharCode::ccUnknown, TCharCode::ccUnknown, TWatchStyle::Default);
  }
  // The base class ends the session and waits for idle first, so the lists are emptied with no run
  // using them.
  void TearDown() override {
    DebuggerSessionTest::TearDown();
    debugger.BreakPoints().Clear();
    debugger.Watches().Clear();
  }

  // Runs to the end, noting the loop variable at every stop.
  std::vector<std::u16string> StopsOfI() {
    std::vector<std::u16string> values;
    debugger.Run();
    // WaitBreak gives false once the debugger is idle, which ends the loop. A run that hangs gives
    // false at the time limit, and the WaitEnd below then fails.
    while (WaitBreak()) {
      EXPECT_TRUE(test::SessionLoopUntil([&] { return watch->State() == TWatchResultState::Scalar; }));
      values.push_back(watch->DisplayText());
      debugger.Run();
    }
    EXPECT_TRUE(WaitEnd());
    return values;
  }

  std::string script;
  TWatchListItem* watch = nullptr;
};

// Of seven reports the third and sixth stop; the seventh is only the first of the next three. The
// sum 1 + ... + 7 = 28 shows that the loop still ran to its end.
TEST_F(SessionBreakPoints, APassCountOfThreeStopsOnTheThirdAndSixthReport) {
  TBreakPoint* point = debugger.BreakPoints().AddBreakPoint(script, 3);
  point->SetPassCount(3);
  EXPECT_EQ(StopsOfI(), (std::vector<std::u16string>{u"3", u"6"}));
  EXPECT_EQ(output, "n=28\n");
}

TEST_F(SessionBreakPoints, TwoConditionsOnOneLineStopWhenEitherHolds) {
  debugger.BreakPoints().AddBreakPoint(script, 3)->SetCondition("$i == 2");
  debugger.BreakPoints().AddBreakPoint(script, 3)->SetCondition("$i == 5");
  EXPECT_EQ(StopsOfI(), (std::vector<std::u16string>{u"2", u"5"}));
}

TEST_F(SessionBreakPoints, ConditionEditsDuringTheSessionAreMirrored) {
  TBreakPoint* first = debugger.BreakPoints().AddBreakPoint(script, 3);
  first->SetCondition("$i == 2");
  TBreakPoint* second = debugger.BreakPoints().AddBreakPoint(script, 3);
  second->SetCondition("$i == 3");
  debugger.Run();
  ASSERT_TRUE(WaitBreak());
  ASSERT_TRUE(test::SessionLoopUntil([&] { return watch->DisplayText() == u"2"; }));
  // Index 0 goes: the module's conditions renumber as the list's do.
  first->SetCondition("");
  // The script is stopped at $i == 2 during these edits, so they count for the reports from 3 to
  // 7.
  second->SetCondition("$i == 6");
  debugger.BreakPoints().AddBreakPoint(script, 3)->SetCondition("$i > 6");
  std::vector<std::u16string> values;
  debugger.Run();
  while (WaitBreak()) {
    EXPECT_TRUE(test::SessionLoopUntil([&] { return watch->State() == TWatchResultState::Scalar; }));
    values.push_back(watch->DisplayText());
    debugger.Run();
  }
  ASSERT_TRUE(WaitEnd());
  // The first breakpoint lost its condition: it stops on every report from then on.
  EXPECT_EQ(values, (std::vector<std::u16string>{u"3", u"4", u"5", u"6", u"7"}));
}

TEST_F(SessionBreakPoints, WatchesAreEvaluatedAtEveryStopAndFailuresAreNotAvailable) {
  // An expression that dies leaves its own watch without a value; the other watch and the run go
  // on.
  TWatchListItem* missing =
      debugger.Watches().AddWatch(u"die 'no'", true, TCharCode::ccUnknown, TCharCode::ccUnknown, TWatchStyle::Default);
  TWatchListItem* list =
      debugger.Watches().AddWatch(u"@{[1, 'a,b']}", true, TCharCode::ccUnknown, TCharCode::ccUnknown,
                                  TWatchStyle::Default);
  debugger.BreakPoints().AddBreakPoint(script, 5);
  debugger.Run();
  ASSERT_TRUE(WaitBreak());
  ASSERT_TRUE(test::SessionLoopUntil([&] { return list->State() == TWatchResultState::Array; }));
  ASSERT_TRUE(test::SessionLoopUntil([&] { return missing->State() == TWatchResultState::NotAvailable; }));
  // The element "a,b" stays whole: items are kept apart, not cut at commas.
  EXPECT_EQ(list->ResultLines(), (std::vector<std::u16string>{u"1", u"a,b"}));
  TQuickWatch& quick = debugger.Watches().QuickWatch();
  quick.Evaluate(u"$n * 2", TCharCode::ccUnknown);
  EXPECT_EQ(quick.State(), TWatchResultState::Scalar);
  EXPECT_EQ(quick.DisplayText(), u"56");
  debugger.Run();
  ASSERT_TRUE(WaitEnd());
  // The results belong to the session that has ended; without one the quick watch answers at once.
  EXPECT_EQ(list->State(), TWatchResultState::None);
  quick.Evaluate(u"$n", TCharCode::ccUnknown);
  EXPECT_EQ(quick.State(), TWatchResultState::NotAvailable);
}

TEST_F(DebuggerSessionTest, AJapaneseConditionStopsAScriptWrittenInTheConditionCode) {
  struct Row {
    const char* fixture;
    TCharCode code;
    // Each of the two characters takes two bytes in Shift_JIS and EUC-JP and three in UTF-8;
    // length counts bytes here.
    int bytesOfNihon;
    bool stops;
  };
  // "表" ends in 0x5C in Shift_JIS: the condition quotes it as the scripts do.
  const Row rows[] = {
      {"japanese_sjis.pl", TCharCode::ccSJIS, 4, true},
      {"japanese_euc.pl", TCharCode::ccEUCJP, 4, true},
      {"japanese_utf8.pl", TCharCode::ccUTF8n, 6, true},
      {"japanese_sjis.pl", TCharCode::ccUTF8n, 6, false},
  };
  // The last row puts a UTF-8 condition to a Shift_JIS script: its length test expects the right
  // 6, but $s holds other bytes, so eq fails and the script runs through.
  for (const Row& row : rows) {
    SCOPED_TRACE(std::string(row.fixture) + " " + std::to_string(static_cast<int>(row.code)));
    Fixture(row.fixture);
    const std::string script = (test::kSessionFixtures / row.fixture).lexically_normal().string();
    debugger.BreakPoints().Clear();
    debugger.BreakPoints().SetConditionCode(row.code);
    debugger.BreakPoints()
        .AddBreakPoint(script, 4)
        ->SetCondition("$s eq '表示テスト' && length('日本') == " + std::to_string(row.bytesOfNihon));
    // The fixture adds up output and breaks over all runs, so each row needs its own starting
    // point.
    output.clear();
    const int breaksBefore = breaks;
    debugger.Run();
    if (row.stops) {
      ASSERT_TRUE(WaitBreak());
      EXPECT_EQ(debugger.CurrentLine(), 4);
      debugger.Run();
    }
    ASSERT_TRUE(WaitEnd());
    // WaitBreak waits for breaksSeen + 1, so a break this row did not wait for must not count as
    // the next row's stop.
    breaksSeen = breaks;
    EXPECT_EQ(breaks - breaksBefore, row.stops ? 1 : 0);
    EXPECT_EQ(output, "ok\n");
  }
  debugger.BreakPoints().Clear();
}

}  // namespace
}  // namespace qm
