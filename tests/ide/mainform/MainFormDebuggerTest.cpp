// The main window following the debugger: its caption, the execution line, the script's error
// output, the debugger's failures in message boxes, the loaded files marked on the GUI thread,
// and the end of a CGI run with its cookies.
#include <QCoreApplication>

#include <algorithm>
#include <thread>

#include "platform/os/GuiCallQueue.h"
#include "tests/ide/mainform/MainFormMessagesFixture.h"

namespace qm {
namespace {

using handlertest::TLog;

// Calls the main window's debugger handlers directly, as a session would, and reads the effects
// from the log that the fakes write. TakeLog empties that log, so each comparison covers only the
// steps since the last one. Handlers may be called on the reader's thread or while the session is
// still changing state, so some of their work is queued. Those tests run the queue by hand to see
// what happens before and after its turn.
class MainFormDebugger : public handlertest::MainFormFixture {};

TEST_F(MainFormDebugger, TheCaptionFollowsTheStateAndAStopForgetsTheVariableValues) {
  // Only states 0 and 3, idle and stopped, clear the cached variable values. The last two rows
  // show that states 6 and -1 get the plain title and clear nothing.
  struct TRow {
    int32_t state;
    const char* caption;
    bool clearsCache;
  } const rows[] = {
      {0, "Quarnel Mill", true},           {1, "Quarnel Mill [起動中]", false}, {2, "Quarnel Mill [実行中]", false},
      {3, "Quarnel Mill [停止]", true},    {4, "Quarnel Mill [停止中]", false}, {5, "Quarnel Mill [終了中]", false},
      {6, "Quarnel Mill", false},          {-1, "Quarnel Mill", false},
  };
  for (const TRow& row : rows) {
    SCOPED_TRACE(row.state);
    debugger.state = row.state;
    form->DebuggerStateChange(nullptr);
    EXPECT_EQ(form->Caption().toStdString(), row.caption);
    EXPECT_EQ(TakeLog(), row.clearsCache ? TLog{"clear variable cache"} : TLog{});
  }
  // Without a debugger the caption must fall back to the plain title and not read a state through
  // the null link.
  form->Links().Debugger = nullptr;
  form->UpdateCaption();
  EXPECT_EQ(form->Caption().toStdString(), "Quarnel Mill");
}

TEST_F(MainFormDebugger, ARunStartsBreaksAndEndsWithItsErrorOutputInLines) {
  std::vector<std::string> lines;
  // What the window's creation makes of the line buffer's lines.
  struct TLines {
    std::vector<std::string>& lines;
    void Line(const std::string& line) { lines.push_back(line); }
  } sink{lines};
  form->ErrorLines().SetOnLine(TLineBuffer::TLineEvent::Of<&TLines::Line>(&sink));

  // These nine bytes have no line end, so they stay in the buffer. The start that follows has to
  // drop them, or they would be joined to the new run's first line.
  form->DebuggerErrorOutput("left over", 9);
  form->DebuggerStart(nullptr);
  EXPECT_EQ(TakeLog(), (TLog{"start tracking", "clear error output"}));
  // The text arrives in pieces that ignore line ends. The 13 bytes here and the first 13 of the
  // next piece form one line, while "Died" waits in the buffer for a line end.
  form->DebuggerErrorOutput("Use of uninit", 13);
  form->DebuggerErrorOutput("ialized value\nDied", 18);
  // A null pointer or a negative length must add nothing, whatever the other argument says.
  form->DebuggerErrorOutput(nullptr, 5);
  form->DebuggerErrorOutput("x", -1);
  EXPECT_EQ(lines, std::vector<std::string>{"Use of uninitialized value"}) << "the start dropped what was left";

  form->DebuggerBreak(nullptr);
  EXPECT_EQ(TakeLog(), TLog{"execution line /w/main.pl:12"});

  form->DebuggerTerminate(nullptr);
  // The end of the run delivers "Died" although no line end ever came, so a script's last words
  // are not lost.
  EXPECT_EQ(lines, (std::vector<std::string>{"Use of uninitialized value", "Died"}));
  EXPECT_EQ(TakeLog(), (TLog{"clear execution line", "end tracking", "end request"}))
      << "the next request waits for the session to be idle";
}

TEST_F(MainFormDebugger, TheNextCgiRequestStartsAfterTheSessionsChangeToIdleNotInsideIt) {
  // Every busy state is passed through first, and the posted events are then run, so a request
  // queued too early would show up.
  for (const int32_t state : {1, 2, 3, 4, 5}) {
    debugger.state = state;
    form->DebuggerStateChange(nullptr);
  }
  QCoreApplication::sendPostedEvents();
  TLog log = TakeLog();
  // The entry is counted instead of comparing the log, because state 3 also leaves its "clear
  // variable cache" there.
  EXPECT_EQ(std::count(log.begin(), log.end(), "next request"), 0) << "not while the session is busy";

  debugger.state = 0;
  form->DebuggerStateChange(nullptr);
  EXPECT_EQ(TakeLog(), TLog{"clear variable cache"}) << "the session's worker still waits for this notification";
  // The request was only posted by the handler. Running the posted events stands for the return to
  // the event loop, by which time the notification is over.
  QCoreApplication::sendPostedEvents();
  EXPECT_EQ(TakeLog(), TLog{"next request"});

  // A window gone before its turn starts nothing.
  form->DebuggerStateChange(nullptr);
  TakeLog();
  // The state is still 0, so the change just before has posted another request. Destroying the
  // window first must cancel it.
  form.reset();
  QCoreApplication::sendPostedEvents();
  EXPECT_TRUE(TakeLog().empty());
}

TEST_F(MainFormDebugger, FailuresShowTheirMessageAndCodeTwoNamesTheInputFile) {
  // Codes 0 to 3 each have a text. Codes 4 and -1 show no box, yet they still discard the output
  // and end the request like the others.
  struct TRow {
    int32_t code;
    const char* text;  // null: no message
  } const rows[] = {
      {0, "デバッガの起動に失敗しました。"},
      {1, "デバッグターゲットファイルが見つかりません。"},
      {2, "\"/w/input.txt\"のオープンに失敗しました。"},
      {3, "デバッガの初期化に失敗しました。"},
      {4, nullptr},
      {-1, nullptr},
  };
  for (const TRow& row : rows) {
    SCOPED_TRACE(row.code);
    // A new watch for each row, so that the texts belong to this row alone.
    handlertest::TMessageBoxWatch boxes;
    // Output must be waiting before each failure, so that the log can show it being discarded
    // before the request ends.
    cgiRun.hasKeptOutput = true;
    form->DebuggerError(nullptr, row.code);
    EXPECT_EQ(boxes.texts, row.text ? std::vector<std::string>{row.text} : std::vector<std::string>{});
    EXPECT_EQ(TakeLog(), (TLog{"discard output", "end request"})) << "the run's output is dropped first";
  }
  handlertest::TMessageBoxWatch boxes;
  form->CheckerStartFailed(nullptr);
  EXPECT_EQ(boxes.texts, std::vector<std::string>{"デバッガの起動に失敗しました。"}) << "the syntax checker's too";
}

TEST_F(MainFormDebugger, AFileLoadedOnTheReaderThreadIsMarkedOnTheGuiThread) {
  // The call is made on a second thread, as the debugger's reader would make it. Joining at once
  // means that anything done directly would already be recorded by the next check.
  std::thread reader([this] { form->DebuggerLoadFile(nullptr, "/w/lib/Mod.pm"); });
  reader.join();
  EXPECT_TRUE(editors.markThreads.empty()) << "nothing is done on the reader's thread";
  ASSERT_TRUE(handlertest::RunLoopUntil([&] {
    // The queue is emptied by hand inside the wait, so the marking runs on the thread that runs
    // this test.
    GuiCallQueue().ProcessPending();
    return !editors.markThreads.empty();
  }));
  // Exactly one mark is expected, and on this thread; a second marking would fail the comparison
  // too.
  EXPECT_EQ(editors.markThreads, std::vector<std::thread::id>{std::this_thread::get_id()});
  EXPECT_EQ(TakeLog(), TLog{"loaded /w/lib/Mod.pm"});
  EXPECT_TRUE(form->LoadedByScript("/w/lib/Mod.pm")) << "a page opened later asks";
  EXPECT_FALSE(form->LoadedByScript("/w/other.pm"));
  // The set of loaded files belongs to one session, so the start has to empty it, or pages would
  // be marked for files the new run has not loaded.
  form->DebuggerStart(nullptr);
  EXPECT_FALSE(form->LoadedByScript("/w/lib/Mod.pm")) << "a new session starts with nothing loaded";
  TakeLog();

  // A window gone before the GUI thread gets to the call is left alone.
  std::thread late([this] { form->DebuggerLoadFile(nullptr, "/w/late.pm"); });
  late.join();
  // The call is already queued when the window goes, so it must find out that its target is gone
  // before touching it.
  form.reset();
  GuiCallQueue().ProcessPending();
  EXPECT_TRUE(TakeLog().empty());
}

TEST_F(MainFormDebugger, TheWatchListTakesTheCodeOfTheCurrentFilesPage) {
  TCharCode code = TCharCode::ccSJIS;
  form->WatchCharCode(nullptr, code);
  EXPECT_EQ(code, TCharCode::ccSJIS) << "no page of the file: left as it was";
  // The current file's page is second in the list, so taking simply the first page would give
  // ccJIS and fail.
  editors.pages = {{"/w/other.pl", TCharCode::ccJIS}, {"/w/main.pl", TCharCode::ccEUCJP}};
  form->WatchCharCode(nullptr, code);
  EXPECT_EQ(code, TCharCode::ccEUCJP);
}

TEST_F(MainFormDebugger, TheEndOfACgiRunAppliesCookiesOnlyWhenTheRunOptionSaysSo) {
  const std::string response = "Set-Cookie: id=7\r\n\r\n<html></html>";
  // In every row the request is ended first. Cookies are applied only when the run option allows
  // it and before the response is shown; the second flag only decides where it is shown.
  struct TRow {
    bool updateCookie;
    bool newWindow;
    TLog log;
  } const rows[] = {
      {false, false, {"end request", "show " + response}},
      {true, false, {"end request", "cookies from " + response, "show " + response}},
      {true, true, {"end request", "cookies from " + response, "show " + response + " in a new window"}},
  };
  for (const TRow& row : rows) {
    SCOPED_TRACE(row.updateCookie);
    RunOption->SetUpdateCookie(row.updateCookie);
    EnvironmentOption->NewOutputWindow = row.newWindow;
    cgiRun.keptOutput = response;
    cgiRun.hasKeptOutput = true;
    form->FinishCgiOutput();
    EXPECT_EQ(TakeLog(), row.log);
    // Showing the output also uses it up, so a second call cannot show the same response again.
    EXPECT_FALSE(cgiRun.hasKeptOutput);
  }
  form->FinishCgiOutput();
  EXPECT_EQ(TakeLog(), TLog{"end request"}) << "nothing kept, nothing shown";
}

}  // namespace
}  // namespace qm
