#include "ide/project/ProjectManager.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ide/project/ProjectFiles.h"
#include "tests/ide/project/ProjectTestSupport.h"

namespace qm::test {
namespace {

class ProjectManagerTest : public ProjectStoresFixture {
protected:
  std::vector<std::string> Paths() const {
    std::vector<std::string> paths;
    for (int32_t i = 0; i < manager->Count(); ++i) paths.push_back(TProjectManager::FullPath(manager->Entries(i)));
    return paths;
  }
};

TEST_F(ProjectManagerTest, EntriesSortByNameThenFolderWithoutCaseFirst) {
  manager->Add("/d1/b.pl");
  manager->Add("/d2/a.pl");
  manager->Add("/d1/A.pl");
  manager->Add("/d0/a.pl");
  manager->Add("/d1/B.PL");
  // a.pl of D0 and D2 and A.pl of D1 tie without case on the name: the folder decides; B.PL and
  // b.pl tie without case on both: the exact compare puts upper case first.
  EXPECT_EQ(Paths(), (std::vector<std::string>{"/d0/a.pl", "/d1/A.pl", "/d2/a.pl", "/d1/B.PL", "/d1/b.pl"}));
}

TEST_F(ProjectManagerTest, OnePathIsOneEntryAndOnlyEqualPathsShareOne) {
  TProjectEntry* first = manager->Add("/w/a.pl");
  EXPECT_EQ(manager->Add("/w/./a.pl"), first);
  EXPECT_EQ(manager->Add("/w/x/../a.pl"), first);
  EXPECT_NE(manager->Add("/w/A.pl"), first);
  EXPECT_EQ(manager->Count(), 2);
  EXPECT_EQ(manager->IndexOf("/w/a.pl"), manager->IndexOfEntry(first));
  manager->Remove(first);
  EXPECT_EQ(manager->IndexOf("/w/a.pl"), -1);
  EXPECT_EQ(manager->Count(), 1);
}

TEST_F(ProjectManagerTest, NotificationsTellEachEntryAddedAndRemoved) {
  std::vector<std::string> heard;
  manager->OnAddEntry = [&](TProjectEntry& entry) { heard.push_back("+" + entry.Name); };
  manager->OnRemoveEntry = [&](TProjectEntry& entry) { heard.push_back("-" + entry.Name); };
  manager->DefaultCharCode = TCharCode::ccEUCJP;
  TProjectEntry* entry = manager->Add("/w/b.pl");
  EXPECT_EQ(entry->CharCode, TCharCode::ccEUCJP);
  EXPECT_EQ(entry->Dir, "/w");
  manager->Add("/w/a.pl");
  manager->Clear();
  EXPECT_EQ(heard, (std::vector<std::string>{"+b.pl", "+a.pl", "-a.pl", "-b.pl"}));
}

TEST_F(ProjectManagerTest, AFileSavedUnderANewNameMovesItsEntry) {
  const std::string zeta = MakeFile("work/zeta.pl");
  MakeFile("work/middle.pl");
  manager->Add(zeta);
  manager->Add((folder / "work/middle.pl").string());
  // A new document, listed without a folder until it is saved under a name.
  TObject* module = modules->NewModule(modules->type);
  ASSERT_NE(module, nullptr);
  const std::string* name = modules->ModuleName(module);
  ASSERT_NE(name, nullptr);
  TProjectEntry* entry = manager->Add(*name);
  EXPECT_EQ(entry->Dir, "");
  EXPECT_EQ(entry->Linker->GetModule(), module);
  const std::string alpha = (folder / "work/alpha.pl").string();
  modules->RenameModule(module, alpha);
  EXPECT_EQ(TProjectManager::FullPath(manager->Entries(0)), alpha);
  EXPECT_EQ(manager->Count(), 3);
  EXPECT_EQ(&manager->Entries(0), entry);
}

// A list loaded from a file in shuffled order, with repeats and names that tie without case,
// ends as adding each path in turn leaves it; each path is found at its place, every entry
// waits for its file, and clearing the list leaves no linker waiting.
TEST_F(ProjectManagerTest, ALoadedListEndsAsAddingEachPathInTurn) {
  std::vector<std::string> paths;
  for (int i = 0; i < 3000; ++i) paths.push_back("/w/d" + std::to_string(i % 7) + "/" + (i % 2 ? "F" : "f") + std::to_string(i % 1100) + ".pl");
  std::string text = "[Files]\r\nCount=" + std::to_string(paths.size()) + "\r\n";
  for (size_t i = 0; i < paths.size(); ++i) text += "File" + std::to_string(i) + "=" + paths[i] + "\r\n";
  const std::string project = (folder / "work/big.qnp").string();
  WriteWholeFile(project, text);

  for (const std::string& path : paths) manager->Add(path);
  const std::vector<std::string> expected = Paths();
  std::vector<std::string> added;
  manager->OnAddEntry = [&added](TProjectEntry& entry) { added.push_back(TProjectManager::FullPath(entry)); };
  LoadProjectStores(project, *manager);
  EXPECT_EQ(Paths(), expected);
  EXPECT_EQ(added, expected) << "each entry is told once, in the list's order";
  for (int32_t i = 0; i < manager->Count(); ++i) {
    ASSERT_EQ(manager->IndexOf(expected[static_cast<size_t>(i)]), i);
    ASSERT_EQ(manager->IndexOfEntry(&manager->Entries(i)), i);
  }
  EXPECT_EQ(modules->WaitingLinkerCount(), manager->Count());
  manager->OnAddEntry = nullptr;
  manager->Clear();
  EXPECT_EQ(modules->WaitingLinkerCount(), 0);
}

TEST_F(ProjectManagerTest, ForeignAbsolutePathsAreKeptAsWritten) {
  EXPECT_TRUE(IsForeignAbsolutePath("C:\\W\\a.pl"));
  EXPECT_TRUE(IsForeignAbsolutePath("\\\\server\\share\\a.pl"));
  EXPECT_FALSE(IsForeignAbsolutePath("/w/a.pl"));
  EXPECT_FALSE(IsForeignAbsolutePath("..\\a.pl"));
  manager->ProjectFileName = "/w/p.qnp";
  EXPECT_EQ(manager->LoadedPath("C:\\W\\a.pl"), "C:\\W\\a.pl");
  TProjectEntry* entry = manager->Add("C:\\W\\a.pl");
  EXPECT_EQ(entry->Name, "a.pl");
  EXPECT_EQ(entry->Dir, "C:\\W");
  EXPECT_EQ(manager->StoredPath(*entry), "C:\\W\\a.pl");
}

}  // namespace
}  // namespace qm::test
