// Every combination of where a run's input comes from and where its output goes: the values
// kept for the run's end, what the script reads and reports, and where its output lands.
#include <gtest/gtest.h>

#include <QMessageBox>

#include <string>
#include <vector>

#include "ide/GlobalObjects.h"
#include "ide/commands/DebugRunLink.h"
#include "ide/commands/RunPreparation.h"
#include "ide/commands/RunValues.h"
#include "ide/mainform/MainForm.h"
#include "ide/pages/EditorWindow.h"
#include "ide/pages/LogFrame.h"
#include "tests/gui/QueuedAnswers.h"
#include "tests/ide/commands/DebugCommandsFixture.h"
#include "tests/ide/mainform/MainFormFixture.h"
#include "tests/support/TestEnvironment.h"

namespace qm::test {
namespace {

// The program's link, but a response is kept here instead of shown in a browser window.
class DebugCommandResponseRecorder : public TDebugRunLink {
public:
  // Runs in place of the browser display when a run's response is handed over, so a test can count
  // the responses and compare their bytes.
  void ShowResponse(const std::string& response, bool /*newWindow*/) override { responses.push_back(response); }
  std::vector<std::string> responses;
};

class DebugCommandRunValues : public DebugCommandWindow {
protected:
  void SetUp() override {
    DebugCommandWindow::SetUp();
    // The form is given only the recorder's address. As a member of the fixture it outlives
    // TearDown, where a session still running is ended.
    Form().Links().CgiRun = &recorder;
  }
  void TearDown() override {
    DebugCommandWindow::TearDown();
  }
  DebugCommandResponseRecorder recorder;
};

// The first line of standard input and the request method the CGI set-up gave.
const char kEchoScript[] =
    "my $line = <STDIN>;\n"
    "$line = '' unless defined $line;\n"
    "chomp $line;\n"
    "print \"in=$line\\n\";\n"
    "print 'method=', (defined $ENV{REQUEST_METHOD} ? $ENV{REQUEST_METHOD} : ''), \"\\n\";\n";

// Goes through all nine pairs of three input and three output styles with one script and one set
// of options, changing only the two styles between runs.
TEST_F(DebugCommandRunValues, EachInputAndOutputStyleFeedsTheScriptAndCollectsItsOutput) {
  struct Row {
    TInStyle in;
    TOutStyle out;
    uint8_t inputKind;
    uint8_t outputKind;
    bool cgiMode;
    std::string output;  // empty: not looked at
  };
  // CGI mode is expected when the input is CGI or the output goes to the browser, and in no other
  // row. Typed text with browser output therefore gets a request method, but GET and an empty
  // input line, although POST and a typed text are set below.
  const std::vector<Row> rows{
      {TInStyle::isText, TOutStyle::osText, 1, 1, false, "in=typed\nmethod=\n"},
      {TInStyle::isText, TOutStyle::osFile, 1, 2, false, "in=typed\nmethod=\n"},
      {TInStyle::isText, TOutStyle::osBrowser, 1, 4, true, "in=\nmethod=GET\n"},
      {TInStyle::isFile, TOutStyle::osText, 2, 1, false, "in=from file\nmethod=\n"},
      {TInStyle::isFile, TOutStyle::osFile, 2, 2, false, "in=from file\nmethod=\n"},
      {TInStyle::isFile, TOutStyle::osBrowser, 2, 4, true, ""},
      {TInStyle::isCGI, TOutStyle::osText, 3, 1, true, "in=a=b\nmethod=POST\n"},
      {TInStyle::isCGI, TOutStyle::osFile, 3, 2, true, "in=a=b\nmethod=POST\n"},
      {TInStyle::isCGI, TOutStyle::osBrowser, 3, 4, true, "in=a=b\nmethod=POST\n"},
  };
  const std::string script = WriteScript("echo.pl", kEchoScript);
  const std::string inputFile = WriteScript("input.txt", "from file\n");
  const std::string outputFile = EditCommandsFile("output.txt");
  DebugOption->SetTarget(script);
  RunOptionText->SetText("typed\n");
  RunOption->SetInFileName(inputFile);
  RunOption->SetOutFileName(outputFile);
  // With POST the parameter a=b travels through standard input, where the script reads it as its
  // first line. The rows with CGI input expect exactly that.
  RunOption->SetMethodType(TCGIMethodType::mtPost);
  CGIParams->Items(CGIParams->AddParam("a")).SetValue("b");

  for (const Row& row : rows) {
    SCOPED_TRACE(std::to_string(static_cast<int>(row.in)) + " x " + std::to_string(static_cast<int>(row.out)));
    RunOption->SetInStyle(row.in);
    RunOption->SetOutStyle(row.out);
    // The recorder lasts for the whole test, so without this the count of one response would fail
    // from the second browser row on.
    recorder.responses.clear();
    // A message box on the way (a start failure) is told, not waited on for ever.
    TQueuedAnswers boxes({});
    ASSERT_TRUE(PrepareRun());
    // These values are checked between preparing and running, because the end of the run releases
    // the output stream and the browser buffer again.
    EXPECT_EQ(RunInputKind, row.inputKind);
    EXPECT_EQ(RunOutputKind, row.outputKind);
    EXPECT_EQ(PerlDebugger->Settings().CGIMode, row.cgiMode);
    EXPECT_EQ(PerlDebugger->Settings().ScriptPath, script);
    EXPECT_EQ(RunOutputStream != nullptr, row.out == TOutStyle::osFile);
    EXPECT_EQ(RunBrowserBuffer != nullptr, row.out == TOutStyle::osBrowser);
    if (row.out == TOutStyle::osBrowser) {
      EXPECT_EQ(RunBrowserScript, script);
    }
    if (row.in == TInStyle::isCGI) {
      EXPECT_EQ(RunRequestData, "a=b");
    }

    PerlDebugger->Run();
    // The end of the run closes the file and hands the response over.
    ASSERT_TRUE(WaitRunEnded());
    // No answers were queued, so any box shown during the run is an error, and its text appears in
    // the failure.
    ASSERT_EQ(boxes.Texts(), std::vector<std::string>{});
    std::string output;
    switch (row.out) {
      case TOutStyle::osText:
        ASSERT_TRUE(CurrentLogFrame());
        EXPECT_FALSE(CurrentLogFrame()->Receiving());
        output = Text(*CurrentLogFrame());
        break;
      case TOutStyle::osFile:
        EXPECT_EQ(RunOutputStream, nullptr);
        // Read only after the stream is gone, so that all output has reached the disk. The rows
        // share one file and each expects just its own output, so a run has to replace what the
        // last one wrote.
        output = ReadWholeFile(outputFile);
        break;
      case TOutStyle::osBrowser:
        EXPECT_EQ(RunBrowserBuffer, nullptr);
        ASSERT_EQ(recorder.responses.size(), 1u);
        output = recorder.responses[0];
        break;
    }
    // Only the row with file input and browser output leaves this empty; its run must still end
    // and deliver one response.
    if (!row.output.empty()) {
      EXPECT_EQ(output, row.output);
    }
  }
}

TEST_F(DebugCommandRunValues, AnOutputFileThatCannotBeMadeStopsTheRunBeforeAnythingStarts) {
  DebugOption->SetTarget(WriteScript("never.pl", "print \"x\\n\";\n"));
  RunOption->SetOutStyle(TOutStyle::osFile);
  // The folder in this path does not exist, so the file cannot be created.
  RunOption->SetOutFileName(EditCommandsFile("no-such-folder/output.txt"));
  TBoxAnswerer ok(QMessageBox::Ok);
  // The command counts as run even though no script starts; the failure shows in the box and in
  // the session staying idle.
  ASSERT_TRUE(Run("Debug_Run"));
  ASSERT_EQ(ok.Texts().size(), 1u);
  EXPECT_NE(ok.Texts()[0].find("no-such-folder/output.txt"), std::string::npos);
  EXPECT_EQ(PerlDebugger->State(), TDebuggerState::dsIdle);
  EXPECT_EQ(RunOutputStream, nullptr);
}

TEST_F(DebugCommandRunValues, AnOutputFileIsClosedWhenTheScriptCannotStart) {
  // Nothing writes this script, while the output file's folder exists, so here the failure lies in
  // the target and not in the output file.
  DebugOption->SetTarget(EditCommandsFile("missing.pl"));
  RunOption->SetOutStyle(TOutStyle::osFile);
  RunOption->SetOutFileName(EditCommandsFile("output.txt"));
  TBoxAnswerer ok(QMessageBox::Ok);
  ASSERT_TRUE(Run("Debug_Run"));
  // Waits for the stream to be released as well as for the idle state, since a failed start must
  // not leave the output file open.
  ASSERT_TRUE(WaitRunEnded());
  EXPECT_EQ(RunOutputStream, nullptr);
  EXPECT_EQ(ok.Texts().size(), 1u);
}

TEST_F(DebugCommandRunValues, AnUnclosedQuoteInTheArgumentsNamesThemAndStartsNothing) {
  DebugOption->SetTarget(WriteScript("quoted.pl", "print \"x\\n\";\n"));
  // The single quote before "two" is never closed, so the text cannot be split into arguments. The
  // box has to name the run-time arguments as the cause, and the session must stay idle.
  DebugOption->SetParam("one 'two");
  TBoxAnswerer ok(QMessageBox::Ok);
  ASSERT_TRUE(Run("Debug_Run"));
  ASSERT_EQ(ok.Texts().size(), 1u);
  EXPECT_NE(ok.Texts()[0].find("実行時引数"), std::string::npos);
  EXPECT_EQ(PerlDebugger->State(), TDebuggerState::dsIdle);
}

}  // namespace
}  // namespace qm::test
