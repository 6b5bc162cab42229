// The debugger module as the real perl runs it, driven over our side of the connection.
#include <arpa/inet.h>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <csignal>
#include <filesystem>
#include <optional>
#include <memory>
#include <regex>
#include <string>
#include <vector>

#include "debug/DBOutputMonitorThread.h"
#include "debug/DebugFrame.h"
#include "debug/DebugPort.h"
#include "debug/QnSimpleServerThread.h"
#include "debug/ReDizodSocket.h"
#include "platform/os/ChildProcess.h"
#include "tests/debug/ModuleEnvironment.h"
#include "tests/debug/RecordingHandler.h"
#include "tests/debug/SocketTestSupport.h"
#include "tests/support/TestEnvironment.h"

namespace qm {
namespace {

using namespace std::string_literals;
using test::Frame;
using test::RecordingHandler;
using Records = std::vector<std::string>;

using test::kModuleFixtures;
using test::kModuleShare;
using test::ModuleEnvironment;

// What the module says when the IDE goes away in a session.
constexpr char kConnectionLost[] = "ReDizod: the connection to the IDE was lost; the program ends\n";

// Hash addresses change from run to run.
std::string WithoutAddresses(const std::string& record) {
  // Compiled once and kept. HASH(0x55d0c8) becomes HASH(0x?), so a record can be compared as text.
  static const std::regex address("0x[0-9a-f]+");
  return std::regex_replace(record, address, "0x?");
}

// Debugs a fixture script under the real perl. SetUp starts the server; Debug starts perl with the
// server's port and secret in its environment and turns the module's connection into socket and
// reader. Commands go out through Send, and the answers come back through the reader to handler,
// where Next takes them one by one. The module waits for its set-up after Debug, so a test sends
// an empty frame to end it. Finish collects the program's output once it has ended.
class PerlModule : public testing::Test {
protected:
  void SetUp() override {
    server.SetPort(0);
    server.ResetFlags();
    ASSERT_TRUE(server.StartListening()) << server.LastError();
  }

  // Starts perl -d:ReDizod on a fixture and takes the module's connection.
  void Debug(const char* script) {
    // A failed ASSERT leaves only Debug, not the test that called it.
    ASSERT_TRUE(child.Start({.argv = {"perl", "-w", "-d:ReDizod", script},
                             .workingDirectory = kModuleFixtures,
                             .environment = ModuleEnvironment(server.ListeningPort(), server.Secret()),
                             .input = TChildStream::Null,
                             .output = TChildStream::Pipe,
                             .error = TChildStream::Pipe}));
    output.Reset(child.TakeOutput());
    error.Reset(child.TakeError());
    // Watching the child ends the wait if perl dies before it connects.
    ASSERT_TRUE(server.WaitForConnection(&child)) << server.LastError();
    TDebugConnection connection = server.TakeConnection();
    server.StopListening();
    EXPECT_EQ(connection.greeting.rfind("ReDizod ", 0), 0u) << connection.greeting;
    // Release gives the descriptor to the new socket, so it has one owner. Bytes that came along
    // with the greeting are read before the socket; left out, they would break the first frame.
    socket = std::make_unique<TReDizodSocket>(connection.socket.Release());
    reader.StartReading(*socket, connection.received);
  }

  void Send(const std::string& bytes) {
    const int size = static_cast<int>(bytes.size());
    ASSERT_EQ(socket->Send(bytes.data(), size), size);
  }
  void Send(const TDebugCommand& command) { Send(command.Bytes()); }

  // The next "D" record, skipping the others.
  std::optional<std::string> NextStatement() {
    std::optional<std::string> record;
    // Stops at a "D" record or when Next gives nothing, so a silent module ends the loop with an
    // empty result.
    do record = handler.Next();
    while (record && record->rfind("D ", 0) != 0);
    return record;
  }

  // Waits for the interpreter and the reader; the exit status, standard output and error.
  void Finish() {
    // The wait has no time limit, so the test has to let the program run on or close the socket
    // first. The output is read only after the end, so a fixture may print no more than a pipe
    // holds.
    ASSERT_TRUE(child.Wait(-1));
    reader.WaitForIdle();
    stdoutText = test::ReadToEnd(output.Get());
    stderrText = test::ReadToEnd(error.Get());
  }

  TQnSimpleServerThread server;
  TChildProcess child;
  TUniqueFd output, error;
  RecordingHandler handler;
  std::unique_ptr<TReDizodSocket> socket;
  // Declared after handler and socket, so it is destroyed before them; its thread uses both.
  TDBOutputMonitorThread reader{handler};
  std::string stdoutText, stderrText;
};

TEST_F(PerlModule, StepsThroughAScriptAndAnswersConditionsAndWatchesInItsScope) {
  Debug("stepping.pl");
  // The empty frame ends the set-up. The statement before it puts a'b into $ENV{X}, which the
  // quick watch and the script's own output show later.
  Send(Frame("$ENV{'X'} = 'a\\'b';") + Frame(""));
  // A condition's index is its place in the list, from 0. In the watches the first integer is the
  // kind (0 scalar, 1 list, 2 hash) and the second whether it is enabled.
  Send(TDebugCommand(kCommandAddBreak).Text("$x == 42"));
  Send(TDebugCommand(kCommandAddBreak).Text("$x > 100"));
  Send(TDebugCommand(kCommandAddWatch).Integer(0).Integer(1).Text("$x"));
  Send(TDebugCommand(kCommandAddWatch).Integer(1).Integer(1).Text("@list"));
  Send(TDebugCommand(kCommandAddWatch).Integer(2).Integer(1).Text("%hash"));

  // Records before the first "D" go apart, because only the later ones are compared in full and in
  // order.
  Records beforeFirstStatement, transcript;
  for (;;) {
    const std::optional<std::string> record = handler.Next();
    ASSERT_TRUE(record) << "the module fell silent after " << testing::PrintToString(transcript);
    (transcript.empty() && record->rfind("D ", 0) != 0 ? beforeFirstStatement : transcript)
        .push_back(WithoutAddresses(*record));
    // The program is stopped while these are answered, so the answers stand between this statement
    // and the next. GetBreaks takes a count and then that many indexes: 2, then 0 and 1.
    if (*record == "D 10 stepping.pl") {
      Send(TDebugCommand(kCommandGetBreaks).Integer(2).Integer(0).Integer(1));
      Send(TDebugCommand(kCommandGetWatches));
      Send(TDebugCommand(kCommandQuickWatch).Integer(0).Text("die 'boom'"));
      Send(TDebugCommand(kCommandQuickWatch).Integer(0).Text("$ENV{X}"));
      Send(TDebugCommand(kCommandQuickWatch).Integer(0).Text("\\%hash"));
    }
    if (*record == "D 8 stepping.pl") {
      // Evaluated in the scope of the stop: with $p 2 and $q 3 this is 23, and $_[1] is the second
      // argument there.
      Send(TDebugCommand(kCommandQuickWatch).Integer(0).Text("$p * 10 + $q"));
      Send(TDebugCommand(kCommandQuickWatch).Integer(0).Text("$_[1]"));
    }
    if (record->rfind("D ", 0) == 0) Send(TDebugCommand(kCommandNext));
    if (*record == "D 12 stepping.pl") break;
  }
  Finish();

  EXPECT_NE(std::find(beforeFirstStatement.begin(), beforeFirstStatement.end(), "L stepping.pl"),
            beforeFirstStatement.end());
  // Of the two conditions only index 0 holds, as $x is 42, and "Z" ends that answer. List and hash
  // items carry a 4-byte length before their text: 1, two, 3, and then a => 1, b => x,y, whose
  // comma needs no escape. An index of -1 marks a quick watch. A reference has its type before the
  // comma, a plain scalar nothing.
  const Records expected{
      "D 2 stepping.pl",
      "D 3 stepping.pl",
      "D 4 stepping.pl",
      "D 5 stepping.pl",
      "D 10 stepping.pl",
      "B 0",
      "Z",
      "N 0 0 ,42",
      "N 1 1 \\x01\\x00\\x00\\x001\\x03\\x00\\x00\\x00two\\x01\\x00\\x00\\x003",
      "N 2 2 \\x01\\x00\\x00\\x00a\\x01\\x00\\x00\\x001\\x01\\x00\\x00\\x00b\\x03\\x00\\x00\\x00x,y",
      "E -1 boom",  // perl's reason, without the place in the module's own eval
      "N -1 0 ,a'b",
      "N -1 0 HASH,HASH(0x?)",
      "C",
      "D 7 stepping.pl",
      "D 8 stepping.pl",
      "N -1 0 ,23",
      "N -1 0 ,3",
      "R",
      "D 11 stepping.pl",
      "L ./helper.pl",
      "D 1 ./helper.pl",
      "D 2 ./helper.pl",
      "D 12 stepping.pl",
  };
  EXPECT_EQ(transcript, expected);
  EXPECT_TRUE(handler.TakeAll().empty());
  EXPECT_TRUE(WIFEXITED(child.Status()) && WEXITSTATUS(child.Status()) == 0) << child.Status();
  EXPECT_EQ(stdoutText, "X=a'b sum=5\n");
  // Neither the failed quick watch nor anything else reached the program's die handler.
  EXPECT_EQ(stderrText, "");
}

TEST_F(PerlModule, ConditionAndWatchCommandsKeepTheModulesListsInStep) {
  Debug("counting.pl");
  Send(Frame(""));
  ASSERT_EQ(NextStatement(), "D 1 counting.pl");
  // Asks for indexes 0, 1 and 2 even when fewer conditions are left; an index without one gives no
  // record.
  const auto getAllConditions = TDebugCommand(kCommandGetBreaks).Integer(3).Integer(0).Integer(1).Integer(2);
  for (const char* condition : {"1", "0", "2 > 1"}) Send(TDebugCommand(kCommandAddBreak).Text(condition));
  // Deleting condition 1 of three moves the former condition 2 to index 1.
  Send(TDebugCommand(kCommandDeleteBreak).Integer(1));
  Send(getAllConditions);
  Send(TDebugCommand(kCommandUpdateBreak).Integer(0).Text("0"));
  Send(getAllConditions);
  Send(TDebugCommand(kCommandClearBreaks));
  Send(getAllConditions);
  Send(TDebugCommand(kCommandAddWatch).Integer(0).Integer(1).Text("'a'"));
  Send(TDebugCommand(kCommandAddWatch).Integer(0).Integer(0).Text("'b'"));
  Send(TDebugCommand(kCommandAddWatch).Integer(0).Integer(1).Text("'c'"));
  Send(TDebugCommand(kCommandGetWatches));
  // Index, kind, enabled: this switches on the watch added as disabled. After index 0 is deleted,
  // 'B' moves to 0 and 'c' to 1.
  Send(TDebugCommand(kCommandUpdateWatch).Integer(1).Integer(0).Integer(1).Text("'B'"));
  Send(TDebugCommand(kCommandDeleteWatch).Integer(0));
  Send(TDebugCommand(kCommandGetWatches));
  Send(TDebugCommand(kCommandClearWatches));
  Send(TDebugCommand(kCommandGetWatches));
  Send(TDebugCommand(kCommandGetOneWatch).Integer(0));
  Send(TDebugCommand(kCommandQuickWatch).Integer(1).Text("(1, undef, 'x')"));
  Send(TDebugCommand(kCommandQuickWatch).Integer(2).Text("{ k => 'v' }"));
  // An undefined scalar comes back as kind 3 with no text, though kind 0 was asked. In the list
  // above, undef is an item of length 0.
  Send(TDebugCommand(kCommandQuickWatch).Integer(0).Text("undef"));
  Send(TDebugCommand(kCommandQuickWatch).Integer(0).Text("\\1"));
  Send(TDebugCommand(kCommandQuickWatch).Integer(0).Text("syntax error ("));
  // Its "D" record marks the end of the answers: commands are handled in the order sent, so the
  // loop below can stop there.
  Send(TDebugCommand(kCommandNext));
  Records answers;
  for (;;) {
    const std::optional<std::string> record = handler.Next();
    ASSERT_TRUE(record) << "the module fell silent after " << testing::PrintToString(answers);
    if (record->rfind("D ", 0) == 0) break;
    answers.push_back(WithoutAddresses(*record));
  }
  const Records expected{
      "B 0", "B 1", "Z",                     // conditions 1 and 2 > 1
      "B 1", "Z",                            // condition 0 now 0
      "Z",                                   // none left
      "N 0 0 ,a", "N 2 0 ,c",                // the disabled watch is not evaluated
      "N 0 0 ,B", "N 1 0 ,c",                // after the update and the deletion
      "E 0",                                 // no watches left
      "N -1 1 \\x01\\x00\\x00\\x001\\x00\\x00\\x00\\x00\\x01\\x00\\x00\\x00x",
      "N -1 2 \\x01\\x00\\x00\\x00k\\x01\\x00\\x00\\x00v",
      "N -1 3 ",
      "N -1 0 SCALAR,SCALAR(0x?)",
      "E -1 syntax error, at EOF",
  };
  EXPECT_EQ(answers, expected);
  // The program is still stopped at its next statement. Closing the socket ends it, which Finish
  // waits for, and the module says why.
  socket->Close();
  Finish();
  EXPECT_EQ(stderrText, kConnectionLost);
}

TEST_F(PerlModule, AnExpressionIsReadAsUtf8WhereTheProgramIsAndItsTextComesBackAsUtf8) {
  Debug("unicode.pl");
  Send(Frame(""));
  EXPECT_EQ(NextStatement(), "D 2 unicode.pl");
  Send(TDebugCommand(kCommandNext));
  EXPECT_EQ(NextStatement(), "D 3 unicode.pl");
  Send(TDebugCommand(kCommandQuickWatch).Integer(0).Text("$price{'りんご'}"));
  EXPECT_EQ(handler.Next(), "N -1 0 ,120");
  Send(TDebugCommand(kCommandQuickWatch).Integer(2).Text("%price"));
  // The lengths count UTF-8 bytes: three characters of 3 bytes make 9. The literal is split before
  // 120, because "\0120" would be read as the octal escape \012 and a 0.
  EXPECT_EQ(handler.Next(), "N -1 2 " + test::Printable("\x09\0\0\0りんご\x03\0\0\0"s + "120"));
  Send(TDebugCommand(kCommandNext));
  Finish();
  EXPECT_EQ(stderrText, "");
}

// A program stopped in the debugger whose IDE went away (closed or killed) is killed as the IDE
// would have killed it: it neither runs on nor spins.
class PerlModuleLosingItsIde : public PerlModule {
protected:
  // Stops endless.pl after its first line, closes the connection and waits for the program; true
  // when it ended.
  bool CloseTheConnectionWhileStopped(bool closePipes) {
    Debug("endless.pl");
    Send(Frame(""));
    EXPECT_EQ(NextStatement(), "D 1 endless.pl");
    Send(TDebugCommand(kCommandNext));
    EXPECT_EQ(NextStatement(), "D 2 endless.pl");
    // Closed before the socket, so that the module's last message already meets a broken pipe.
    if (closePipes) {
      output.Reset();
      error.Reset();
    }
    socket->Close();
    // The loop after the stop never ends by itself: a program left running fails here.
    const bool ended = child.Wait(30000);
    // Keeps a program that ran on from outliving the test; the caller still learns of it from the
    // result.
    if (!ended) child.Terminate();
    reader.WaitForIdle();
    return ended;
  }
};

TEST_F(PerlModuleLosingItsIde, TheProgramIsKilledWithWhatItPrintedShownAndItsEndBlocksNotRun) {
  ASSERT_TRUE(CloseTheConnectionWhileStopped(false)) << "the program outlived its connection";
  EXPECT_TRUE(WIFSIGNALED(child.Status()) && WTERMSIG(child.Status()) == SIGKILL) << child.Status();
  // SIGKILL discards what is still buffered, and output to a pipe is buffered by default, so the
  // printed line has to be flushed before the kill.
  EXPECT_EQ(test::ReadToEnd(output.Get()), "before the stop\n");
  EXPECT_EQ(test::ReadToEnd(error.Get()), kConnectionLost);
}

TEST_F(PerlModuleLosingItsIde, TheProgramIsKilledWhenItsOutputPipesAreBrokenToo) {
  ASSERT_TRUE(CloseTheConnectionWhileStopped(true)) << "the program outlived its connection";
  // A write to a broken pipe raises SIGPIPE; ending by that signal would fail here.
  EXPECT_TRUE(WIFSIGNALED(child.Status()) && WTERMSIG(child.Status()) == SIGKILL) << child.Status();
}

TEST_F(PerlModule, AForkedChildNeverSpeaksOnTheConnection) {
  Debug("forking.pl");
  Send(Frame(""));
  Records statements;
  for (;;) {
    const std::optional<std::string> record = NextStatement();
    ASSERT_TRUE(record) << "the module fell silent after " << testing::PrintToString(statements);
    statements.push_back(*record);
    Send(TDebugCommand(kCommandNext));
    if (*record == "D 8 forking.pl") break;
  }
  Finish();
  EXPECT_EQ(statements, (Records{"D 1 forking.pl", "D 2 forking.pl", "D 7 forking.pl", "D 8 forking.pl"}));
  EXPECT_EQ(stdoutText, "parent done\n");
  EXPECT_EQ(stderrText, "");
}

TEST_F(PerlModule, PeersWithoutTheSecretAreRefusedAndTheScriptStillDebugs) {
  // A peer that connects and stays silent, then the module in a program started without this
  // start's secret: both come before the script the IDE started.
  TUniqueFd silent = test::ConnectTo("127.0.0.1", server.ListeningPort());
  ASSERT_TRUE(silent);
  TChildProcess impostor;
  // This perl runs the same module on the same script that is debugged below; it is the secret
  // that gets it refused.
  ASSERT_TRUE(impostor.Start({.argv = {"perl", "-d:ReDizod", "counting.pl"},
                              .workingDirectory = kModuleFixtures,
                              .environment = ModuleEnvironment(server.ListeningPort(), "0123456789abcdef"),
                              .input = TChildStream::Null,
                              .output = TChildStream::Pipe,
                              .error = TChildStream::Pipe}));
  TUniqueFd impostorOutput(impostor.TakeOutput()), impostorError(impostor.TakeError());
  // Bounded: a module that was taken would wait for its set-up for ever.
  ASSERT_TRUE(impostor.Wait(60000)) << "the module without the secret was taken";
  EXPECT_TRUE(WIFEXITED(impostor.Status()) && WEXITSTATUS(impostor.Status()) == 1) << impostor.Status();
  EXPECT_EQ(test::ReadToEnd(impostorOutput.Get()), "") << "a refused program does not run unwatched";
  EXPECT_EQ(test::ReadToEnd(impostorError.Get()), "ReDizod: the IDE at 127.0.0.1:" +
                                                       std::to_string(server.ListeningPort()) +
                                                       " refused the connection\n");
  EXPECT_FALSE(server.Done());

  Debug("counting.pl");
  Send(Frame(""));
  EXPECT_EQ(NextStatement(), "D 1 counting.pl");
  Send(TDebugCommand(kCommandQuickWatch).Integer(0).Text("exists $ENV{ReDizodSecret} ? 'seen' : 'unseen'"));
  EXPECT_EQ(handler.Next(), "N -1 0 ,unseen") << "the program does not see the secret";
  // Stepped to its end: a program whose connection closed would be ended unfinished.
  for (std::optional<std::string> record = "D 1 counting.pl"; record && *record != "D 3 counting.pl";
       record = NextStatement())
    Send(TDebugCommand(kCommandNext));
  Send(TDebugCommand(kCommandNext));
  Finish();
  EXPECT_EQ(stdoutText, "counted 3\n");
  EXPECT_EQ(test::ReadToEnd(silent.Get()), "") << "the silent peer is closed having received nothing";
}

TEST(PerlModuleAlone, AModuleThatCannotConnectStopsTheProgramWithAMessage) {
  // A bound socket that does not listen: connecting to its port is refused.
  TUniqueFd reserved(::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0));
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  // Bound to a port the kernel chose and held to the end of the test, so no other program can
  // listen there meanwhile.
  ASSERT_EQ(::bind(reserved.Get(), reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
  socklen_t length = sizeof address;
  ::getsockname(reserved.Get(), reinterpret_cast<sockaddr*>(&address), &length);
  const int port = ntohs(address.sin_port);

  TChildProcess child;
  ASSERT_TRUE(child.Start({.argv = {"perl", "-d:ReDizod", "counting.pl"},
                           .workingDirectory = kModuleFixtures,
                           .environment = ModuleEnvironment(port, ""),
                           .input = TChildStream::Null,
                           .output = TChildStream::Pipe,
                           .error = TChildStream::Pipe}));
  TUniqueFd output(child.TakeOutput()), error(child.TakeError());
  ASSERT_TRUE(child.Wait(-1));
  EXPECT_TRUE(WIFEXITED(child.Status()) && WEXITSTATUS(child.Status()) == 1) << child.Status();
  EXPECT_EQ(test::ReadToEnd(output.Get()), "");
  const std::string message = "ReDizod: cannot connect to the IDE at 127.0.0.1:" + std::to_string(port);
  EXPECT_EQ(test::ReadToEnd(error.Get()).rfind(message, 0), 0u);
}

TEST(CheckScript, PrintsThePathOfTheModuleWhoseVersionLineTheProgramReads) {
  TChildProcess child;
  ASSERT_TRUE(child.Start({.argv = {"perl", (kModuleShare / "check.pl").string()}, .output = TChildStream::Pipe}));
  TUniqueFd output(child.TakeOutput());
  // Read to its end before the wait, so a full pipe cannot block the script. The comparison below
  // needs the bare, resolved path, without a line break after it.
  const std::string printed = test::ReadToEnd(output.Get());
  ASSERT_TRUE(child.Wait(-1));
  const std::filesystem::path module = kModuleShare / "perl" / "Devel" / "ReDizod.pm";
  EXPECT_EQ(std::filesystem::path(printed), std::filesystem::canonical(module));
  const std::string text = test::ReadWholeFile(module);
  // The assignment has to start its line and use single quotes: $VERSION = '1.00'; matches, our
  // $VERSION = '1.00'; does not.
  EXPECT_TRUE(std::regex_search(text, std::regex("(^|\n)\\$VERSION = '[0-9.]+';\n"))) << "no $VERSION line";
}

}  // namespace
}  // namespace qm
