// Tests of what the user meets when the registry fails: a damaged file at start, and settings
// that cannot be saved at close because another program holds the database or it is read-only.
#include <gtest/gtest.h>
#include <sqlite3.h>
#include <sys/stat.h>

#include <cstdio>
#include <functional>

#include "ide/GlobalHistory.h"
#include "ide/GlobalObjects.h"
#include "ide/RegistryAtStart.h"
#include "ide/UnsavedSettings.h"
#include "ide/options/RegistryKeys.h"
#include "platform/os/RegistryDatabase.h"
#include "resources/RegistryTexts.h"
#include "tests/ide/startup/StartUpFixture.h"
#include "tests/support/DamagedRegistryFiles.h"
#include "tests/support/ReadOnlyChild.h"
#include "tests/support/RegistryFileGuard.h"

namespace qm {
namespace {

using test::TRegistryFileGuard;

// Each damaged sample runs the whole path: the question, the answer yes, the copy kept aside, then
// a start and a close on the new database. Answering true is what makes OpenRegistryAtStart go on
// and return true.
TEST(RegistryAtStartTest, YesKeepsTheDamagedFileAsideByteForByteAndStartsWithDefaults) {
  for (const test::TDamagedRegistryCase& row : test::DamagedRegistryCases()) {
    SCOPED_TRACE(row.name);
    // The expected name ends in damaged-1 for each row, so a row must not find the file an earlier
    // row left aside.
    const std::filesystem::path folder = test::FreshTestFolder("start-yes");
    const std::filesystem::path file = folder / "registry.db";
    test::WriteWholeFile(file, row.bytes);
    TRegistryFileGuard guard(file);
    std::vector<TDamagedRegistry> asked;
    EXPECT_TRUE(OpenRegistryAtStart([&](const TDamagedRegistry& damaged) {
      asked.push_back(damaged);
      return true;
    }));
    // An ASSERT, because the lines below index asked[0], which does not exist if the question was
    // never put.
    ASSERT_EQ(asked.size(), 1u);
    EXPECT_EQ(asked[0].database, file);
    EXPECT_EQ(asked[0].aside, folder / "registry.db.damaged-1");
    const std::string question = DamagedRegistryQuestionText(asked[0]);
    EXPECT_NE(question.find(file.string()), std::string::npos) << question;
    EXPECT_NE(question.find((folder / "registry.db.damaged-1").string()), std::string::npos) << question;

    EXPECT_EQ(test::ReadWholeFile(folder / "registry.db.damaged-1"), row.bytes);
    // No stored FileExt means the value compared after CreateGlobalObjects comes from the
    // program's defaults, not from anything rescued out of the damaged file.
    EXPECT_EQ(test::StoredString(std::string("\\") + kOptionRegistryKey, "FileExt"), "<missing>");
    CreateGlobalObjects();
    EXPECT_EQ(EditorOption->FileExt, TEditorOption().FileExt) << "the defaults";
    FreeGlobalObjects();
    // Freeing the global objects saves the options, so an empty list here shows that the new
    // database accepts writes.
    EXPECT_TRUE(TakeUnsavedSettings().empty());
  }
}

TEST(RegistryAtStartTest, NoLeavesTheDamagedFileUntouchedAndEnds) {
  for (const test::TDamagedRegistryCase& row : test::DamagedRegistryCases()) {
    SCOPED_TRACE(row.name);
    const std::filesystem::path folder = test::FreshTestFolder("start-no");
    const std::filesystem::path file = folder / "registry.db";
    test::WriteWholeFile(file, row.bytes);
    TRegistryFileGuard guard(file);
    int asked = 0;
    // The answer false is passed on as a false result, which tells the caller not to start.
    EXPECT_FALSE(OpenRegistryAtStart([&](const TDamagedRegistry&) {
      ++asked;
      return false;
    }));
    EXPECT_EQ(asked, 1);
    EXPECT_EQ(test::ReadWholeFile(file), row.bytes);
    EXPECT_FALSE(std::filesystem::exists(folder / "registry.db.damaged-1"));
  }
}

// The callback fails the test if it is called at all.
TEST(RegistryAtStartTest, AWholeDatabaseOpensWithoutAQuestion) {
  const std::filesystem::path file = test::FreshTestFolder("start-whole") / "registry.db";
  TRegistryFileGuard guard(file);
  EXPECT_TRUE(OpenRegistryAtStart([](const TDamagedRegistry&) {
    ADD_FAILURE() << "asked";
    return false;
  }));
}

// The options and the three histories saved at close, in their order.
const std::vector<std::string> kClosingSaves = {kSettingsEditor,       kSettingsColor,          kSettingsEnvironment,
                                                kSettingsIDEConfig,    kSettingsEnvSrv,         kSettingsFileHistory,
                                                kSettingsProjectHistory, kSettingsPerlPathHistory};

// Flattens each entry to "name: reason", so that one vector comparison checks names, reasons and
// order together.
std::vector<std::string> Lines(const std::vector<TUnsavedSetting>& unsaved) {
  std::vector<std::string> lines;
  for (const TUnsavedSetting& setting : unsaved) lines.push_back(setting.name + ": " + setting.reason);
  return lines;
}

// Gives the same reason to all eight names, the result when one cause stops every save.
std::vector<std::string> Expected(const char* reason) {
  std::vector<std::string> lines;
  for (const std::string& name : kClosingSaves) lines.push_back(name + ": " + reason);
  return lines;
}

// Options go before histories, the order of kClosingSaves; the tests compare whole lists, so
// swapping the calls would break them.
void CloseTheModules() {
  FreeGlobalObjects();
  FreeHistories();
}

TEST(UnsavedSettingsTest, ALockedDatabaseAtCloseListsEverySettingWithTheReasonAfterOneWait) {
  const std::filesystem::path file = test::FreshTestFolder("close-locked") / "registry.db";
  TRegistryFileGuard guard(file);
  CreateHistories();
  CreateGlobalObjects();
  sqlite3* other = nullptr;
  ASSERT_EQ(sqlite3_open(file.c_str(), &other), SQLITE_OK);
  // EXCLUSIVE takes the lock at once, where a plain BEGIN would wait for the first access. It
  // comes after the Create calls, which read the registry and need it free.
  ASSERT_EQ(sqlite3_exec(other, "BEGIN EXCLUSIVE", nullptr, nullptr, nullptr), SQLITE_OK);
  // Must precede CloseTheModules, because freeing the modules is what saves.
  PrepareToSaveSettings(nullptr, std::chrono::milliseconds(100));
  CloseTheModules();
  // The lock is held until every save has been tried; released earlier, some would succeed and be
  // absent from the list.
  sqlite3_exec(other, "ROLLBACK", nullptr, nullptr, nullptr);
  sqlite3_close(other);

  const std::vector<TUnsavedSetting> unsaved = TakeUnsavedSettings();
  EXPECT_EQ(Lines(unsaved), Expected(kTextRegistryBusy));
  const std::string text = UnsavedSettingsText(unsaved);
  // rfind from position 0 can match only at the start, so this is a starts-with check.
  EXPECT_EQ(text.rfind("次の設定を保存できませんでした。", 0), 0u) << text;
  // The last name saved stands directly above the reason, as all eight share one group.
  EXPECT_NE(text.find(std::string("・") + kSettingsPerlPathHistory + "\n理由: " + kTextRegistryBusy), std::string::npos)
      << text;
  // First and last match at the same place means a single occurrence; the check above rules out
  // none.
  EXPECT_EQ(text.find(kTextRegistryBusy), text.rfind(kTextRegistryBusy)) << "one reason, said once";
  EXPECT_NE(text.find(file.string()), std::string::npos) << text;
  EXPECT_TRUE(TakeUnsavedSettings().empty()) << "taken once";
}

TEST(UnsavedSettingsTest, EachReasonIsSaidOnceAfterTheGroupsItFailed) {
  // Groups follow the first appearance of their reason: "full" collects A and C although B lies
  // between them, then "locked" takes B.
  const std::string text = UnsavedSettingsText({{"A", "full"}, {"B", "locked"}, {"C", "full"}});
  EXPECT_NE(text.find("\n\n・A\n・C\n理由: full\n\n・B\n理由: locked\n\n"), std::string::npos) << text;
  // Nothing unsaved gives an empty text, without even the heading.
  EXPECT_EQ(UnsavedSettingsText({}), "");
}

TEST(UnsavedSettingsTest, AFreeDatabaseAtCloseSavesEverythingAndReportsNothing) {
  const std::filesystem::path file = test::FreshTestFolder("close-free") / "registry.db";
  TRegistryFileGuard guard(file);
  CreateHistories();
  CreateGlobalObjects();
  OpenFileHistory->Add("/w/kept.pl");
  PrepareToSaveSettings(nullptr, std::chrono::milliseconds(100));
  CloseTheModules();
  EXPECT_TRUE(TakeUnsavedSettings().empty());
  // Reading the history back shows that the path reached the database, which an empty failure list
  // alone would not prove.
  CreateHistories();
  EXPECT_EQ(OpenFileHistory->Count(), 1);
  FreeHistories();
}

TEST(UnsavedSettingsTest, AReadOnlyDatabaseAtCloseListsEverySettingWithTheReason) {
  const std::filesystem::path folder = test::FreshTestFolder("close-read-only");
  const std::filesystem::path file = folder / "registry.db";
  {
    // This first guard and opening create the file, which must exist before write access to it can
    // be withdrawn.
    TRegistryFileGuard guard(file);
    registry::OpenDatabase();
  }
  ::chmod(file.c_str(), 0644);
  // The lambda returns its comparison and prints the lines, so a mismatch can be read from stderr.
  // PrepareToSaveSettings is not called: read-only failures are collected without it.
  EXPECT_EQ(test::RunWithoutWriteAccess(file, [&] {
              TRegistryFileGuard guard(file);
              CreateHistories();
              CreateGlobalObjects();
              CloseTheModules();
              const std::vector<std::string> lines = Lines(TakeUnsavedSettings());
              for (const std::string& line : lines) std::fprintf(stderr, "%s\n", line.c_str());
              return lines == Expected(kTextRegistryReadOnly);
            }),
            0);
}

}  // namespace
}  // namespace qm
