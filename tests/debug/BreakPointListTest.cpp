// The breakpoint list: when a reported statement stops, how its conditions are mirrored into the
// debugger module, its session copy, and its store entries.
#include "debug/session/BreakPointList.h"

#include <gtest/gtest.h>

#include <atomic>
#include <filesystem>
#include <fstream>
#include <set>
#include <thread>
#include <string>
#include <vector>

#include "platform/os/GuiCallQueue.h"
#include "tests/debug/ListListeners.h"
#include "tests/debug/RecordingChannel.h"
#include "tests/support/TestEnvironment.h"

namespace qm {
namespace {

using Lines = std::vector<std::string>;

// What the session does with a "D" record: the candidates, the conditions asked for and the
// "B" answers of the module (the conditions found true), then the decision at "Z".
bool ReportStatement(TBreakPointList& list, const std::string& file, int32_t line,
                     const std::set<int32_t>& trueConditions = {}) {
  // The lock is held from the lookup to the decision, so that an edit cannot change the line's
  // chain between the question and the answer.
  list.Lock();
  const TBreakPointChain* candidates = list.FindCandidates(file, line);
  // Hits are counted only when PrepareConditions() returns true. They stand in for the module's
  // "B" answers, so they must come after it and before AnyHit().
  if (list.PrepareConditions(candidates))
    for (const int32_t index : trueConditions) list.CountConditionHit(index);
  const bool stops = list.AnyHit(candidates);
  list.Unlock();
  return stops;
}

class BreakPointListTest : public testing::Test {
protected:
  void SetUp() override { list.SetChannel(&module); }

  // SetActive(true) comes first because the conditions are sent to the module only while a session
  // is active. SendAll() then passes on the conditions that were set before the start, in one
  // send.
  void StartSession() {
    list.SetActive(true);
    list.SendAll();
  }

  // The breakpoints as the breakpoint window would list them.
  static std::string Describe(const TBreakPointList& list) {
    // Hit counts are left out, so two lists that differ only in the progress of their passes
    // compare equal.
    std::string text;
    for (int32_t i = 0; i < list.Count(); ++i) {
      const TBreakPoint& point = list.Items(i);
      text += point.GetFileName() + ":" + std::to_string(point.GetLine()) + (point.Enabled() ? " on" : " off") +
              " pass " + std::to_string(point.PassCount()) + " if [" + point.GetCondition() + "] index " +
              std::to_string(point.Index) + "\n";
    }
    return text;
  }

  // The list holds a pointer to the module, so the module is declared first: members are destroyed
  // in reverse order, and the list goes before the channel it uses.
  test::RecordingChannel module;
  TBreakPointList list;
};

// Pass counts 0 and 1 mean the same, a stop at each report. With 3, the seven reports stop at the
// 3rd and the 6th, and the 7th begins a new round.
TEST_F(BreakPointListTest, APassCountStopsOnEveryNthReportOfItsLine) {
  struct Row {
    const char* name;
    int32_t passCount;
    bool enabled;
    std::vector<int> stops;  // of seven reports
  };
  const Row rows[] = {
      {"no pass count stops every time", 0, true, {1, 2, 3, 4, 5, 6, 7}},
      {"pass count 1 stops every time", 1, true, {1, 2, 3, 4, 5, 6, 7}},
      {"pass count 3 stops on the 3rd and 6th", 3, true, {3, 6}},
      {"a disabled breakpoint never stops", 0, false, {}},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    // Clear() ends the life of the previous row's breakpoints. The list owns them, so each row
    // must work with the pointer it gets from its own AddBreakPoint().
    list.Clear();
    TBreakPoint* point = list.AddBreakPoint("/w/loop.pl", 4);
    point->SetPassCount(row.passCount);
    point->SetEnabled(row.enabled);
    list.AddBreakPoint("/w/loop.pl", 9);
    StartSession();
    std::vector<int> stops;
    for (int report = 1; report <= 7; ++report) {
      if (ReportStatement(list, "/w/loop.pl", 4)) stops.push_back(report);
      EXPECT_FALSE(ReportStatement(list, "/w/loop.pl", 5));
    }
    EXPECT_EQ(stops, row.stops);
    list.SetActive(false);
    // The end of the session sets the count back to 0, so hits of one session don't shorten the
    // first pass of the next.
    EXPECT_EQ(point->HitCount(), 0);
  }
  EXPECT_TRUE(module.Take().empty()) << "no condition, nothing to ask the module";
}

// The listener is added before the session starts, so the count of 1 after the first refresh shows
// that neither the start nor the two reports told anyone. The pass text reaches listeners through
// RefreshPassTexts(), and only when it has changed.
TEST_F(BreakPointListTest, PassTextsShowTheHitsAtEachBreakAndRestartWithTheSession) {
  TBreakPoint* point = list.AddBreakPoint("/w/loop.pl", 4);
  point->SetPassCount(3);
  EXPECT_EQ(point->PassText(), "0/3");
  test::ChangeCounter changes;
  list.AddNotifyEvent(changes.Event());
  StartSession();
  ReportStatement(list, "/w/loop.pl", 4);
  ReportStatement(list, "/w/loop.pl", 4);
  list.RefreshPassTexts();
  EXPECT_EQ(point->PassText(), "2/3");
  EXPECT_EQ(changes.count, 1);
  list.RefreshPassTexts();
  EXPECT_EQ(changes.count, 1) << "nothing changed, nobody told";
  // Ending the session takes the text from 2/3 back to 0/3 with no further refresh.
  list.SetActive(false);
  EXPECT_EQ(point->PassText(), "0/3");
  // Without a pass count the text is the number of hits alone, with no slash.
  point->SetPassCount(0);
  EXPECT_EQ(point->PassText(), "0");
}

// Conditions are numbered in the order they were set: $x is 0 and $y is 1. A report asks with
// GETB, the number of conditions and then their indexes, in the order of the chain.
TEST_F(BreakPointListTest, TwoConditionsOnOneLineStopWhenEitherIsTrue) {
  list.AddBreakPoint("/w/a.pl", 7)->SetCondition("$x > 1");
  list.AddBreakPoint("/w/a.pl", 7)->SetCondition("$y eq 'q'");
  StartSession();
  EXPECT_EQ(module.Take(), (Lines{"ADDB $x > 1", "ADDB $y eq 'q'"}));
  struct Row {
    const char* name;
    std::set<int32_t> trueConditions;
    bool stops;
  };
  const Row rows[] = {
      {"neither", {}, false},
      {"the first", {0}, true},
      {"the second", {1}, true},
      {"both", {0, 1}, true},
      {"an index the list does not have", {5, -1}, false},
  };
  // The rows share one session, so the last one also shows that the hits of "both" don't linger:
  // each report starts with no condition true. The indexes 5 and -1 are outside the list and must
  // be ignored.
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    EXPECT_EQ(ReportStatement(list, "/w/a.pl", 7, row.trueConditions), row.stops);
    // The newest breakpoint leads the line's chain.
    EXPECT_EQ(module.Take(), (Lines{"GETB 2 1 0"}));
  }
}

// The condition is still asked for, though the breakpoint without one already decides the stop. No
// hit is counted here, so the stop comes from that breakpoint alone.
TEST_F(BreakPointListTest, ABreakPointWithoutConditionStopsItsLineWhateverTheOthersSay) {
  list.AddBreakPoint("/w/a.pl", 7)->SetCondition("0");
  list.AddBreakPoint("/w/a.pl", 7);
  StartSession();
  module.Take();
  EXPECT_TRUE(ReportStatement(list, "/w/a.pl", 7));
  EXPECT_EQ(module.Take(), (Lines{"GETB 1 0"}));
}

// The list and the module each number the conditions from 0 and must stay in step, since GETB,
// UPDB, DELB and the "B" answers carry only an index. Each edit in a session therefore sends the
// one command that makes the same change in the module.
TEST_F(BreakPointListTest, ConditionEditsDuringASessionAreMirroredIntoTheModule) {
  TBreakPoint* a = list.AddBreakPoint("/w/a.pl", 1);
  TBreakPoint* b = list.AddBreakPoint("/w/a.pl", 2);
  TBreakPoint* c = list.AddBreakPoint("/w/a.pl", 3);
  a->SetCondition("$a");
  b->SetCondition("$b");
  EXPECT_TRUE(module.Take().empty()) << "no session, nothing sent";

  StartSession();
  EXPECT_EQ(module.Take(), (Lines{"ADDB $a", "ADDB $b"}));
  // At this point $a is 0 and $b is 1, so $c is appended as 2. The second, equal SetCondition() on
  // b sends nothing. Emptying a's condition deletes index 0, which leaves b at 0 and c at 1.
  c->SetCondition("$c");
  b->SetCondition("$b2");
  b->SetCondition("$b2");
  a->SetCondition("");
  EXPECT_EQ(module.Take(), (Lines{"ADDB $c", "UPDB 1 $b2", "DELB 0"}));
  // The later conditions moved down, as the module's did.
  ASSERT_EQ(list.Conditions().Count(), 2);
  EXPECT_EQ(&list.Conditions().Items(0).BreakPoint(), b);
  EXPECT_EQ(&list.Conditions().Items(1).BreakPoint(), c);
  // An answer for index 1 must now stop at c, which was 2 before the deletion.
  EXPECT_TRUE(ReportStatement(list, "/w/a.pl", 3, {1}));
  EXPECT_EQ(module.Take(), (Lines{"GETB 1 1"}));

  // Deleting a breakpoint takes its condition with it: b held index 0, so DELB 0 is sent and c
  // moves down to 0.
  list.DeleteBreakPoint(b);
  EXPECT_EQ(module.Take(), (Lines{"DELB 0"}));
  EXPECT_EQ(list.Conditions().Items(0).Index(), 0);
  list.Clear();
  EXPECT_EQ(module.Take(), (Lines{"CLRB"})) << "one command clears them all";
  // The seven sends are one for the start, which carries both ADDB commands, three for the edits,
  // and one each for GETB, the last DELB and CLRB.
  EXPECT_EQ(module.Sends(), 7) << "each command, and the session start's, in one send";

  list.SetActive(false);
  list.AddBreakPoint("/w/a.pl", 1)->SetCondition("$later");
  EXPECT_TRUE(module.Take().empty());
}

// Conditions are converted when they are sent, and the list keeps the text itself. A character
// that the code lacks goes out as "?" and is counted, so the user can be told of it before a
// session starts.
TEST_F(BreakPointListTest, ConditionsGoToTheModuleInTheConditionCode) {
  // "表" ends in 0x5C in Shift_JIS; "한" has no place in it.
  list.SetConditionCode(TCharCode::ccSJIS);
  TBreakPoint* point = list.AddBreakPoint("/w/a.pl", 3);
  point->SetCondition("$s eq '表示'");
  list.AddBreakPoint("/w/a.pl", 4)->SetCondition("$s ne '한'");
  EXPECT_EQ(list.UnencodableConditionCharacters(), 1);
  list.SetActive(true);
  list.SendAll();
  // The edit goes out in the same code as the start did. In Shift_JIS the character is 95 5C, so
  // its second byte shows as a backslash right before the closing quote.
  point->SetCondition("length('表') == 2");
  EXPECT_EQ(module.Take(), (Lines{"ADDB $s eq '\\x95\\\\x8e\\xa6'", "ADDB $s ne '?'",
                                  "UPDB 0 length('\\x95\\') == 2"}));
  // The code is changed between two sessions. The next start sends the kept text in the new code,
  // so the same character now goes out as C9 BD.
  list.SetActive(false);
  list.SetConditionCode(TCharCode::ccEUCJP);
  list.SetActive(true);
  list.SendAll();
  EXPECT_EQ(module.Take(), (Lines{"ADDB length('\\xc9\\xbd') == 2", "ADDB $s ne '?'"}));
  list.SetActive(false);
}

// Deleting index 0 moves $c1 from 1 to 0 and $c2 from 2 to 1. The breakpoint stays in the list
// with an empty condition.
TEST_F(BreakPointListTest, DeletingConditionZeroOfThreeRenumbersTheOthers) {
  TBreakPoint* points[3];
  for (int i = 0; i < 3; ++i) {
    points[i] = list.AddBreakPoint("/w/a.pl", 10 + i);
    points[i]->SetCondition("$c" + std::to_string(i));
  }
  StartSession();
  module.Take();
  points[0]->SetCondition("");
  EXPECT_EQ(module.Take(), (Lines{"DELB 0"}));
  EXPECT_EQ(points[0]->GetCondition(), "");
  EXPECT_EQ(list.Conditions().Items(0).Text(), "$c1");
  EXPECT_EQ(list.Conditions().Items(1).Text(), "$c2");
  EXPECT_EQ(list.Conditions().Items(1).Index(), 1);
}

// During a session a breakpoint has two lines: the one in the editor, which GetLine() returns, and
// the one the interpreter reports. Lookups use the second, and an edit in the editor must not
// shift it.
TEST_F(BreakPointListTest, TheSessionCopyKeepsTheLinesTheInterpreterKnows) {
  TBreakPoint* moved = list.AddBreakPoint("/w/sub/../a.pl", 5);
  StartSession();
  EXPECT_TRUE(ReportStatement(list, "/w/a.pl", 5)) << "the normalised path finds it";
  EXPECT_FALSE(ReportStatement(list, "/w/A.pl", 5)) << "names are compared exactly";

  // Lines inserted above it in the editor: the running interpreter still numbers it 5.
  moved->SetLine(8);
  EXPECT_EQ(moved->GetLine(), 8);
  EXPECT_TRUE(ReportStatement(list, "/w/a.pl", 5));
  EXPECT_FALSE(ReportStatement(list, "/w/a.pl", 8));

  // The first number is the line in the editor, the second the line the running interpreter knows:
  // the breakpoint shows 12 but stops at 10. MoveTo() takes the same pair and must also remove the
  // entry under the old file and line.
  TBreakPoint* added = list.AddBreakPointDuringSession("/w/a.pl", 12, 10);
  EXPECT_EQ(added->GetLine(), 12);
  EXPECT_TRUE(ReportStatement(list, "/w/a.pl", 10));
  added->MoveTo("/w/b.pl", 3, 2);
  EXPECT_FALSE(ReportStatement(list, "/w/a.pl", 10));
  EXPECT_TRUE(ReportStatement(list, "/w/b.pl", 2));
  list.DeleteBreakPoint(added);
  EXPECT_FALSE(ReportStatement(list, "/w/b.pl", 2));
  EXPECT_EQ(list.FindFile("/w/b.pl"), nullptr) << "a file without breakpoints is gone";

  // The next session takes the lines as they are now.
  list.SetActive(false);
  // Starting again copies the current lines, so the breakpoint moved from 5 to 8 now stops at 8.
  StartSession();
  EXPECT_FALSE(ReportStatement(list, "/w/a.pl", 5));
  EXPECT_TRUE(ReportStatement(list, "/w/a.pl", 8));
}

// Two threads could wait for each other here: the edit for the list, and the reader for the GUI
// thread to run its call. The edit must therefore run queued GUI calls while it waits. The hold
// also can't belong to a thread, since one thread locks and another unlocks.
TEST_F(BreakPointListTest, AnEditWaitingForTheReadersHoldLetsTheSessionEndReleaseIt) {
  TBreakPoint* point = list.AddBreakPoint("/w/a.pl", 3);
  point->SetCondition("$x");
  StartSession();
  std::atomic<bool> held{false};
  // The frame reader holds the list until the module answers the conditions; the module falls
  // silent and the session ends, releasing the list on the GUI thread.
  std::thread reader([&] {
    list.Lock();
    list.PrepareConditions(list.FindCandidates("/w/a.pl", 3));
    // Set after the lock is taken, so that the main thread begins its edit only when the list is
    // already held.
    held = true;
    GuiCallQueue().Synchronize([&] {
      list.Unlock();
      list.SetActive(false);
    });
  });
  while (!held) std::this_thread::yield();
  point->SetEnabled(false);
  // Joining comes after the edit, because the reader can't finish until its queued call has run,
  // and the waiting edit is what runs it.
  reader.join();
  EXPECT_FALSE(point->Enabled());
  EXPECT_FALSE(list.Active());
}

TEST_F(BreakPointListTest, FilesAndLinesAreKeptInOrderAndRenamedTogether) {
  list.AddBreakPoint("/w/b.pl", 20);
  list.AddBreakPoint("/w/a.pl", 9);
  TBreakPoint* first = list.AddBreakPoint("/w/b.pl", 3);
  TBreakPoint* second = list.AddBreakPoint("/w/b.pl", 3);
  std::string visited;
  EXPECT_TRUE(list.ForEachInFile("/w/b.pl", [&](TBreakPoint& point) {
    visited += std::to_string(point.GetLine()) + (&point == first ? "first " : &point == second ? "second " : " ");
  }));
  EXPECT_EQ(visited, "3second 3first 20 ");
  EXPECT_FALSE(list.ForEachInFile("/w/none.pl", [](TBreakPoint&) {}));
  EXPECT_FALSE(list.ForEachInFile("/w/b.pl", nullptr));

  EXPECT_TRUE(list.RenameFile("/w/b.pl", "/w/c.pl"));
  EXPECT_FALSE(list.RenameFile("/w/b.pl", "/w/d.pl"));
  EXPECT_EQ(first->GetFileName(), "/w/c.pl");
  ASSERT_NE(list.FindFile("/w/c.pl"), nullptr);
  EXPECT_EQ(list.FindFile("/w/c.pl")->lines.size(), 2u);
  visited.clear();
  list.ForEachInFile("/w/c.pl", [&](TBreakPoint& point) {
    visited += std::to_string(point.GetLine()) + (&point == first ? "first " : &point == second ? "second " : " ");
  });
  EXPECT_EQ(visited, "3second 3first 20 ") << "the chains keep their order";
}

// Change events count any real change, so the second, equal SetEnabled() adds nothing. List
// notices cover adding, deleting and clearing: the switch-off gives none, and Clear() gives a
// single notice of its own.
TEST_F(BreakPointListTest, ListenersHearOfEachBreakPointAddedAndDeleted) {
  test::ListNoticeRecorder notices;
  list.AddListNotifyEvent(notices.Event());
  test::ChangeCounter changes;
  list.AddNotifyEvent(changes.Event());
  TBreakPoint* point = list.AddBreakPoint("/w/a.pl", 1);
  EXPECT_EQ(changes.count, 1);
  point->SetEnabled(false);
  point->SetEnabled(false);
  EXPECT_EQ(changes.count, 2);
  list.DeleteBreakPoint(point);
  list.AddBreakPoint("/w/a.pl", 2);
  list.Clear();
  EXPECT_EQ(notices.heard, (Lines{"0+", "1+", "0+", "2-"}));
}

// An entry holds the file, the line, 1 or 0 for enabled, the pass count and the condition, with
// Index kept apart. The condition comes last, so its commas need no escaping. A file below the
// folder of the store is written relative to it, and one elsewhere comes back with its full path.
TEST_F(BreakPointListTest, StoreEntriesRoundTripWithFilesRelativeToTheStoredFile) {
  const std::filesystem::path folder = test::TestFolder() / "project";
  std::filesystem::create_directories(folder / "sub");
  const std::string base = folder.string();
  TBreakPoint* a = list.AddBreakPoint(base + "/sub/a.pl", 12);
  a->SetEnabled(false);
  a->SetPassCount(2);
  a->SetCondition("$x, $y == 1");  // commas in the last part stay
  a->Index = 3;
  TBreakPoint* b = list.AddBreakPoint("/elsewhere/b.pl", 4);
  b->Index = 1;
  const std::filesystem::path store = folder / "desk.qnd";
  list.SaveToFile(store);

  std::ifstream file(store);
  const std::string text((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
  EXPECT_NE(text.find("Point0=./sub/a.pl,12,0,2,$x, $y == 1"), std::string::npos) << text;

  TBreakPointList loaded;
  loaded.LoadFromFile(store);
  EXPECT_EQ(Describe(loaded), Describe(list));
  EXPECT_EQ(Describe(loaded), base + "/sub/a.pl:12 off pass 2 if [$x, $y == 1] index 3\n"
                                     "/elsewhere/b.pl:4 on pass 0 if [] index 1\n");
}

TEST_F(BreakPointListTest, StoredEntriesWrittenElsewhereLoadAndBadOnesAreSkipped) {
  const std::filesystem::path folder = test::TestFolder() / "hand";
  std::filesystem::create_directories(folder);
  const std::filesystem::path store = folder / "desk.qnd";
  std::ofstream(store) << "[BreakPoint]\n"
                          "Count=9\n"
                          "Point0=sub\\\\a.pl,12,0,2,$x > 1\n"
                          "Index0=4\n"
                          "Point1=b.pl,0,1,0,\n"
                          "Point2=b.pl,x7,1,0,\n"
                          "Point3=c.pl,5\n"
                          "Point4=d.pl,6,1,-4,\n";
  list.AddBreakPoint("/old.pl", 1);
  list.LoadFromFile(store);
  const std::string base = folder.string();
  EXPECT_EQ(Describe(list), base + "/sub/a.pl:12 off pass 2 if [$x > 1] index 4\n" +
                                base + "/c.pl:5 on pass 0 if [] index 0\n" +
                                base + "/d.pl:6 on pass 0 if [] index 0\n");
}

}  // namespace
}  // namespace qm
