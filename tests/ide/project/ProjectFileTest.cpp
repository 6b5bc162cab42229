/*
 * Writes project and desktop files into a temporary folder, loads them into the project manager
 * and compares the entries, the options and the bytes saved back. A project load fills the
 * manager's list and the global options; a desktop load then adds settings to entries already in
 * that list, so the project comes first. Both loads return the names of the values they had to
 * skip, and throw EStoreFileRefused when the file cannot be taken at all.
 */
#include "ide/project/ProjectFiles.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "foundation/TolerantStoreLoad.h"
#include "ide/GlobalObjects.h"
#include "tests/ide/project/ProjectTestSupport.h"

namespace qm::test {
namespace {

class ProjectFileTest : public ProjectStoresFixture {
protected:
  // Full paths in the manager's own order, which is sorted and need not be that of the file.
  std::vector<std::string> Paths() const {
    std::vector<std::string> paths;
    for (int32_t i = 0; i < manager->Count(); ++i) paths.push_back(TProjectManager::FullPath(manager->Entries(i)));
    return paths;
  }
  // Normalized, so that the result can be compared as a string with the manager's full paths.
  std::string Under(const std::string& relative) const { return (folder / relative).lexically_normal().string(); }
};

TEST_F(ProjectFileTest, BasicProjectAndDesktopLoadAndSaveBackByteForByte) {
  MakeFile("work/main.pl");
  MakeFile("work/lib/Util.pm");
  MakeFile("other/tool.pl");
  const std::string project = Under("work/basic.qnp");
  const std::string qnp = Fixture("basic.qnp");
  const std::string dsk = Fixture("basic.dsk");
  WriteWholeFile(project, qnp);
  WriteWholeFile(Under("work/basic.dsk"), dsk);

  EXPECT_TRUE(LoadProjectStores(project, *manager).empty());
  // The list sorts by file name without case before it looks at the folder: main.pl, tool.pl,
  // Util.pm. The entry indexes used below follow this order.
  EXPECT_EQ(Paths(), (std::vector<std::string>{Under("work/main.pl"), Under("other/tool.pl"), Under("work/lib/Util.pm")}));
  EXPECT_EQ(DebugOption->Target(), Under("work/main.pl"));
  EXPECT_EQ(DebugOption->Param(), "-v 日本語");
  EXPECT_EQ(RunOptionText->Text(), "first line\r\nsecond line\r\n");
  EXPECT_EQ(RunOption->InFileName(), "in.txt");
  TProjectManagerInfo info(*manager);
  EXPECT_TRUE(LoadProjectFile(Under("work/basic.dsk"), info).empty());
  EXPECT_EQ(manager->Entries(0).CharCode, TCharCode::ccEUCJP);
  EXPECT_TRUE(manager->Entries(2).WriteProtect);

  // Saved beside the original under another name. Entries are stored relative to the project's
  // folder, so saving into a different folder would change the bytes.
  SaveProjectStores(Under("work/saved.qnp"), *manager);
  SaveProjectFile(Under("work/saved.dsk"), info);
  EXPECT_EQ(ReadWholeFile(Under("work/saved.qnp")), qnp);
  EXPECT_EQ(ReadWholeFile(Under("work/saved.dsk")), dsk);
}

TEST_F(ProjectFileTest, AWindowsProjectFindsEveryEntryAndSavesAsUtf8WithSlashes) {
  // In Shift_JIS the second byte of 表, ソ and 能 is 0x5C, the code of the backslash. Splitting such
  // a path byte by byte, before decoding it, would tear these names apart.
  const std::string table = MakeFile("win/表/ソース.pl");
  const std::string module = MakeFile("win/lib/能力.pm");
  const std::string project = Under("win/windows.qnp");
  WriteWholeFile(project, Fixture("windows.qnp"));
  WriteWholeFile(Under("win/windows.dsk"), Fixture("windows.dsk"));

  EXPECT_TRUE(LoadProjectStores(project, *manager).empty());
  EXPECT_EQ(Paths(), (std::vector<std::string>{table, module}));
  EXPECT_EQ(RunOptionText->Text(), "表示\r\n");
  EXPECT_EQ(DebugOption->Param(), "ソース");
  TProjectManagerInfo info(*manager);
  EXPECT_TRUE(LoadProjectFile(Under("win/windows.dsk"), info).empty());
  EXPECT_EQ(manager->Entries(0).CharCode, TCharCode::ccSJIS);
  EXPECT_TRUE(manager->Entries(1).WriteProtect);

  SaveProjectStores(project, *manager);
  const std::string saved = ReadWholeFile(project);
  // The relative paths come back with slashes and a leading "./". The line break inside the text
  // is written as the characters \x0D\x0A, so that the value stays on one line of the file.
  EXPECT_NE(saved.find("File0=./表/ソース.pl\r\n"), std::string::npos) << saved;
  EXPECT_NE(saved.find("File1=./lib/能力.pm\r\n"), std::string::npos) << saved;
  EXPECT_NE(saved.find("Text=表示\\x0D\\x0A\r\n"), std::string::npos) << saved;
}

// One malformed file and what its load must leave: the entries in the list, the names of the
// values told as skipped, and whether the whole file is refused.
struct TMalformedProject {
  const char* what;
  std::string files;   // the "Files" section, or the whole file with a refusal
  std::string extra;   // sections after it
  std::vector<std::string> entries;  // relative to the project folder
  std::vector<std::string> skipped;
  bool refused = false;
};

// An empty count leaves out the Count line. An empty value leaves out its key but still uses up
// its number: "./a.pl", "", "./c.pl" gives File0 and File2, a gap at File1.
std::string FilesSection(const std::string& count, const std::vector<std::string>& values) {
  std::string text = "[Files]\r\n";
  if (!count.empty()) text += "Count=" + count + "\r\n";
  for (size_t i = 0; i < values.size(); ++i)
    if (!values[i].empty()) text += "File" + std::to_string(i) + "=" + values[i] + "\r\n";
  return text + "\r\n";
}

TEST_F(ProjectFileTest, MalformedProjectFilesLoadWhatTheyCanAndStayAsTheyAre) {
  const std::vector<std::string> three{"./a.pl", "./b.pl", "./c.pl"};
  // A negative count loads nothing and is not told, while a count that is no number is. A gap
  // within a count of 3 is told as File1, but a count of 2147483647 must neither run that long nor
  // tell the keys that are not there. A name cut short, "./c", is an entry like any other. A value
  // of 10 MB loads, and a file of 70 MB is refused.
  const std::vector<TMalformedProject> rows{
      {"negative count", FilesSection("-5", three), "", {}, {}},
      {"huge count", FilesSection("2147483647", three), "", {"a.pl", "b.pl", "c.pl"}, {}},
      {"count that is no number", FilesSection("many", three), "", {}, {"Files: Count"}},
      {"no files section", "", "[Debug]\r\nParam=x\r\n\r\n", {}, {}},
      {"gap at File1", FilesSection("3", {"./a.pl", "", "./c.pl"}), "", {"a.pl", "c.pl"}, {"Files: File1"}},
      {"truncated last line", "[Files]\r\nCount=3\r\nFile0=./a.pl\r\nFile1=./b.pl\r\nFile2=./c", "",
       {"a.pl", "b.pl", "c"}, {}},
      {"truncated key", "[Files]\r\nCount=3\r\nFile0=./a.pl\r\nFile1=./b.pl\r\nFil", "", {"a.pl", "b.pl"}, {}},
      {"NUL byte in a value", FilesSection("3", three), std::string("[Debug]\r\nParam=a") + '\0' + "b\r\n\r\n",
       {"a.pl", "b.pl", "c.pl"}, {}},
      {"10 MB value", FilesSection("3", three), "[InText]\r\nText=" + std::string(10 << 20, 'x') + "\r\n\r\n",
       {"a.pl", "b.pl", "c.pl"}, {}},
      {"70 MB file", FilesSection("3", three), "[InText]\r\nText=" + std::string(70 << 20, 'x') + "\r\n\r\n", {}, {},
       true},
  };
  for (const TMalformedProject& row : rows) {
    SCOPED_TRACE(row.what);
    manager->Clear();
    // An entry from before the load: a load that goes through replaces it, and a refused one must
    // leave it in the list.
    manager->Add(Under("work/kept.pl"));
    const std::string project = Under("work/bad.qnp");
    const std::string bytes = row.files + row.extra;
    WriteWholeFile(project, bytes);
    std::vector<std::string> skipped;
    bool refused = false;
    try {
      skipped = LoadProjectStores(project, *manager);
    } catch (const EStoreFileRefused&) {
      refused = true;
    }
    EXPECT_EQ(refused, row.refused);
    std::vector<std::string> expected;
    for (const std::string& entry : row.refused ? std::vector<std::string>{"kept.pl"} : row.entries)
      expected.push_back(Under("work/" + entry));
    EXPECT_EQ(Paths(), expected);
    EXPECT_EQ(skipped, row.skipped);
    // Compared inside EXPECT_TRUE because EXPECT_EQ would print both strings on failure, up to 70
    // MB each.
    EXPECT_TRUE(ReadWholeFile(project) == bytes) << "the load wrote the file";
  }
}

TEST_F(ProjectFileTest, ADesktopOutsideItsRangesIsToldAndTheRestLoads) {
  // Set by hand, as no project file is loaded here: the "./" names in the desktop are relative to
  // this folder.
  manager->ProjectFileName = Under("work/p.qnp");
  manager->Add(Under("work/a.pl"));
  manager->Add(Under("work/b.pl"));
  WriteWholeFile(Under("work/p.dsk"),
                 "[Files]\r\nCount=2\r\nFile0.CharCode=99\r\nFile0.FileName=./a.pl\r\nFile0.WriteProtect=1\r\n"
                 "File1.CharCode=x\r\nFile1.FileName=./b.pl\r\n\r\n");
  TProjectManagerInfo info(*manager);
  const std::vector<std::string> skipped = LoadProjectFile(Under("work/p.dsk"), info);
  // The code 99 is a number out of range and is told; "x" is no number and is passed over without
  // a word. Both entries keep ccUnknown, and the WriteProtect next to the bad code still loads.
  EXPECT_EQ(skipped, (std::vector<std::string>{"Files: File0.CharCode"}));
  EXPECT_EQ(manager->Entries(0).CharCode, TCharCode::ccUnknown);
  EXPECT_TRUE(manager->Entries(0).WriteProtect);
  EXPECT_EQ(manager->Entries(1).CharCode, TCharCode::ccUnknown);
  EXPECT_THROW(LoadProjectFile(Under("work/missing.dsk"), info), EStoreFileRefused);
}

TEST_F(ProjectFileTest, AMovedProjectFolderStillFindsItsFiles) {
  MakeFile("before/a.pl");
  manager->Add(Under("before/a.pl"));
  SaveProjectStores(Under("before/p.qnp"), *manager);
  // The whole folder moves, project file included. The stored path is relative to that file, so it
  // resolves against the new place. The list is cleared first, so the entry found can only come
  // from the load.
  std::filesystem::rename(folder / "before", folder / "after");
  manager->Clear();
  EXPECT_TRUE(LoadProjectStores(Under("after/p.qnp"), *manager).empty());
  EXPECT_EQ(Paths(), (std::vector<std::string>{Under("after/a.pl")}));
  EXPECT_TRUE(std::filesystem::exists(Paths().front()));
}

}  // namespace
}  // namespace qm::test
