// The run, step, pause and end commands follow the session's state, and a run resumed at a
// stop goes on with what it was started with.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QMessageBox>
#include <QMetaObject>

#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "ide/GlobalObjects.h"
#include "ide/commands/CGIRunRequests.h"
#include "ide/commands/DebugRunLink.h"
#include "ide/commands/RunValues.h"
#include "ide/mainform/MainForm.h"
#include "ide/messages/MessageWindow.h"
#include "ide/pages/BaseEditorFrame.h"
#include "ide/pages/EditorWindow.h"
#include "ide/pages/LogFrame.h"
#include "platform/os/GuiCallQueue.h"
#include "tests/gui/RunLoopUntil.h"
#include "tests/ide/commands/DebugCommandsFixture.h"
#include "tests/ide/mainform/MainFormFixture.h"

namespace qm::test {
namespace {

using DebugCommandState = DebugCommandWindow;

// The order gives each position in the expected vectors its meaning: index 4 is Debug_Stop and
// index 5 is Debug_Terminate. A name added or moved here needs the same change in idle, paused and
// running below.
const std::vector<std::string> kStateCommands{"Debug_Run",  "Debug_Step", "Debug_Trace",
                                              "Debug_StepOut", "Debug_Stop", "Debug_Terminate"};

class DebugCommandStateProbe : public DebugCommandState {
protected:
  // Asks Enabled() for each name anew, so the result holds for the moment of the call and has to
  // be taken again after each change of state.
  std::vector<bool> States() const {
    std::vector<bool> states;
    for (const std::string& name : kStateCommands) states.push_back(Enabled(name));
    return states;
  }
};

TEST_F(DebugCommandStateProbe, TheCommandsAreEnabledByTheSessionsState) {
  // Idle and paused differ in the last place only: at a stop there is a session to terminate, but
  // nothing running that could be stopped.
  const std::vector<bool> idle{true, true, true, true, false, false};
  const std::vector<bool> paused{true, true, true, true, false, true};
  const std::vector<bool> running{false, false, false, false, true, true};
  EXPECT_EQ(States(), idle);
  EXPECT_TRUE(Enabled("Debug_CheckTarget"));

  // The script loops without end, so the session cannot finish by itself between two checks. The
  // select call sleeps 10 ms a round to keep the loop from using a whole processor.
  DebugOption->SetTarget(WriteScript("loop.pl", "my $n = 0;\nwhile (1) {\n  $n++;\n  select(undef, undef, undef, 0.01);\n}\n"));
  ASSERT_TRUE(Run("Debug_Step"));
  ASSERT_TRUE(WaitBreak());
  EXPECT_EQ(States(), paused);

  ASSERT_TRUE(Run("Debug_Run"));
  ASSERT_TRUE(RunLoopUntil([] { return PerlDebugger->State() == TDebuggerState::dsRunning; }));
  EXPECT_EQ(States(), running);

  ASSERT_TRUE(Run("Debug_Stop"));
  ASSERT_TRUE(WaitBreak());
  EXPECT_EQ(States(), paused);

  ASSERT_TRUE(Run("Debug_Terminate"));
  ASSERT_TRUE(WaitIdle());
  EXPECT_EQ(States(), idle);
}

TEST_F(DebugCommandState, RunAtAStopResumesWithoutPreparingAgain) {
  // The ".." is folded away before the path becomes the target, and the same string is compared
  // with the debugger's ScriptPath at the end.
  const std::string script =
      (std::filesystem::path(QM_IDE_TEST_DIR) / "../debug/fixtures/calls.pl").lexically_normal().string();
  DebugOption->SetTarget(script);
  ASSERT_TRUE(Run("Debug_Step"));
  ASSERT_TRUE(WaitBreak());
  TLogFrame* page = CurrentLogFrame();
  ASSERT_TRUE(page);
  EXPECT_TRUE(page->Receiving());

  // Settings changed at the stop belong to the next run.
  const std::string otherFile = EditCommandsFile("other-output.txt");
  RunOption->SetOutStyle(TOutStyle::osFile);
  RunOption->SetOutFileName(otherFile);
  // EditCommandsFile() creates the folder but not the file, so other.pl does not exist. A resumed
  // run that took up the new target would show it in ScriptPath.
  DebugOption->SetTarget(EditCommandsFile("other.pl"));
  ASSERT_TRUE(Run("Debug_Run"));
  ASSERT_TRUE(WaitRunEnded());
  EXPECT_EQ(PerlDebugger->Settings().ScriptPath, script);
  EXPECT_FALSE(std::filesystem::exists(otherFile));
  // The same page with exactly one total line shows that the resumed run neither opened a second
  // page nor started the script over.
  EXPECT_EQ(CurrentLogFrame(), page);
  EXPECT_EQ(Text(*page), "total=13\n");
  EXPECT_FALSE(page->Receiving());
}

TEST_F(DebugCommandState, CheckTargetSavesEveryPageAndChecksTheTargetOnly) {
  // Without a target the pages are saved and nothing is checked.
  TBaseEditorFrame* page = OpenScript("target.pl", "use strict;\nprint 1;\n");
  ASSERT_TRUE(page);
  ViewOf(*page).InsertText({1, 0}, u"my $x = ;\n", 10);
  ASSERT_TRUE(Run("Debug_CheckTarget"));
  EXPECT_FALSE(page->IsModified());
  EXPECT_FALSE(PerlChecker->Busy());

  DebugOption->SetTarget(page->GetFileName());
  ASSERT_TRUE(Run("Debug_CheckTarget"));
  // The check goes on after the command has returned, so each poll runs the waiting GUI calls
  // before it asks whether the checker is done.
  ASSERT_TRUE(RunLoopUntil([] {
    GuiCallQueue().ProcessPending();
    return !PerlChecker->Busy();
  }));
  auto& messages = *dynamic_cast<TMessageWindow*>(MessageWindow);
  EXPECT_TRUE(messages.Shown());
  // One matching row is enough: how many messages Perl gives for the broken line, and in which
  // order, is left open.
  bool listed = false;
  for (int i = 0; i < messages.Count(); ++i)
    listed = listed || (messages.FileName(i) == page->GetFileName() && messages.Line(i) == 2);
  EXPECT_TRUE(listed);
}

// A request submitted from a browser window: it records what the window is asked to show.
class DebugCommandRequestWindow : public TCGIRequestWindow {
public:
  // Both lists grow together, so texts[i] and urls[i] come from the same call.
  void PostText(const std::string& text, const std::string& url, const std::string& /*frame*/,
                const std::string& /*query*/) override {
    texts.push_back(text);
    urls.push_back(url);
  }
  std::vector<std::string> texts;
  std::vector<std::string> urls;
};

class DebugCommandResponses : public TDebugRunLink {
public:
  void ShowResponse(const std::string& response, bool /*newWindow*/) override { responses.push_back(response); }
  std::vector<std::string> responses;
};

using DebugCommandCGI = DebugCommandWindow;

TEST_F(DebugCommandCGI, ARequestRunsAtOnceWhenIdleAndWaitsWhileASessionRuns) {
  DebugCommandResponses link;
  Form().Links().CgiRun = &link;
  DebugCommandRequestWindow window;
  // The script echoes the method and the first line of its input, so each response tells which
  // request made it. The data has no line end, so the read returns only once the input is closed.
  const std::string script = WriteScript(
      "form.cgi",
      "my $body = <STDIN>;\nprint \"Content-Type: text/plain\\n\\n\";\nprint \"$ENV{REQUEST_METHOD} $body\\n\";\n");
  TCGICue cue;
  cue.Method = cmPost;
  cue.Script = script;
  cue.Data = "name=value";
  cue.Window = &window;

  EXPECT_TRUE(RunOrQueueCGIRequest(cue));
  EXPECT_EQ(RunInputKind, 4);
  EXPECT_EQ(RunOutputKind, 4);
  ASSERT_TRUE(WaitRunEnded());
  ASSERT_EQ(link.responses.size(), 1u);
  EXPECT_EQ(link.responses[0], "Content-Type: text/plain\n\nPOST name=value\n");

  // While a session stops, the request waits; the session's end starts it.
  DebugOption->SetTarget(script);
  ASSERT_TRUE(Run("Debug_Step"));
  ASSERT_TRUE(WaitBreak());
  // The same cue is sent again with other data, so the second response can be told from the first
  // by "second=2".
  cue.Data = "second=2";
  EXPECT_FALSE(RunOrQueueCGIRequest(cue));
  EXPECT_EQ(CGICueManager->Count(), 1);
  // It starts from the session's change to idle: a call posted right after that change finds it
  // started, with no wait in between.
  struct TAfterIdle {
    bool seen = false;
    TDebuggerState state = TDebuggerState::dsIdle;
  };
  // Shared because the posted call runs later than the handler that posts it, and both need the
  // record.
  const auto afterIdle = std::make_shared<TAfterIdle>();
  const auto formsHandler = PerlDebugger->OnStateChange;
  // The form's own handler still runs, and runs first, so the call posted here comes after
  // whatever that handler did about the change.
  PerlDebugger->OnStateChange = [formsHandler, afterIdle](TObject* sender) {
    formsHandler(sender);
    // Only the first change to idle counts. The queued request's own run ends in idle too, and a
    // second posted call would then overwrite the state with dsIdle and fail the check below.
    if (afterIdle->seen || PerlDebugger->State() != TDebuggerState::dsIdle) return;
    afterIdle->seen = true;
    QMetaObject::invokeMethod(qApp, [afterIdle] { afterIdle->state = PerlDebugger->State(); }, Qt::QueuedConnection);
  };
  // Used as a scope guard: a unique_ptr calls its deleter only for a non-null pointer, hence the
  // dummy value 1, which is never dereferenced. The handler is put back even when an ASSERT leaves
  // the test early.
  const std::unique_ptr<void, std::function<void(void*)>> restore(
      reinterpret_cast<void*>(1), [formsHandler](void*) { PerlDebugger->OnStateChange = formsHandler; });
  ASSERT_TRUE(Run("Debug_Terminate"));
  // The response is awaited before the end of the run, because the terminated session ends first
  // and that end is not the one meant.
  ASSERT_TRUE(RunLoopUntil([&] { return link.responses.size() == 2u; }));
  ASSERT_TRUE(WaitRunEnded());
  EXPECT_EQ(CGICueManager->Count(), 0);
  EXPECT_EQ(link.responses[1], "Content-Type: text/plain\n\nPOST second=2\n");
  EXPECT_TRUE(afterIdle->seen);
  // The record starts out as dsIdle, so this also fails when the posted call never ran.
  EXPECT_NE(afterIdle->state, TDebuggerState::dsIdle);
  // Both requests named this window, yet it is asked to show one text only.
  ASSERT_EQ(window.texts.size(), 1u);
  EXPECT_NE(window.texts[0].find(script), std::string::npos);
}

}  // namespace
}  // namespace qm::test
