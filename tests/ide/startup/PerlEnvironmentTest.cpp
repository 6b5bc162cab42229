/*
 * Tests the check that decides at program start whether the stored Perl interpreter, the debugger
 * module and the recorded versions still fit together. The check has two halves: a quick one that
 * reads the registry and may leave a question, and a slower one that runs the check script with
 * the interpreter and acts on its output. Two helpers join the halves for tests that want a plain
 * yes or no, while the later tests leave the second half to TLateEnvironmentCheck and an event
 * loop. Set-up programs are replaced by small shell scripts that leave a marker file and store an
 * interpreter path, so the tests can tell whether set-up ran and what followed from it.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QMessageBox>
#include <QStandardPaths>
#include <QTimer>
#include <QWidget>

#include <cstdio>

#include <filesystem>
#include <fstream>
#include <string>

#include "ide/GlobalObjects.h"
#include "ide/LateEnvironmentCheck.h"
#include "ide/PerlEnvironment.h"
#include "ide/StartUp.h"
#include "platform/gui/Application.h"
#include "platform/os/ProgramFolders.h"
#include "tests/gui/RunLoopUntil.h"
#include "tests/ide/startup/StartUpFixture.h"

namespace qm {
namespace {

using test::StoredString;
using test::StoreString;
using test::WriteScript;

// The whole check as a start makes it, its two halves one after the other: true when the
// environment is current.
bool IsEnvironmentCurrent(const std::string& perlPath) {
  std::string debuggerVersion;
  // The order matters: the first call supplies the stored debugger version that the last one
  // compares, and when it fails the interpreter is not started at all.
  return IsSystemInfoCurrent(debuggerVersion) && IsCheckOutputCurrent(RunCheckScript(perlPath), debuggerVersion);
}

// The start's check with the interpreter asked at once instead of after the first paint: false
// when the program must end.
bool CheckPerlEnvironment(const std::filesystem::path& setupProgram) {
  TInterpreterQuestion question;
  if (!CheckStoredPerlEnvironment(setupProgram, question)) return false;
  // An empty path means the first half has settled everything, so there is no interpreter to ask
  // and the start may go on.
  return question.perlPath.empty() || ActOnCheckOutput(setupProgram, question, RunCheckScript(question.perlPath));
}

TEST(ReadModuleVersionTest, TakesTheSingleQuotedTextOfTheFirstVersionLine) {
  struct TRow {
    const char* name;
    const char* text;
    const char* version;
  };
  // Each row is a whole module file. A line that does not fit is passed over and the search goes
  // on, as the unclosed quote shows: its line is skipped and the 4 of the next one is taken.
  const TRow rows[] = {
      {"the module's own line", "package Devel::ReDizod;\n$VERSION = '1.00';\n", "1.00"},
      {"blanks around, CR LF ends", "  $VERSION='2.5' ;\r\n", "2.5"},
      {"lone CR line ends", "use strict;\r$VERSION = '3';\r", "3"},
      {"the first version line wins", "$VERSION = '1';\n$VERSION = '2';\n", "1"},
      {"double quotes are not recognised", "$VERSION = \"1.00\";\n", ""},
      {"an unclosed quote is skipped", "$VERSION = '1.00;\n$VERSION = '4';\n", "4"},
      {"a qualified name is no version line", "$Devel::ReDizod::VERSION = '1.00';\n", ""},
      {"no equals sign", "$VERSION '1.00';\n", ""},
      {"empty quotes give an empty version", "$VERSION = '';\n", ""},
      {"an empty file", "", ""},
  };
  for (const TRow& row : rows) {
    SCOPED_TRACE(row.name);
    const std::filesystem::path file = test::TestFolder() / "Module.pm";
    test::WriteWholeFile(file, row.text);
    EXPECT_EQ(ReadModuleVersion(file), row.version);
  }
  EXPECT_EQ(ReadModuleVersion(test::TestFolder() / "missing.pm"), "");
  // A missing file, a folder and an empty name all give an empty version instead of an exception,
  // so callers can treat them as "no module".
  EXPECT_EQ(ReadModuleVersion(test::TestFolder()), "") << "a folder is no module";
  EXPECT_EQ(ReadModuleVersion(""), "");
}

TEST(ReadModuleVersionTest, TheCheckOutputNamesTheModuleWithoutItsLineEnd) {
  EXPECT_EQ(ModuleFileNameOf("/usr/lib/Devel/ReDizod.pm"), "/usr/lib/Devel/ReDizod.pm");
  EXPECT_EQ(ModuleFileNameOf("/usr/lib/Devel/ReDizod.pm\n"), "/usr/lib/Devel/ReDizod.pm");
  EXPECT_EQ(ModuleFileNameOf("/usr/lib/Devel/ReDizod.pm\r\n"), "/usr/lib/Devel/ReDizod.pm");
  // Output of nothing but blanks must not turn into a file name.
  EXPECT_EQ(ModuleFileNameOf(" \n"), "");
}

TEST(ProgramVersionTest, SixteenUpperCaseHexDigitsOfTheProgramsOwnVersion) {
  uint32_t ms = 0;
  uint32_t ls = 0;
  ASSERT_TRUE(GetFileVersionNumbers("/proc/self/exe", ms, ls));
  // Two numbers of eight hex digits each and the terminating zero. Values of 0x00010002 and 0x3
  // would print as 0001000200000003.
  char expected[17];
  std::snprintf(expected, sizeof expected, "%08X%08X", ms, ls);
  EXPECT_EQ(GetProgramVersionText(), expected);
  EXPECT_EQ(GetProgramVersionText().size(), 16u);
  EXPECT_FALSE(GetFileVersionNumbers("/bin/sh", ms, ls)) << "only the program's own file has a version";
}

// The environment check with the real perl and check.pl, and set-up stand-ins that record their
// start and write what a set-up program would.
class PerlEnvironmentCheckTest : public test::ProgramRegistryTest {
protected:
  void SetUp() override {
    ProgramRegistryTest::SetUp();
    perl_ = QStandardPaths::findExecutable(QStringLiteral("perl")).toStdString();
    // A skip in SetUp keeps the test body from running, but TearDown still runs, so it must cope
    // with an EnvironmentOption that was not created.
    if (perl_.empty()) GTEST_SKIP() << "perl is not on PATH";
    marker_ = test::TestFolder() / "setup-ran";
    std::filesystem::remove(marker_);
    NoCheck = SecondInstance = false;
    // The check also updates this global option, which no module creates here, so the fixture
    // supplies it.
    EnvironmentOption = std::make_unique<TEnvironmentOption>();
  }
  void TearDown() override { EnvironmentOption.reset(); }

  // A set-up stand-in that writes path as the interpreter (nothing when empty).
  std::filesystem::path SetupWriting(const std::string& path) {
    // Written with >> so that the marker appears on the first start and later starts add to it.
    std::string body = "echo ran >>'" + marker_.string() + "'\n";
    if (!path.empty())
      body += std::string("exec '") + QM_REGISTRY_TOOL + "' set '" + kEnvironmentOptionRegistryKey +
              "' PerlExecutePath '" + path + "'\n";
    // The script hands over to the registry tool with exec, so the tool's exit status becomes that
    // of the set-up program.
    return WriteScript("setup-standin", body);
  }
  bool SetupRan() const { return std::filesystem::exists(marker_); }

  // A current environment for the real perl, as a set-up program leaves it.
  void StoreCurrentEnvironment() {
    // Both parts are needed for a current state: the interpreter path, and the system info with
    // this program's version and module version 1.00. Tests make it stale by overwriting one value
    // afterwards.
    StoreString(kEnvironmentOptionRegistryKey, kPerlExecutePathValue, perl_);
    ASSERT_TRUE(WriteSystemInfo("1.00"));
  }

  std::string perl_;
  std::filesystem::path marker_;
};

TEST_F(PerlEnvironmentCheckTest, TheInstalledModuleIsFoundAndItsVersionRead) {
  // The script prints the path of the installed module; cleaned of its line end, that path is what
  // ReadModuleVersion opens.
  const std::string output = RunCheckScript(perl_);
  EXPECT_EQ(ReadModuleVersion(ModuleFileNameOf(output)), "1.00") << output;
  EXPECT_EQ(RunCheckScript(""), "");
  EXPECT_EQ(RunCheckScript((test::TestFolder() / "no-perl").string()), "");
}

TEST_F(PerlEnvironmentCheckTest, ACurrentEnvironmentStartsWithoutTheSetupProgram) {
  StoreCurrentEnvironment();
  EXPECT_TRUE(IsEnvironmentCurrent(perl_));
  EXPECT_TRUE(CheckPerlEnvironment(SetupWriting(perl_)));
  EXPECT_FALSE(SetupRan());
}

TEST_F(PerlEnvironmentCheckTest, AMissingPathRunsTheSetupAndRecordsTheModuleVersion) {
  // Nothing is stored yet, so set-up has to run first; the path it writes is then used to find the
  // module version that gets recorded.
  EXPECT_TRUE(CheckPerlEnvironment(SetupWriting(perl_)));
  EXPECT_TRUE(SetupRan());
  EXPECT_EQ(StoredString(kSystemInfoRegistryKey, "Version"), GetProgramVersionText());
  EXPECT_EQ(StoredString(kSystemInfoRegistryKey, "DebuggerVersion"), "1.00");
  EXPECT_EQ(EnvironmentOption->PerlExecutePath, perl_) << "the option saved at the end keeps the new path";
  EXPECT_TRUE(IsEnvironmentCurrent(perl_));
}

TEST_F(PerlEnvironmentCheckTest, AStaleVersionRunsTheSetupAndRewritesTheSystemInfo) {
  StoreCurrentEnvironment();
  // Sixteen zeros have the form of a version text but differ from the program's own, so the
  // registry half alone finds this out.
  StoreString(kSystemInfoRegistryKey, "Version", "0000000000000000");
  EXPECT_FALSE(IsEnvironmentCurrent(perl_));
  EXPECT_TRUE(CheckPerlEnvironment(SetupWriting(perl_)));
  EXPECT_TRUE(SetupRan());
  EXPECT_EQ(StoredString(kSystemInfoRegistryKey, "Version"), GetProgramVersionText());
}

TEST_F(PerlEnvironmentCheckTest, AStaleModuleVersionRunsTheSetup) {
  StoreCurrentEnvironment();
  // The program version still fits, so the difference shows only when the script's output leads to
  // the installed module's 1.00.
  StoreString(kSystemInfoRegistryKey, "DebuggerVersion", "0.99");
  EXPECT_TRUE(CheckPerlEnvironment(SetupWriting(perl_)));
  EXPECT_TRUE(SetupRan());
  EXPECT_EQ(StoredString(kSystemInfoRegistryKey, "DebuggerVersion"), "1.00");
}

TEST_F(PerlEnvironmentCheckTest, ASetupThatLeavesNoPathEndsTheProgramQuietly) {
  bool boxShown = false;
  QTimer watcher;
  QObject::connect(&watcher, &QTimer::timeout, [&] {
    // A message box would block the check in its own event loop, so a timer that fires inside that
    // loop notes the box and closes it; otherwise a failure would hang the test.
    if (QWidget* box = QApplication::activeModalWidget()) {
      boxShown = true;
      box->close();
    }
  });
  watcher.start(10);
  EXPECT_FALSE(CheckPerlEnvironment(SetupWriting("")));
  EXPECT_TRUE(SetupRan());
  EXPECT_FALSE(boxShown);
  // Without an interpreter the versions must stay unrecorded, so that the next start does not take
  // the environment for current.
  EXPECT_EQ(StoredString(kSystemInfoRegistryKey, "Version"), "<missing>");
}

TEST_F(PerlEnvironmentCheckTest, ASetupThatCannotStartSaysSoAndKeepsAStoredPath) {
  QString shownText;
  QTimer watcher;
  QObject::connect(&watcher, &QTimer::timeout, [&] {
    // The box runs modally inside the check, so its text has to be read and the box answered from
    // a timer.
    if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
      shownText = box->text();
      box->done(QMessageBox::Ok);
    }
  });
  watcher.start(10);
  const std::filesystem::path missing = test::TestFolder() / "no-setup-here";
  // Nothing stored: the program ends after the message.
  EXPECT_FALSE(CheckPerlEnvironment(missing));
  EXPECT_EQ(shownText, QStringLiteral("セットアッププログラムの起動に失敗しました"));
  // A stored path whose versions differ: the program starts with it, the system info unchanged.
  shownText.clear();
  StoreCurrentEnvironment();
  // The stale version forces the set-up attempt again. This time a usable path is stored, so the
  // failure is reported but the start goes on.
  StoreString(kSystemInfoRegistryKey, "Version", "0000000000000000");
  EXPECT_TRUE(CheckPerlEnvironment(missing));
  EXPECT_EQ(shownText, QStringLiteral("セットアッププログラムの起動に失敗しました"));
  EXPECT_EQ(StoredString(kSystemInfoRegistryKey, "Version"), "0000000000000000");
}

TEST_F(PerlEnvironmentCheckTest, NoCheckAndASecondInstanceSkipTheCheck) {
  // Nothing is stored in this test, so a check that was not skipped would have to run the set-up;
  // each flag is tried alone.
  NoCheck = true;
  EXPECT_TRUE(CheckPerlEnvironment(SetupWriting(perl_)));
  NoCheck = false;
  SecondInstance = true;
  EXPECT_TRUE(CheckPerlEnvironment(SetupWriting(perl_)));
  SecondInstance = false;
  EXPECT_FALSE(SetupRan());
  EXPECT_EQ(StoredString(kEnvironmentOptionRegistryKey, kPerlExecutePathValue), "<missing>");
}

// The interpreter asked after the first paint: a current environment goes on, a stale one runs
// the set-up, and a set-up that leaves no interpreter ends the program.
TEST_F(PerlEnvironmentCheckTest, TheLateAnswerRunsTheSetupWhenStaleAndEndsWithoutAnInterpreter) {
  struct TCase {
    const char* storedModuleVersion;
    // What the set-up stand-in stores as the interpreter: nothing, so that none is known.
    bool setupClearsPath;
    bool setupRuns;
    bool ends;
  };
  // The columns after the stored version say whether set-up clears the path, whether it runs and
  // whether the program ends. 1.00 equals the installed module, so set-up stays out; 0.99 starts
  // it, and the program ends only if no interpreter remains.
  const TCase cases[] = {
      {"1.00", false, false, false},
      {"0.99", false, true, false},
      {"0.99", true, true, true},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(std::string(c.storedModuleVersion) + (c.setupClearsPath ? ", the set-up clears the path" : ""));
    // The marker and the registry survive from one case to the next, so both are put back before
    // the case starts.
    std::filesystem::remove(marker_);
    StoreCurrentEnvironment();
    StoreString(kSystemInfoRegistryKey, "DebuggerVersion", c.storedModuleVersion);
    const std::filesystem::path setup =
        c.setupClearsPath ? WriteScript("setup-clearing", "echo ran >>'" + marker_.string() + "'\nexec '" +
                                                              QM_REGISTRY_TOOL + "' set '" +
                                                              kEnvironmentOptionRegistryKey + "' PerlExecutePath ''\n")
                          : SetupWriting(perl_);
    TInterpreterQuestion question;
    ASSERT_TRUE(CheckStoredPerlEnvironment(setup, question));
    EXPECT_EQ(question.perlPath, perl_);
    EXPECT_EQ(question.debuggerVersion, c.storedModuleVersion);
    EXPECT_FALSE(SetupRan()) << "the registry alone shows nothing stale";

    bool ended = false;
    // The callback is the request to end the program; here it only sets a flag that is read once
    // the check is done.
    TLateEnvironmentCheck check(setup, question, [&] { ended = true; });
    ASSERT_TRUE(test::RunLoopUntil([&] { return check.Done(); }));
    EXPECT_EQ(ended, c.ends);
    EXPECT_EQ(SetupRan(), c.setupRuns);
    // After a successful set-up the recorded version has moved from 0.99 to 1.00. When the program
    // ends, nothing is said about the value.
    if (!c.ends) EXPECT_EQ(StoredString(kSystemInfoRegistryKey, "DebuggerVersion"), "1.00");
  }
}

// A stale answer after the first paint runs the set-up over the main window, which goes on
// painting meanwhile: the stand-in waits until the window's event loop has turned.
TEST_F(PerlEnvironmentCheckTest, TheMainWindowGoesOnPaintingWhileTheLateSetupRuns) {
  StoreCurrentEnvironment();
  StoreString(kSystemInfoRegistryKey, "DebuggerVersion", "0.99");
  const std::filesystem::path turned = test::TestFolder() / "loop-turned";
  const std::filesystem::path waited = test::TestFolder() / "setup-waited";
  std::filesystem::remove(turned);
  std::filesystem::remove(waited);
  const std::filesystem::path setup = WriteScript(
      "setup-waiting", "echo ran >>'" + marker_.string() + "'\n" + "for i in $(seq 100); do [ -e '" +
                           turned.string() + "' ] && { echo yes >'" + waited.string() + "'; break; }; sleep 0.1; done\n" +
                           "exec '" + QM_REGISTRY_TOOL + "' set '" + kEnvironmentOptionRegistryKey +
                           "' PerlExecutePath '" + perl_ + "'\n");
  QWidget window;
  window.resize(200, 100);
  window.show();
  Application().SetMainForm(&window);
  TInterpreterQuestion question;
  ASSERT_TRUE(CheckStoredPerlEnvironment(setup, question));
  TLateEnvironmentCheck check(setup, question, [] {});
  // A timer of the window's event loop tells the stand-in once it has started.
  QTimer turn;
  QObject::connect(&turn, &QTimer::timeout, &window, [&] {
    // The file is written only after the set-up marker exists, so it proves that the event loop
    // turned during the set-up and not merely before it.
    if (SetupRan()) std::ofstream(turned.string()) << "1";
  });
  turn.start(20);
  const bool done = test::RunLoopUntil([&] { return check.Done(); });
  // The window is a local object, so it is withdrawn as main form before the assertion below can
  // leave the test.
  Application().SetMainForm(nullptr);
  ASSERT_TRUE(done);
  EXPECT_TRUE(SetupRan());
  EXPECT_TRUE(std::filesystem::exists(waited)) << "the window's events waited for the set-up's end";
}

TEST_F(PerlEnvironmentCheckTest, AStaleSystemInfoRunsTheSetupBeforeTheWindowWithNothingLeftToAsk) {
  StoreCurrentEnvironment();
  StoreString(kSystemInfoRegistryKey, "Version", "0000000000000000");
  TInterpreterQuestion question;
  EXPECT_TRUE(CheckStoredPerlEnvironment(SetupWriting(perl_), question));
  EXPECT_TRUE(SetupRan());
  // Set-up has already run and dealt with the stale version, so an empty path tells the caller
  // that no late check is needed.
  EXPECT_TRUE(question.perlPath.empty());
}

TEST(ProgramFoldersTest, TheShareFolderLiesBesideTheExecutablesFolder) {
  // The share folder lies one level deeper than the bin folder: with /p/bin and /p/share/x, two
  // steps up from the one and one step up from the other both give /p.
  EXPECT_EQ(ProgramShareFolder().parent_path().parent_path(), ProgramBinFolder().parent_path());
  EXPECT_TRUE(std::filesystem::exists(ProgramShareFolder() / "check.pl"));
  EXPECT_EQ(SetupProgramPath(), ProgramBinFolder() / "qnsetup");
}

}  // namespace
}  // namespace qm
