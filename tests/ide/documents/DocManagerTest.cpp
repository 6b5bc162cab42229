// The document manager without an editor: its caption, the order of its open and save steps,
// backups only when saving over the open file, and the outside-change check.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>

#include <filesystem>
#include <string>
#include <vector>

#include "ide/documents/DocManager.h"
#include "tests/support/TestEnvironment.h"

namespace qm {
namespace {

namespace fs = std::filesystem;

// Pretends to load and writes real files, so the last-write times exist; every step is logged.
class TStubDocManager : public TDocManager {
public:
  // Each hook and handler appends one token ending in a semicolon, so comparing the whole string
  // checks the order of the steps and also that no extra step ran.
  std::string Log;
  bool LoadResult = true;
  bool SaveResult = true;
  bool BackupResult = true;
  bool Allowed = true;
  bool DocumentModified = false;

  // The handlers are bound to the stub itself, so events and overridden calls land in one log.
  // OnRequestFileName stays unbound here; tests that need a name bind a TNameGiver.
  TStubDocManager() {
    OnChangeCaption = TNotifyEvent::Of<&TStubDocManager::CaptionChanged>(this);
    OnErrorOpen = TDocMgrErrorEvent::Of<&TStubDocManager::ErrorOpen>(this);
    OnErrorSave = TDocMgrErrorEvent::Of<&TStubDocManager::ErrorSave>(this);
    OnErrorBackup = TDocMgrErrorEvent::Of<&TStubDocManager::ErrorBackup>(this);
    OnSuccessOpen = TNotifyEvent::Of<&TStubDocManager::SuccessOpen>(this);
    OnSuccessSave = TNotifyEvent::Of<&TStubDocManager::SuccessSave>(this);
  }
  void SetBackup(bool value) { backup_ = value; }

  bool MakeBackup(const std::string& fileName) override {
    Log += "backup " + fileName + ";";
    return BackupResult;
  }
  // The disk is not touched, so Open succeeds for paths such as /w/a.pl that need not exist.
  bool LoadFromFile(const std::string& fileName) override {
    Log += "load " + fileName + ";";
    return LoadResult;
  }
  bool SaveToFile(const std::string& fileName) override {
    Log += "save " + fileName + ";";
    // A failing save leaves the disk alone, so a test can also look for the file to learn whether
    // a save was carried out.
    if (SaveResult) test::WriteWholeFile(fileName, "saved");
    return SaveResult;
  }
  // Stands for the document's own state, which is separate from the flag set by SetModified;
  // ShowModified is true when either one is.
  bool IsModified() override { return DocumentModified; }

protected:
  bool CanSaveTo(const std::string& name) override {
    Log += "ask " + name + ";";
    return Allowed;
  }

private:
  void CaptionChanged(TObject*) { Log += "caption;"; }
  void ErrorOpen(TObject*, const std::string& name) { Log += "error open " + name + ";"; }
  void ErrorSave(TObject*, const std::string& name) { Log += "error save " + name + ";"; }
  void ErrorBackup(TObject*, const std::string& name) { Log += "error backup " + name + ";"; }
  void SuccessOpen(TObject*) { Log += "opened;"; }
  void SuccessSave(TObject*) { Log += "saved;"; }
};

// Gives the name it was set up with to every request.
struct TNameGiver {
  std::string Name;
  int Asked = 0;
  // fileName is the answer: while Name is empty the giver hands back an empty name, and Save then
  // stops before CanSaveTo is asked.
  void Give(TObject*, std::string& fileName) {
    ++Asked;
    fileName = Name;
  }
};

// A last-write time set outright, so a test never waits for the clock.
void SetWriteTime(const fs::path& path, time_t seconds, long nanoseconds) {
  const timespec times[2] = {{seconds, nanoseconds}, {seconds, nanoseconds}};
  // A failed ASSERT returns only from this helper, so the calling test would carry on with the old
  // time.
  ASSERT_EQ(::utimensat(AT_FDCWD, path.c_str(), times, 0), 0);
}

fs::path Folder() {
  const fs::path folder = test::TestFolder() / "docmanager";
  fs::create_directories(folder);
  return folder;
}

TEST(DocManagerTitle, FollowsTheNameTheNewDocumentTitleTheModifiedMarkAndTheApplication) {
  // The expected title is the file name, or the new-document title when there is none, then a
  // space and the mark if modified, then " - " and the application name. Empty parts take their
  // separator with them: with no title, "(Modify)" and "App" give "(Modify) - App", and unmodified
  // just "App".
  struct TRow {
    const char* name;
    bool named;
    const char* appName;
    const char* newDocTitle;
    const char* modifyTitle;
    bool modified;
    const char* title;
  } const rows[] = {
      {"named, modified, application", true, "App", "new", "(Modify)", true, "/w/a.pl (Modify) - App"},
      {"unnamed, modified, application", false, "App", "new", "(Modify)", true, "new (Modify) - App"},
      {"untitled, modified, application", false, "App", "", "(Modify)", true, "(Modify) - App"},
      {"named, modified", true, "", "new", "(Modify)", true, "/w/a.pl (Modify)"},
      {"unnamed, modified", false, "", "new", "(Modify)", true, "new (Modify)"},
      {"untitled, modified", false, "", "", "(Modify)", true, "(Modify)"},
      {"named, modified without a mark", true, "App", "new", "", true, "/w/a.pl - App"},
      {"named, application", true, "App", "new", "(Modify)", false, "/w/a.pl - App"},
      {"unnamed, application", false, "App", "new", "(Modify)", false, "new - App"},
      {"untitled, application", false, "App", "", "(Modify)", false, "App"},
      {"named", true, "", "new", "(Modify)", false, "/w/a.pl"},
      {"unnamed", false, "", "new", "(Modify)", false, "new"},
      {"untitled", false, "", "", "(Modify)", false, ""},
  };
  for (const TRow& row : rows) {
    SCOPED_TRACE(row.name);
    TStubDocManager manager;
    // Open has to come before SetModified, because a successful Open clears the flag and the
    // modified rows would lose their mark.
    if (row.named) {
      ASSERT_TRUE(manager.Open("/w/a.pl"));
    }
    manager.SetAppName(row.appName);
    manager.SetNewDocTitle(row.newDocTitle);
    manager.SetModifyTitle(row.modifyTitle);
    manager.SetModified(row.modified);
    EXPECT_EQ(manager.GetTitle(), row.title);
  }
}

TEST(DocManagerTitle, ShowsTheNameAloneInTheBaseFolderOrWithShortPath) {
  // The folder is dropped when it equals the base path, with or without a trailing slash, or when
  // shortPath is set, whatever the base. The match is exact: "/W" does not cover /w/a.pl, and a
  // file in /w/sub keeps its full path under "/w".
  struct TRow {
    const char* fileName;
    const char* basePath;
    bool shortPath;
    const char* shown;
  } const rows[] = {
      {"/w/a.pl", "/w", false, "a.pl"},
      {"/w/a.pl", "/w/", false, "a.pl"},
      {"/w/a.pl", "/W", false, "/w/a.pl"},
      {"/w/sub/a.pl", "/w", false, "/w/sub/a.pl"},
      {"/w/a.pl", "/w/sub", false, "/w/a.pl"},
      {"/w/a.pl", "", false, "/w/a.pl"},
      {"/a.pl", "/", false, "a.pl"},
      {"/w/sub/a.pl", "/elsewhere", true, "a.pl"},
      {"/w/\xE6\x97\xA5.pl", "", true, "\xE6\x97\xA5.pl"},
  };
  for (const TRow& row : rows) {
    SCOPED_TRACE(std::string(row.fileName) + " in " + row.basePath);
    TStubDocManager manager;
    ASSERT_TRUE(manager.Open(row.fileName));
    // Base path and short path are set after Open, so the shown name has to follow the current
    // settings and not be fixed at load time.
    manager.SetBasePath(row.basePath);
    manager.SetShortPath(row.shortPath);
    EXPECT_EQ(manager.GetDisplayName(), row.shown);
    EXPECT_EQ(manager.GetTitle(), row.shown);
  }
}

TEST(DocManagerCaption, EverySettingAndEveryChangeOfTheShownStateTellsTheOwner) {
  TStubDocManager manager;
  manager.SetAppName("App");
  manager.SetBasePath("/w");
  manager.SetModifyTitle("(Modify)");
  manager.SetNewDocTitle("new");
  manager.SetShortPath(true);
  EXPECT_EQ(manager.Log, "caption;caption;caption;caption;caption;");

  manager.Log.clear();
  // Three calls but one caption: the first finds the mark off as before, the second sees it turn
  // on, the third finds no difference.
  manager.UpdateModified();
  manager.DocumentModified = true;
  manager.UpdateModified();
  manager.UpdateModified();
  EXPECT_EQ(manager.Log, "caption;") << "only a change of the shown state";
  EXPECT_TRUE(manager.ShowModified());

  manager.Log.clear();
  manager.DocumentModified = false;
  // The document is unmodified again, so only the flag can keep the mark on. Two calls with the
  // same value give one caption, which means a repeated value is silent.
  manager.SetModified(true);
  manager.SetModified(true);
  EXPECT_EQ(manager.Log, "caption;");
  EXPECT_TRUE(manager.ShowModified()) << "the forced flag shows";
  manager.SetModified(false);
  EXPECT_FALSE(manager.ShowModified());
}

TEST(DocManagerOpen, TakesTheNameOnlyWhenTheLoadSucceeds) {
  TStubDocManager manager;
  manager.SetModified(true);
  manager.Log.clear();
  ASSERT_TRUE(manager.Open("/w/a.pl"));
  EXPECT_EQ(manager.Log, "load /w/a.pl;opened;caption;");
  EXPECT_EQ(manager.FileName(), "/w/a.pl");
  EXPECT_FALSE(manager.Modified());
  EXPECT_FALSE(manager.ShowModified());

  manager.Log.clear();
  manager.LoadResult = false;
  // Turned on together with the failing load to show that a failed Open still reads the document's
  // state again, although it keeps the old name /w/a.pl.
  manager.DocumentModified = true;
  EXPECT_FALSE(manager.Open("/w/b.pl"));
  EXPECT_EQ(manager.Log, "load /w/b.pl;error open /w/b.pl;caption;");
  EXPECT_EQ(manager.FileName(), "/w/a.pl");
  EXPECT_TRUE(manager.ShowModified()) << "the shown state follows the document in both cases";
}

TEST(DocManagerSave, AnUnnamedDocumentAsksForANameAndAnEmptyAnswerSavesNothing) {
  const std::string name = (Folder() / "unnamed.pl").string();
  TStubDocManager manager;
  TNameGiver giver;
  manager.OnRequestFileName = TRequestFileNameEvent::Of<&TNameGiver::Give>(&giver);
  EXPECT_FALSE(manager.Save());
  EXPECT_EQ(giver.Asked, 1);
  EXPECT_EQ(manager.Log, "");

  giver.Name = name;
  manager.SetModified(true);
  manager.Log.clear();
  ASSERT_TRUE(manager.Save());
  EXPECT_EQ(manager.Log, "ask " + name + ";save " + name + ";saved;caption;");
  EXPECT_EQ(manager.FileName(), name);
  EXPECT_FALSE(manager.Modified());
  // The time must be read after the write; one read before it would not match, or would not exist
  // for a new file.
  EXPECT_EQ(manager.CheckFileTime(), TFileTimeCheck::Unchanged);

  manager.Log.clear();
  ASSERT_TRUE(manager.Save());
  EXPECT_EQ(giver.Asked, 2) << "a named document saves under its name";
  EXPECT_EQ(manager.Log, "ask " + name + ";save " + name + ";saved;caption;");
}

TEST(DocManagerSave, BacksUpOnlyWhenSavingOverTheOpenFileAndGoesOnWhenTheBackupFails) {
  const std::string name = (Folder() / "backup.pl").string();
  const std::string other = (Folder() / "other.pl").string();
  TStubDocManager manager;
  manager.SetBackup(true);
  ASSERT_TRUE(manager.Open(name));
  TNameGiver giver{other};
  manager.OnRequestFileName = TRequestFileNameEvent::Of<&TNameGiver::Give>(&giver);

  manager.Log.clear();
  ASSERT_TRUE(manager.Save());
  // The backup comes after the permission and before the write, since the write would destroy the
  // content it is to keep.
  EXPECT_EQ(manager.Log, "ask " + name + ";backup " + name + ";save " + name + ";saved;caption;");

  manager.Log.clear();
  manager.BackupResult = false;
  ASSERT_TRUE(manager.Save());
  EXPECT_EQ(manager.Log,
            "ask " + name + ";backup " + name + ";error backup " + name + ";save " + name + ";saved;caption;");

  manager.Log.clear();
  // BackupResult is still false, so an attempted backup would show twice in the log, as a step and
  // as an error.
  ASSERT_TRUE(manager.SaveAs());
  EXPECT_EQ(manager.Log, "ask " + other + ";save " + other + ";saved;caption;") << "a new name has nothing to keep";
  EXPECT_EQ(manager.FileName(), other);
}

TEST(DocManagerSave, AFailedOrDeclinedSaveKeepsTheNameAndTheModifiedState) {
  const std::string name = (Folder() / "failing.pl").string();
  const std::string other = (Folder() / "declined.pl").string();
  TStubDocManager manager;
  manager.SetBackup(true);
  ASSERT_TRUE(manager.Open(name));
  manager.SetModified(true);

  manager.Log.clear();
  manager.SaveResult = false;
  EXPECT_FALSE(manager.Save());
  // The log ends at the error: no success event and no caption, since neither the name nor the
  // modified state has changed.
  EXPECT_EQ(manager.Log, "ask " + name + ";backup " + name + ";save " + name + ";error save " + name + ";");
  EXPECT_TRUE(manager.Modified());

  manager.Log.clear();
  manager.SaveResult = true;
  // Saving itself would work again, so the refusal from CanSaveTo is the only thing that can stop
  // the next two attempts.
  manager.Allowed = false;
  EXPECT_FALSE(manager.Save());
  EXPECT_EQ(manager.Log, "ask " + name + ";") << "declined: no backup, no save, no error";
  TNameGiver giver{other};
  manager.OnRequestFileName = TRequestFileNameEvent::Of<&TNameGiver::Give>(&giver);
  EXPECT_FALSE(manager.SaveAs());
  EXPECT_FALSE(fs::exists(other));
  EXPECT_EQ(manager.FileName(), name);
  EXPECT_TRUE(manager.Modified());
}

TEST(DocManagerFileTime, TellsUnknownUnchangedAndChangedToTheNanosecond) {
  const fs::path path = Folder() / "times.pl";
  test::WriteWholeFile(path, "x");
  SetWriteTime(path, 1700000000, 500);
  TStubDocManager manager;
  EXPECT_EQ(manager.CheckFileTime(), TFileTimeCheck::Unknown) << "no time read yet";
  ASSERT_TRUE(manager.Open(path.string()));
  EXPECT_TRUE(manager.HasFileTime());
  EXPECT_EQ(manager.CheckFileTime(), TFileTimeCheck::Unchanged);

  // One nanosecond later; a comparison in seconds or microseconds would miss it.
  SetWriteTime(path, 1700000000, 501);
  EXPECT_EQ(manager.CheckFileTime(), TFileTimeCheck::Changed);
  // One second earlier than at Open: the check is for a difference, not for a newer file.
  SetWriteTime(path, 1699999999, 500);
  EXPECT_EQ(manager.CheckFileTime(), TFileTimeCheck::Changed) << "an older time is a change too";

  ASSERT_TRUE(manager.Save());
  EXPECT_EQ(manager.CheckFileTime(), TFileTimeCheck::Unchanged) << "a save reads the time again";
  // A time was stored, but with no file to compare it with the answer is Unknown, not Changed.
  fs::remove(path);
  EXPECT_EQ(manager.CheckFileTime(), TFileTimeCheck::Unknown) << "a missing file";

  TStubDocManager missing;
  // The stub's load reports success without a file, so Open succeeds but finds no time to store.
  ASSERT_TRUE(missing.Open((Folder() / "never-written.pl").string()));
  EXPECT_FALSE(missing.HasFileTime());
  EXPECT_EQ(missing.CheckFileTime(), TFileTimeCheck::Unknown);
}

struct TCollector {
  std::vector<std::string> Seen;
  std::string StopAt;
  static void Take(void* data, const std::string& s, bool& continueWalk) {
    auto& self = *static_cast<TCollector*>(data);
    // The string is kept before the stop is tested, so the one that stops the walk is included:
    // stopping at "b" leaves "a" and "b". The flag is only set to false here, so it has to arrive
    // as true.
    self.Seen.push_back(s);
    if (s == self.StopAt) continueWalk = false;
  }
};

TEST(ForEachString, WalksInOrderUntilTheProcStopsIt) {
  const std::vector<std::string> strings = {"a", "b", "c"};
  TCollector all;
  ForEachString(strings, &all, &TCollector::Take);
  EXPECT_EQ(all.Seen, strings);
  TCollector some{{}, "b"};
  ForEachString(strings, &some, &TCollector::Take);
  EXPECT_EQ(some.Seen, (std::vector<std::string>{"a", "b"}));
  // With no proc the walk does nothing; the size is still the two strings from the walk before.
  ForEachString(strings, &some, nullptr);
  EXPECT_EQ(some.Seen.size(), 2u);
}

}  // namespace
}  // namespace qm
