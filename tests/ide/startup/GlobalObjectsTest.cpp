/*
 * Exercises the life of the program's global objects: starting and ending them as modules, and
 * saving and loading their state. The first tests run TProgramModules as a whole and look at the
 * order of its events and at what a run leaves in the registry. GlobalObjectsTest creates just the
 * histories and the global objects, then sends them through the desktop, the default run setting
 * and a project file. Each round trip empties or replaces the live objects between save and load,
 * so that values found afterwards must have come from storage. The last tests cover the Perl
 * extension list that decides which file names count as Perl.
 */
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "ide/GlobalHistory.h"
#include "ide/GlobalObjects.h"
#include "ide/ProgramModules.h"
#include "ide/StartUp.h"
#include "ide/actions/MenuDefinitions.h"
#include "tests/ide/startup/StartUpFixture.h"
#include "ui/EditControlActionHandler.h"
#include "ui/EditorActionHandler.h"
#include "ui/MeActionHandlers.h"

namespace qm {
namespace {

using test::StoredString;

class ProgramModulesTest : public test::ProgramRegistryTest {};

TEST_F(ProgramModulesTest, ModulesStartInTheirOrderAndEndInReverse) {
  std::vector<std::string> events;
  {
    // The callback hears "+name" for a start and "-name" for an end. The ends are reported while
    // the object is destroyed, so events must be declared outside this block.
    const TProgramModules modules([&](std::string_view event) { events.emplace_back(event); });
    EXPECT_TRUE(OpenFileHistory && CookieValueHistory && OpenChecker && MenuActionList() && DebugOption &&
                ChildWindowOption);
    EXPECT_EQ(MeActionHandlers(), (std::vector<TMeActionHandler>{&EditorActionHandler, &EditControlActionHandler}))
        << "an editor pane is asked before the plain controls";
  }
  // Seven starts are followed by the same seven names backwards, so a module can rely on the
  // earlier ones until its own end.
  EXPECT_EQ(events, (std::vector<std::string>{"+histories", "+debug port", "+start-up",
                                              "+menu definitions", "+hint windows", "+global objects", "+edit handlers",
                                              "-edit handlers", "-global objects", "-hint windows", "-menu definitions",
                                              "-start-up", "-debug port", "-histories"}));
  EXPECT_TRUE(MeActionHandlers().empty());
  EXPECT_FALSE(OpenFileHistory || CookieValueHistory || OpenChecker || MenuActionList() || DebugOption || EditorOption ||
               ChildWindowOption);
}

TEST_F(ProgramModulesTest, AFailingModuleFinalisesThoseStartedBeforeIt) {
  std::vector<std::string> events;
  // The event is recorded before the throw, so the list shows how far the start got.
  const auto failAtGlobalObjects = [&](std::string_view event) {
    events.emplace_back(event);
    if (event == "+global objects") throw std::runtime_error("no global objects");
  };
  // The exception leaves the constructor, so the destructor of TProgramModules does not run; the
  // clean-up has to happen on the way out of the constructor.
  EXPECT_THROW(TProgramModules{failAtGlobalObjects}, std::runtime_error);
  // The module whose event threw counts as started: "-global objects" appears, while "edit
  // handlers" appears with neither sign.
  EXPECT_EQ(events, (std::vector<std::string>{"+histories", "+debug port", "+start-up",
                                              "+menu definitions", "+hint windows", "+global objects",
                                              "-global objects", "-hint windows", "-menu definitions", "-start-up", "-debug port", "-histories"}));
  EXPECT_TRUE(MeActionHandlers().empty());
  EXPECT_FALSE(OpenFileHistory || OpenChecker || EditorOption);
}

// The inner block is one complete run of the program: the values are set while the modules live
// and are read from the registry after the modules have ended.
TEST_F(ProgramModulesTest, ARunLeavesTheOptionsAndTheThreeGlobalHistoriesInTheRegistry) {
  {
    const TProgramModules modules;
    OpenFileHistory->Add("/w/a.pl");
    OpenProjectHistory->Add("/w/p.qnp");
    PerlPathHistory->Add("/usr/bin/perl");
    InputFileHistory->Add("/w/in.txt");  // travels with the desktop only
    EditorOption->TabLength = 7;
    ColorOption->OtherColors()[0] = 0x123456;
    EnvironmentOption->PerlExecutePath = "/opt/perl";
    IDEConfig->LastDirectory = "/w";
    EnvSrvOption->URL = "http://srv/env.cgi";
  }
  const std::string history = kHistoryRegistryKey;
  // The eight characters compared are the path and its ";" separator; what follows the separator
  // is left open. This history's single entry lies under History1, while the ones below use
  // History0.
  EXPECT_EQ(StoredString(history + "\\OpenFile", "History1").substr(0, 8), "/w/a.pl;");
  EXPECT_EQ(StoredString(history + "\\OpenProjectFile", "History0"), "/w/p.qnp");
  EXPECT_EQ(StoredString(history + "\\PerlExecutePath", "History0"), "/usr/bin/perl");
  // InputFileHistory had an entry during the run, but no desktop was saved, so nothing of it may
  // be stored.
  EXPECT_EQ(StoredString(history + "\\InputFile", "History0"), "<missing>");
  EXPECT_EQ(StoredString(std::string(kOptionRegistryKey) + "\\Environment", "PerlExecutePath"), "/opt/perl");
  EXPECT_EQ(StoredString(std::string(kProgramRegistryRoot) + "\\Configuration", "LastDirectory"), "/w");
  EXPECT_EQ(StoredString(std::string(kOptionRegistryKey) + "\\Env Server Setting", "URL"), "http://srv/env.cgi");

  // The next run loads what the last one saved.
  const TProgramModules modules;
  EXPECT_EQ(OpenFileHistory->Count(), 1);
  EXPECT_EQ(PerlPathHistory->Lines(), std::vector<std::string>{"/usr/bin/perl"});
  EXPECT_TRUE(InputFileHistory->Lines().empty());
  EXPECT_EQ(EditorOption->TabLength, 7);
  EXPECT_EQ(ColorOption->OtherColors()[0], 0x123456);
  EXPECT_EQ(EnvironmentOption->PerlExecutePath, "/opt/perl");
  EXPECT_EQ(EnvSrvOption->URL, "http://srv/env.cgi");
}

// Creates the histories before the global objects and frees them the other way round, the same
// order the module list follows.
class GlobalObjectsTest : public test::ProgramRegistryTest {
protected:
  void SetUp() override {
    ProgramRegistryTest::SetUp();
    CreateHistories();
    CreateGlobalObjects();
  }
  void TearDown() override {
    FreeGlobalObjects();
    FreeHistories();
  }
  // Swaps the objects for fresh ones, as a new program start would, while the registry stays.
  // Pointers or references taken from the globals before the call are dangling afterwards.
  void Restart() {
    FreeGlobalObjects();
    FreeHistories();
    CreateHistories();
    CreateGlobalObjects();
  }
};

TEST_F(GlobalObjectsTest, TheDesktopRoundTripsThroughTheRegistry) {
  DebugOption->SetParam("-x 1");
  RunOption->SetInFileName("/w/in.txt");
  RunOptionText->SetText("input");
  InputFileHistory->Add("/w/in.txt");
  CookieValueHistory->Add("v=1");
  CGIParams->Items(CGIParams->AddParam("name")).SetValue("太郎");
  EnvVariables->Add("HTTP_USER_AGENT", "test");
  CookieList->Add("sid", "abc");
  // The watch is added disabled (false), which differs from the enabled watch in the project test,
  // so the round trip is seen to carry the flag as well.
  PerlDebugger->Watches().AddWatch(u"$x", false, TCharCode::ccEUCJP, TCharCode::ccUnknown, TWatchStyle::Hex);
  PerlDebugger->BreakPoints().AddBreakPoint("/w/a.pl", 12)->SetPassCount(2);
  int pendingWrites = 0;
  // SaveDesktop calls this writer so that text still being edited reaches the options before they
  // are stored.
  SetPendingEditWriter([&] { ++pendingWrites; });
  SaveDesktop();
  // The lambda refers to the local counter, so it is taken out again before a later save could
  // call it.
  SetPendingEditWriter({});
  EXPECT_EQ(pendingWrites, 1) << "the input windows write their edits first";
  Restart();
  // Shows that Restart really dropped the old value; without this the checks after LoadDesktop
  // could pass on leftovers.
  EXPECT_EQ(DebugOption->Param(), "");
  LoadDesktop();
  EXPECT_EQ(DebugOption->Param(), "-x 1");
  EXPECT_EQ(RunOption->InFileName(), "/w/in.txt");
  EXPECT_EQ(RunOptionText->Text(), "input");
  EXPECT_EQ(InputFileHistory->Lines(), std::vector<std::string>{"/w/in.txt"});
  EXPECT_EQ(CookieValueHistory->Lines(), std::vector<std::string>{"v=1"});
  ASSERT_EQ(CGIParams->Count(), 1);
  EXPECT_EQ(CGIParams->Items(0).Value(), "太郎");
  EXPECT_EQ(EnvVariables->Count(), 1);
  EXPECT_EQ(CookieList->GetCookieText(), "sid=abc");
  ASSERT_EQ(PerlDebugger->Watches().Count(), 1);
  EXPECT_EQ(PerlDebugger->Watches().Items(0).Expression(), u"$x");
  EXPECT_FALSE(PerlDebugger->Watches().Items(0).Enabled());
  ASSERT_EQ(PerlDebugger->BreakPoints().Count(), 1);
  EXPECT_EQ(PerlDebugger->BreakPoints().Items(0).GetFileName(), "/w/a.pl");
  EXPECT_EQ(PerlDebugger->BreakPoints().Items(0).GetLine(), 12);
  EXPECT_EQ(PerlDebugger->BreakPoints().Items(0).PassCount(), 2);
}

// Two values are saved in the two places in turn, and loading either one must bring back its own:
// default.txt from the default setting, then desktop.txt from the desktop.
TEST_F(GlobalObjectsTest, TheDefaultRunSettingIsKeptApartFromTheDesktop) {
  RunOption->SetInFileName("/w/default.txt");
  SaveDefaultRunSetting();
  RunOption->SetInFileName("/w/desktop.txt");
  SaveDesktop();
  LoadDefaultRunSetting();
  EXPECT_EQ(RunOption->InFileName(), "/w/default.txt");
  LoadDesktop();
  EXPECT_EQ(RunOption->InFileName(), "/w/desktop.txt");
}

// Stands in for the project manager's store of the project itself.
class TProjectInfoDouble : public TCustomStore {
public:
  TProjectInfoDouble() { SetName("Project"); }
  std::string Title;

protected:
  // Reads the key that SaveData writes; the two must name it alike for the title to survive the
  // round trip.
  void LoadData(TStoreReader& reader) override { Title = reader.ReadString("Title"); }
  void SaveData(TStoreWriter& writer) override { writer.WriteString("Title", Title); }
};

TEST_F(GlobalObjectsTest, AProjectFileHoldsTheProjectTheChildWindowsAndTheRunSettingHistories) {
  // The input file and the script lie in or below the project's folder, and both must come back as
  // the full paths they were given as.
  const std::filesystem::path file = test::TestFolder() / "project" / "p.qnp";
  std::filesystem::create_directories(file.parent_path());
  TProjectInfoDouble saved;
  saved.Title = "sample";
  InputFileHistory->Add((file.parent_path() / "in.txt").string());
  WatchHistory->Add("$x");
  const std::string script = (file.parent_path() / "lib" / "a.pl").string();
  PerlDebugger->BreakPoints().AddBreakPoint(script, 3);
  PerlDebugger->Watches().AddWatch(u"@list", true, TCharCode::ccUnknown, TCharCode::ccUnknown, TWatchStyle::Default);
  SaveProjectFile(file, saved);
  // The lists are emptied by hand here instead of through Restart, so that LoadProjectFile has to
  // refill the same live objects.
  InputFileHistory->Assign(std::vector<std::string>{});
  WatchHistory->Assign(std::vector<std::string>{});
  PerlDebugger->BreakPoints().Clear();
  PerlDebugger->Watches().Clear();
  // A second store with an empty title receives the load, so "sample" can only come from the file.
  TProjectInfoDouble loaded;
  LoadProjectFile(file, loaded);
  EXPECT_EQ(loaded.Title, "sample");
  EXPECT_EQ(InputFileHistory->Lines(), std::vector<std::string>{(file.parent_path() / "in.txt").string()});
  EXPECT_EQ(WatchHistory->Lines(), std::vector<std::string>{"$x"});
  ASSERT_EQ(PerlDebugger->BreakPoints().Count(), 1);
  EXPECT_EQ(PerlDebugger->BreakPoints().Items(0).GetFileName(), script);
  ASSERT_EQ(PerlDebugger->Watches().Count(), 1);
  EXPECT_EQ(PerlDebugger->Watches().Items(0).Expression(), u"@list");
  TRegistry registry;
  EXPECT_FALSE(registry.KeyExists(std::string("\\") + kDesktopRegistryKey)) << "a project does not touch the desktop";
}

TEST_F(GlobalObjectsTest, PerlFileNamesByTheEditorOptionsExtensions) {
  EditorOption->FileExt = "pl;;PM";
  // PerlExtensions is derived from FileExt, so it is rebuilt after the option changes. "pl;;PM"
  // gives two entries: the empty piece is dropped and the case of PM is kept.
  BuildPerlExtensions();
  EXPECT_EQ(PerlExtensions, (std::vector<std::string>{"pl", "PM"}));
  struct TRow {
    const char* name;
    bool perl;
  };
  // Only the last extension of the file's own name counts, in any case: a.Pm matches PM, a.pl.bak
  // has the extension bak, and the dot in the folder w.pl gives the file a no extension.
  for (const TRow& row : {TRow{"/w/a.pm", true}, TRow{"/w/a.PL", true}, TRow{"/w/a.Pm", true}, TRow{"/w/a", false},
                          TRow{"/w/a.cgi", false}, TRow{"/w/a.pl.bak", false}, TRow{"/w.pl/a", false}}) {
    SCOPED_TRACE(row.name);
    EXPECT_EQ(IsPerlFileName(row.name), row.perl);
  }
}

TEST(SplitExtensionListTest, KeepsOnlyTheNonEmptyPiecesInOrder) {
  struct TRow {
    const char* text;
    std::vector<std::string> pieces;
  };
  for (const TRow& row : {TRow{"pl;pm;cgi", {"pl", "pm", "cgi"}}, TRow{";;pl;;pm;", {"pl", "pm"}}, TRow{"", {}},
                          TRow{";", {}}, TRow{"pl", {"pl"}}}) {
    SCOPED_TRACE(row.text);
    // The entry already present shows that pieces are appended and the list is not cleared:
    // ";;pl;;pm;" leads to first, pl, pm.
    std::vector<std::string> list{"first"};
    SplitExtensionList(list, row.text);
    std::vector<std::string> expected{"first"};
    expected.insert(expected.end(), row.pieces.begin(), row.pieces.end());
    EXPECT_EQ(list, expected);
  }
}

}  // namespace
}  // namespace qm
