// The watch list and the quick watch: what they send the debugger module, how its answers become
// values, in which character codes, and their store entries.
#include "debug/session/WatchList.h"

#include <gtest/gtest.h>

#include <atomic>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include "platform/os/GuiCallQueue.h"
#include "tests/debug/ListListeners.h"
#include "tests/debug/RecordingChannel.h"
#include "tests/support/TestEnvironment.h"

namespace qm {
namespace {

using namespace std::string_literals;
using Lines = std::vector<std::string>;
using Texts = std::vector<std::u16string>;

// The items of an array or hash value: each a 4-byte little-endian length and its bytes.
std::string Items(const std::vector<std::string>& items) {
  std::string value;
  for (const std::string& item : items) {
    const auto size = static_cast<uint32_t>(item.size());
    // The low byte goes first: "abcd" becomes 04 00 00 00 followed by its four bytes.
    for (int shift = 0; shift < 32; shift += 8) value += static_cast<char>((size >> shift) & 0xFF);
    value += item;
  }
  return value;
}

// Gives each test a watch list joined to a recording channel. module is declared before list and
// so is destroyed after it, which keeps the channel alive as long as the list that points to it.
class WatchListTest : public testing::Test {
protected:
  void SetUp() override {
    list.SetChannel(&module);
    // With automatic evaluation on, changes are followed by requests for results such as GETW,
    // which would mix with the commands a test compares.
    list.SetAutoEvaluate(false);
  }
  // Runs the calls still queued for the GUI thread while list exists; left in the queue, they
  // could run in a later test.
  void TearDown() override { GuiCallQueue().ProcessPending(); }

  // Activating comes first, because a list without a session sends nothing.
  void StartSession() {
    list.SetActive(true);
    list.SendAll();
  }
  // An answer of the module, as the frame reader hands it on, then the GUI thread's turn.
  void Answer(int32_t index, int32_t type, std::string_view value) {
    // The module's answer does not reach the watch until the GUI queue is processed, so a test
    // that called this alone could still see the old value.
    list.ModuleDidEvaluateWatch({index, type, value});
    GuiCallQueue().ProcessPending();
  }
  void Fail(int32_t index, std::string_view message = {}) {
    list.ModuleDidFailWatch(index, message);
    GuiCallQueue().ProcessPending();
  }

  test::RecordingChannel module;
  TWatchList list;
};

// The numbers after ADDW are the kind (0 scalar, 1 array, 2 hash) and whether the watch is
// enabled. The Default style takes the kind from the first character that is not blank, so "
// %hash" is sent as kind 2 with its blanks kept. Array and Hash force their kind, while Hex,
// Scalar and Binary ask for a scalar whatever the expression starts with.
TEST_F(WatchListTest, EachStyleIsEvaluatedAsItsKind) {
  struct Row {
    TWatchStyle style;
    const char16_t* expression;
    const char* sent;
  };
  const Row rows[] = {
      {TWatchStyle::Default, u"$x", "ADDW 0 1 $x"},
      {TWatchStyle::Default, u"@list", "ADDW 1 1 @list"},
      {TWatchStyle::Default, u"  %hash", "ADDW 2 1   %hash"},
      {TWatchStyle::Hex, u"@list", "ADDW 0 1 @list"},
      {TWatchStyle::Scalar, u"%hash", "ADDW 0 1 %hash"},
      {TWatchStyle::Array, u"$ref", "ADDW 1 1 $ref"},
      {TWatchStyle::Hash, u"$ref", "ADDW 2 1 $ref"},
      {TWatchStyle::Binary, u"@list", "ADDW 0 1 @list"},
  };
  // The session is running before the watches are added, so that each AddWatch sends its own
  // command.
  StartSession();
  for (const Row& row : rows) {
    SCOPED_TRACE(row.sent);
    list.AddWatch(row.expression, true, TCharCode::ccUnknown, TCharCode::ccUnknown, row.style);
    EXPECT_EQ(module.Take(), (Lines{row.sent}));
  }
  // A new session hears of them all at its start, disabled ones too.
  list.SetEnabled(list.Items(0), false);
  // Drops the update that disabling the watch has just sent, leaving only the second start's
  // commands to compare.
  module.Take();
  list.SetActive(false);
  StartSession();
  const Lines all = module.Take();
  ASSERT_EQ(all.size(), std::size(rows));
  EXPECT_EQ(all[0], "ADDW 0 0 $x");
  EXPECT_EQ(all[7], "ADDW 0 1 @list");
  // One send per watch added and for the change, one for the whole list at the second start.
  EXPECT_EQ(module.Sends(), static_cast<int>(std::size(rows)) + 2);
}

// A scalar answer has the name of the reference's type before its first comma and the value after
// it. ",abc,def" has an empty name, so it is a plain "abc,def", while "Foo,Foo=HASH(0x55d0)" is a
// reference of another type. Only the first comma separates.
TEST_F(WatchListTest, ResultsBecomeValuesOfTheirKind) {
  struct Row {
    const char* name;
    int32_t type;
    std::string value;
    TWatchResultState state;
    std::u16string display;
    Texts lines;
  };
  const Row rows[] = {
      {"a plain scalar keeps its commas", 0, ",abc,def", TWatchResultState::Scalar, u"abc,def", {}},
      {"a hash reference", 0, "HASH,HASH(0x55d0)", TWatchResultState::HashReference, u"", {}},
      {"a blessed reference", 0, "Foo,Foo=HASH(0x55d0)", TWatchResultState::OtherReference, u"", {}},
      {"an array", 1, Items({"abcd", "e"}), TWatchResultState::Array, u"", {u"abcd", u"e"}},
      {"a hash", 2, Items({"k", "v,w"}), TWatchResultState::Hash, u"", {u"k", u"v,w"}},
      {"an item longer than the rest ends the items", 1, Items({"ab"}) + "\x09\0\0\0ab"s, TWatchResultState::Array,
       u"", {u"ab"}},
      {"undefined", 4, "", TWatchResultState::Undefined, u"", {}},
      {"an unknown type", 9, "x", TWatchResultState::NotAvailable, u"", {}},
  };
  TWatchListItem* watch = list.AddWatch(u"$x", true, TCharCode::ccUnknown, TCharCode::ccUnknown, TWatchStyle::Default);
  StartSession();
  // One watch on $x goes through all the rows, so the state follows the type in the answer, not
  // the kind that the expression asked for.
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    Answer(0, row.type, row.value);
    EXPECT_EQ(watch->State(), row.state);
    EXPECT_EQ(watch->DisplayText(), row.display);
    EXPECT_EQ(watch->ResultLines(), row.lines);
  }
  // Gives the watch a value first, so that the failure below has something to clear.
  Answer(0, 0, ",1");
  Fail(0);
  EXPECT_EQ(watch->State(), TWatchResultState::NotAvailable);
  EXPECT_EQ(watch->RawResult(), "");
  Fail(0, "syntax error, near \"+ ;\"");
  EXPECT_EQ(watch->State(), TWatchResultState::NotAvailable);
  EXPECT_EQ(watch->DisplayText(), u"syntax error, near \"+ ;\"") << "perl's reason is shown";
  // Answers for watches the list does not have, and late quick watch answers, change nothing.
  Answer(1, 0, ",x");
  // Index -1 addresses the quick watch. None is waiting here, so the answer and the failure must
  // both be dropped and its state stays None.
  Answer(-1, 0, ",x");
  Fail(-1);
  EXPECT_EQ(list.QuickWatch().State(), TWatchResultState::None);
}

TEST_F(WatchListTest, AChangedValueIsMarkedUntilTheNextAnswerLeavesItAsItWas) {
  TWatchListItem* watch = list.AddWatch(u"$x", true, TCharCode::ccUnknown, TCharCode::ccUnknown, TWatchStyle::Default);
  StartSession();
  test::ChangeCounter changes;
  list.AddNotifyEvent(changes.Event());
  // Going from no result to "1" counts as a change, so the first answer already sets the mark.
  Answer(0, 0, ",1");
  EXPECT_TRUE(watch->Changed());
  EXPECT_EQ(changes.count, 1);
  // The same value again clears the mark. Listeners must hear of that as well, or the mark would
  // stay on the screen; the third identical answer alters nothing and is silent.
  Answer(0, 0, ",1");
  EXPECT_FALSE(watch->Changed());
  EXPECT_EQ(changes.count, 2) << "the mark goes away";
  Answer(0, 0, ",1");
  EXPECT_EQ(changes.count, 2) << "nothing to show again";
  list.ClearResults();
  EXPECT_EQ(watch->State(), TWatchResultState::None);
}

TEST_F(WatchListTest, JapaneseResultsDecodeToTheSameTextInEveryCode) {
  struct Row {
    const char* name;
    TCharCode code;
    std::string bytes;
    // Length of the first two characters, used to cut 表示 off the front of bytes: 4 in the two-byte
    // codes, 6 in UTF-8. A wrong length would split a character.
    size_t twoCharacters;  // bytes
  };
  // The Shift_JIS text holds a second byte 0x5C.
  const Row rows[] = {
      {"Shift_JIS", TCharCode::ccSJIS, "\x95\x5C\x8E\xA6\x83\x65\x83\x58\x83\x67", 4},
      {"EUC-JP", TCharCode::ccEUCJP, "\xC9\xBD\xBC\xA8\xA5\xC6\xA5\xB9\xA5\xC8", 4},
      {"UTF-8", TCharCode::ccUTF8n, "\xE8\xA1\xA8\xE7\xA4\xBA\xE3\x83\x86\xE3\x82\xB9\xE3\x83\x88", 6},
  };
  StartSession();
  for (const Row& row : rows) {
    // Each text is decoded twice, once with the code left to detection and once with it given, and
    // must come out the same.
    for (const TCharCode resultCode : {TCharCode::ccUnknown, row.code}) {
      SCOPED_TRACE(std::string(row.name) + (resultCode == TCharCode::ccUnknown ? " detected" : " chosen"));
      // Clearing makes the next two watches take the indexes 0 and 1 again, which the answers
      // below rely on.
      list.Clear();
      TWatchListItem* scalar = list.AddWatch(u"$s", true, resultCode, TCharCode::ccUnknown, TWatchStyle::Default);
      TWatchListItem* array = list.AddWatch(u"@a", true, resultCode, TCharCode::ccUnknown, TWatchStyle::Default);
      Answer(0, 0, "," + row.bytes);
      Answer(1, 1, Items({row.bytes, "abc", row.bytes.substr(0, row.twoCharacters)}));
      EXPECT_EQ(scalar->DisplayText(), u"表示テスト");
      EXPECT_EQ(array->ResultLines(), (Texts{u"表示テスト", u"abc", u"表示"}));
    }
  }
}

TEST_F(WatchListTest, ExpressionsGoInTheCodeOfTheExecutedFileUnlessTheyHaveTheirOwn) {
  TCharCode executed = TCharCode::ccSJIS;
  // The list asks through this callback for the code of the executed file. Changing executed is
  // not noticed by itself; the next RefreshWatches picks it up.
  list.OnGetCharCode = [&](TCharCode& code) { code = executed; };
  list.AddWatch(u"$h{'日本'}", true, TCharCode::ccUnknown, TCharCode::ccUnknown, TWatchStyle::Default);
  list.AddWatch(u"$u{'日本'}", true, TCharCode::ccUnknown, TCharCode::ccUTF8n, TWatchStyle::Default);
  StartSession();
  // In Shift_JIS the second byte of 本 is 0x7B, a printable brace, so the recorder shows it as "{"
  // and not as an escape.
  EXPECT_EQ(module.Take(), (Lines{"ADDW 0 1 $h{'\\x93\\xfa\\x96{'}", "ADDW 0 1 $u{'\\xe6\\x97\\xa5\\xe6\\x9c\\xac'}"}));

  // Switching automatic evaluation on during a session asks for the results at once.
  list.SetAutoEvaluate(true);
  EXPECT_EQ(module.Take(), (Lines{"GETW"}));
  list.RefreshWatches();
  EXPECT_EQ(module.Take(), (Lines{"GETW"})) << "the bytes are still right";
  executed = TCharCode::ccEUCJP;
  list.RefreshWatches();
  // Only watch 0 is sent again, as its bytes depend on the executed file; watch 1 has UTF-8 of its
  // own. The numbers after UPDW are the index, the kind and the enabled flag.
  EXPECT_EQ(module.Take(), (Lines{"UPDW 0 0 1 $h{'\\xc6\\xfc\\xcb\\xdc'}", "GETW"}));
  executed = TCharCode::ccJIS;
  list.RefreshWatches();
  // The text ends in K and a backslash in JIS, and the escape byte follows. The recorder does not
  // double backslashes, so the first belongs to the text and the second opens "\x1b".
  EXPECT_EQ(module.Take(), (Lines{"UPDW 0 0 1 $h{'\\x1b$BF|K\\\\x1b(B'}", "GETW"}));

  list.SetEnabled(list.Items(1), false);
  list.SetWatch(list.Items(0), u"@a", true, TCharCode::ccUnknown, TCharCode::ccUnknown, TWatchStyle::Default);
  list.DeleteWatch(1);
  // There is no watch 7, so this sends nothing, and the expected lines go straight from DELW to
  // CLRW.
  list.DeleteWatch(7);
  list.Clear();
  // Disabling a watch sends only its update, while replacing an enabled one also asks for its new
  // value with GEOW.
  EXPECT_EQ(module.Take(), (Lines{"UPDW 1 0 0 $u{'\\xe6\\x97\\xa5\\xe6\\x9c\\xac'}", "UPDW 0 1 1 @a", "GEOW 0", "DELW 1",
                                  "CLRW"}));
  list.SetAutoEvaluate(false);
  list.AddWatch(u"$n", true, TCharCode::ccUnknown, TCharCode::ccUnknown, TWatchStyle::Default);
  // With automatic evaluation off and the code unchanged, a refresh has nothing to send, so only
  // the ADDW is expected.
  list.RefreshWatches();
  EXPECT_EQ(module.Take(), (Lines{"ADDW 0 1 $n"}));
  list.SetActive(false);
  list.AddWatch(u"$m", true, TCharCode::ccUnknown, TCharCode::ccUnknown, TWatchStyle::Default);
  EXPECT_TRUE(module.Take().empty()) << "no session, nothing sent";
}

TEST_F(WatchListTest, StoreEntriesRoundTripAndOutOfRangeValuesLoadAsDefaults) {
  TWatchListItem* a = list.AddWatch(u"$h{'日本'}", false, TCharCode::ccEUCJP, TCharCode::ccSJIS, TWatchStyle::Hash);
  a->Index = 2;
  list.AddWatch(u"@list", true, TCharCode::ccUnknown, TCharCode::ccUTF8n, TWatchStyle::Binary)->Index = 0;
  const std::filesystem::path store = test::TestFolder() / "watches.qnd";
  list.SaveToFile(store);

  // Puts the stored properties of each watch on one line, so that two lists can be compared as
  // strings. The expression appears as its length in UTF-16 units.
  const auto describe = [](const TWatchList& watches) {
    std::string text;
    for (int32_t i = 0; i < watches.Count(); ++i) {
      const TWatchListItem& item = watches.Items(i);
      text += std::to_string(item.Expression().size()) + (item.Enabled() ? " on" : " off") + " style " +
              std::to_string(static_cast<int>(item.Style())) + " code " +
              std::to_string(static_cast<int>(item.CharCode())) + " result " +
              std::to_string(static_cast<int>(item.ResultCharCode())) + " index " + std::to_string(item.Index) + "\n";
    }
    return text;
  };
  TWatchList loaded;
  test::ListNoticeRecorder notices;
  loaded.AddListNotifyEvent(notices.Event());
  loaded.LoadFromFile(store);
  EXPECT_EQ(describe(loaded), describe(list));
  EXPECT_EQ(loaded.Items(0).Expression(), u"$h{'日本'}");
  EXPECT_EQ(notices.heard, (Lines{"3-"})) << "one reload notice, none per watch";

  // Count promises far more watches than there are entries, and only the two present may be
  // loaded. Style 9 and the codes 12 and -1 are out of range and become 0, the absent Enabled0
  // means on, and the valid style 5 is kept.
  std::ofstream(store) << "[Watchs]\nCount=1000000\nFunc0=$x\nStyle0=9\nCharCode0=12\nResultCharCode0=-1\n"
                          "Func1=$y\nStyle1=5\nEnabled1=0\n";
  loaded.LoadFromFile(store);
  EXPECT_EQ(describe(loaded), "2 on style 0 code 0 result 0 index 0\n2 off style 5 code 0 result 0 index 0\n");
}

// Without a session no answer can come, so Evaluate must neither send nor wait for its limit.
TEST_F(WatchListTest, AQuickWatchWithoutASessionIsNotAvailableAtOnce) {
  list.QuickWatch().Evaluate(u"$x", TCharCode::ccUnknown);
  EXPECT_EQ(list.QuickWatch().State(), TWatchResultState::NotAvailable);
  EXPECT_TRUE(module.Take().empty());
}

// A module that answers each quick watch as it is sent, through the frame reader's entry points.
class AnsweringModule : public TDebugCommandChannel {
public:
  explicit AnsweringModule(TWatchList& list) : list_(list) {}
  void SendCommandFrames(std::string_view frames) override {
    for (const std::string& line : test::DescribeCommands(frames)) {
      sent.push_back(line);
      // The rfind from position 0 tests whether the line starts with QCKW. Other commands are
      // recorded but use up no entry of answers.
      if (line.rfind("QCKW", 0) != 0 || answers.empty()) continue;
      for (const std::string& answer : answers.front()) {
        // The answers are delivered inside the send, before SendCommandFrames returns, so Evaluate
        // must be ready for one before it sends.
        if (answer == "E")
          list_.ModuleDidFailWatch(-1);
        else
          list_.ModuleDidEvaluateWatch({-1, 0, answer});
      }
      // Each quick watch uses up one entry. An empty entry stands for a module that stays silent.
      answers.erase(answers.begin());
    }
  }
  // For each quick watch, the answers the module sends when it arrives ("E": cannot evaluate).
  std::vector<Lines> answers;
  Lines sent;

private:
  TWatchList& list_;
};

TEST_F(WatchListTest, AQuickWatchThatIsNotAnsweredInTimeIsNotAvailableAndItsLateAnswerIsDropped) {
  AnsweringModule silent(list);
  list.SetChannel(&silent);
  list.SetActive(true);
  TQuickWatch& quick = list.QuickWatch();
  // Short, because the first quick watch is meant to run into this limit. It is raised before the
  // second, where a slow machine must not cause a timeout.
  quick.WaitLimit = std::chrono::milliseconds(20);
  // The first goes unanswered; its answer arrives just before the second's.
  silent.answers = {{}, {",late", ",second"}, {"E"}};
  quick.Evaluate(u"$first", TCharCode::ccUnknown);
  EXPECT_EQ(quick.State(), TWatchResultState::NotAvailable);
  quick.WaitLimit = std::chrono::seconds(20);
  // One answer is still owed for $first, so ",late" settles that debt and is dropped, and
  // ",second" becomes the result. Without such counting, the late value would appear under the
  // wrong expression.
  quick.Evaluate(u"@second", TCharCode::ccUnknown);
  EXPECT_EQ(quick.State(), TWatchResultState::Scalar);
  EXPECT_EQ(quick.DisplayText(), u"second");
  quick.Evaluate(u"die", TCharCode::ccUnknown);
  EXPECT_EQ(quick.State(), TWatchResultState::NotAvailable) << "the module could not evaluate it";
  // The number is the kind asked for, taken from the expression: 1 for @second, and 0 for $first
  // and for die, which has no sigil.
  EXPECT_EQ(silent.sent, (Lines{"QCKW 0 $first", "QCKW 1 @second", "QCKW 0 die"}));
}

TEST_F(WatchListTest, AQuickWatchLeftUnansweredAtTheEndOfASessionDoesNotHoldBackTheNext) {
  AnsweringModule module(list);
  list.SetChannel(&module);
  list.SetActive(true);
  list.QuickWatch().WaitLimit = std::chrono::milliseconds(20);
  module.answers = {{}};
  list.QuickWatch().Evaluate(u"$x", TCharCode::ccUnknown);
  // Ending the session must also forget the answer still owed for $x. Otherwise ",next" would be
  // taken for that late answer and dropped, and $y would wait out its limit.
  list.SetActive(false);
  list.SetActive(true);
  list.QuickWatch().WaitLimit = std::chrono::seconds(20);
  module.answers = {{",next"}};
  list.QuickWatch().Evaluate(u"$y", TCharCode::ccUnknown);
  EXPECT_EQ(list.QuickWatch().DisplayText(), u"next");
}

TEST_F(WatchListTest, AQuickWatchTakesItsAnswerFromTheReaderThread) {
  std::atomic<bool> sent{false};
  struct Module : TDebugCommandChannel {
    std::atomic<bool>* sent;
    void SendCommandFrames(std::string_view) override { *sent = true; }
  } peer;
  // Must be set before the channel is handed over, since SendCommandFrames writes through this
  // pointer.
  peer.sent = &sent;
  list.SetChannel(&peer);
  list.SetActive(true);
  list.QuickWatch().WaitLimit = std::chrono::seconds(20);
  // The answer comes from another thread while the test's own thread is held inside Evaluate. The
  // reader waits for the flag, because an answer given before the question was sent would belong
  // to no quick watch.
  std::thread reader([&] {
    while (!sent) std::this_thread::yield();
    list.ModuleDidEvaluateWatch({-1, 2, Items({"りんご", "120"})});
  });
  list.QuickWatch().Evaluate(u"%price", TCharCode::ccUTF8n);
  reader.join();
  EXPECT_EQ(list.QuickWatch().State(), TWatchResultState::Hash);
  // A hash arrives as its keys and values in turn, and they are shown as separate lines in that
  // order.
  EXPECT_EQ(list.QuickWatch().ResultLines(), (Texts{u"りんご", u"120"}));
}

// SetExpression sets the state from the first character that is not blank, so " @a" counts as an
// array. The state then tells the expected kind, although no result has arrived.
TEST_F(WatchListTest, AQuickWatchExpressionSetWithoutSendingTellsItsKind) {
  TQuickWatch& quick = list.QuickWatch();
  quick.SetExpression(u" @a", TCharCode::ccUnknown);
  EXPECT_EQ(quick.State(), TWatchResultState::Array);
  quick.SetExpression(u"%h", TCharCode::ccUnknown);
  EXPECT_EQ(quick.State(), TWatchResultState::Hash);
  quick.SetExpression(u"$s", TCharCode::ccSJIS);
  EXPECT_EQ(quick.State(), TWatchResultState::Scalar);
  EXPECT_EQ(quick.CharCode(), TCharCode::ccSJIS);
}

}  // namespace
}  // namespace qm
