/*
 * Checks the recent-entry lists for lines, files and documents: newest first, one place per entry,
 * a limited length and change notices. Most round trips save a list under its section name and
 * load it into a fresh one given the same name. Other tests feed hand-written text to a load, to
 * cover missing entries and unknown code names.
 */
#include <gtest/gtest.h>

#include "foundation/DocFileHistory.h"
#include "foundation/LineHistory.h"
#include "platform/rtl/MemoryStream.h"
#include "tests/support/TestEnvironment.h"

namespace qm {
namespace {

struct Counter {
  int calls = 0;
  void Changed(TObject*) { ++calls; }
  TNotifyEvent Event() { return TNotifyEvent::Of<&Counter::Changed>(this); }
};

TEST(LineHistory, KeepsTheNewestFirstAndMovesAReAddedLineToTheTop) {
  TLineHistory history;
  Counter counter;
  history.AddNotifyEvent(counter.Event());
  history.Add("one");
  history.Add("two");
  history.Add("three");
  history.Add("one");
  history.Add("");  // nothing
  EXPECT_EQ(history.Lines(), (std::vector<std::string>{"one", "three", "two"}));
  // Four non-empty adds give four notices, the re-add included; the empty line gives none.
  EXPECT_EQ(counter.calls, 4);
  history.Delete("three");
  EXPECT_EQ(history.Lines(), (std::vector<std::string>{"one", "two"}));
  history.Delete("absent");
  // Only the deletion that removed something raised the count, from 4 to 5.
  EXPECT_EQ(counter.calls, 5);
}

TEST(LineHistory, KeepsSixteenEntriesDroppingTheOldest) {
  TLineHistory history;
  // Seventeen adds are one more than fit, so "line1" falls out and "line2" becomes the oldest.
  for (int i = 1; i <= 17; ++i) history.Add("line" + std::to_string(i));
  ASSERT_EQ(history.Lines().size(), 16u);
  EXPECT_EQ(history.Lines().front(), "line17");
  EXPECT_EQ(history.Lines().back(), "line2");
}

TEST(FileHistory, NamesDifferingInCaseAreDifferentFiles) {
  TFileHistory history;
  history.Add("/src/a.pl");
  history.Add("/src/b.pl");
  history.Add("/src/A.pl");
  EXPECT_EQ(history.Lines(), (std::vector<std::string>{"/src/A.pl", "/src/b.pl", "/src/a.pl"}));
}

TEST(LineHistory, RoundTripsThroughTheRegistryAndAStreamStoreFile) {
  TLineHistory saved;
  saved.SetName("FindText");
  // The last line holds a backslash and an equals sign, the two characters that could upset the
  // stored form.
  for (const char* line : {"alpha", "ベータ", "a\\b=c"}) saved.Add(line);

  saved.SaveToRegistry("Software\\Test\\History");
  TLineHistory fromRegistry;
  // The name selects the stored section, so it has to be set before loading.
  fromRegistry.SetName("FindText");
  fromRegistry.LoadFromRegistry("Software\\Test\\History");
  EXPECT_EQ(fromRegistry.Lines(), saved.Lines());

  const auto file = test::TestFolder() / "history.dsk";
  saved.SaveToFile(file);
  // The newest entry is History0. Its backslash is doubled in the file while the equals sign stays
  // as it is, and a blank line closes the section.
  EXPECT_EQ(test::ReadWholeFile(file),
            "[FindText]\r\nCount=3\r\nHistory0=a\\\\b=c\r\nHistory1=ベータ\r\nHistory2=alpha\r\n\r\n");
  TLineHistory fromFile;
  fromFile.SetName("FindText");
  fromFile.LoadFromFile(file);
  EXPECT_EQ(fromFile.Lines(), saved.Lines());
}

TEST(LineHistory, AMissingEntryEndsTheLoadQuietlyAndClosesItsBatch) {
  // Four entries are announced, but History1 is empty and History3 is absent. The load keeps the
  // other two in their order.
  TMemoryStream stream("[H]\r\nCount=4\r\nHistory0=kept\r\nHistory1=\r\nHistory2=also\r\n");
  TLineHistory history;
  history.SetName("H");
  history.SetMaxCount(3);
  Counter counter;
  history.AddNotifyEvent(counter.Event());
  history.LoadFromStream(stream);
  EXPECT_EQ(history.Lines(), (std::vector<std::string>{"kept", "also"}));
  EXPECT_EQ(history.UpdateCount(), 0);
  // Both entries were loaded in one batch, so there is a single notice. A batch left open would
  // show as an update count above 0.
  EXPECT_EQ(counter.calls, 1);

  // Five announced entries with only one present. The result is "only" by itself, so a load
  // replaces what the list held before.
  TMemoryStream broken("[H]\r\nCount=5\r\nHistory0=only\r\n");
  history.LoadFromStream(broken);
  EXPECT_EQ(history.Lines(), (std::vector<std::string>{"only"}));
  EXPECT_EQ(history.UpdateCount(), 0);
}

TEST(FileHistoryEx, StoresPathsRelativeToTheFilesFolder) {
  const auto folder = test::TestFolder() / "proj";
  std::filesystem::create_directories(folder);
  TFileHistoryEx history;
  history.SetName("Files");
  history.Add((folder / "lib" / "m.pm").string());
  history.Add((test::TestFolder() / "other.pl").string());
  const auto file = folder / "project.qnp";
  history.SaveToFile(file);
  // Paths are written relative to the folder of the saved file, here "proj": a file beneath it
  // becomes "./lib/m.pm" and one beside the folder becomes "../other.pl".
  EXPECT_EQ(test::ReadWholeFile(file), "[Files]\r\nCount=2\r\nHistory0=../other.pl\r\nHistory1=./lib/m.pm\r\n\r\n");
  TFileHistoryEx back;
  back.SetName("Files");
  back.LoadFromFile(file);
  // Loading turns them back into the full paths that were added.
  EXPECT_EQ(back.Lines(), history.Lines());
}

TEST(DocFileHistory, KeepsEachFileWithItsCode) {
  TDocFileHistory history;
  history.Add("/a.pl");
  history.AddEx("/b.pl", TCharCode::ccEUCJP);
  // Adding the same file again moves it to the top and gives it the new code, so the count stays
  // at 2.
  history.AddEx("/a.pl", TCharCode::ccUTF8);
  ASSERT_EQ(history.Count(), 2);
  EXPECT_EQ(history.Items(0).FileName, "/a.pl");
  EXPECT_EQ(history.Items(0).CharCode, TCharCode::ccUTF8);
  history.Remove("/a.pl");
  EXPECT_EQ(history.Count(), 1);
  history.Clear();
  EXPECT_EQ(history.Count(), 0);
}

TEST(DocFileHistory, LoadsCodeNamesWithoutRegardToCase) {
  // Entries are numbered from 1 here, and a code name may follow the last semicolon. In
  // "/x/w;odd.pl;EUC-JP" only the last part is the code, and the first semicolon stays in the file
  // name. An unknown name such as "Klingon" is cut off and the default code is used.
  TMemoryStream stream(
      "[Doc]\r\nCount=5\r\nHistory1=/x/plain.pl\r\nHistory2=/x/u.pl;UTF8\r\nHistory3=/x/v.pl;utf8\r\n"
      "History4=/x/w;odd.pl;EUC-JP\r\nHistory5=/x/y.pl;Klingon\r\n");
  TDocFileHistory history;
  history.SetName("Doc");
  history.SetDefaultCharCode(TCharCode::ccJIS);
  history.LoadFromStream(stream);
  struct Row { const char* name; TCharCode code; } rows[] = {
      {"/x/plain.pl", TCharCode::ccJIS}, {"/x/u.pl", TCharCode::ccUTF8}, {"/x/v.pl", TCharCode::ccUTF8},
      {"/x/w;odd.pl", TCharCode::ccEUCJP}, {"/x/y.pl", TCharCode::ccJIS}};
  ASSERT_EQ(history.Count(), 5);
  for (int i = 0; i < 5; ++i) {
    SCOPED_TRACE(rows[i].name);
    EXPECT_EQ(history.Items(i).FileName, rows[i].name);
    EXPECT_EQ(history.Items(i).CharCode, rows[i].code);
  }

  TMemoryStream out;
  history.SaveToStream(out);
  // Saving leaves the position at the end, so the stream is rewound before it is read back.
  out.SetPosition(0);
  TDocFileHistory back;
  back.SetName("Doc");
  back.LoadFromStream(out);
  ASSERT_EQ(back.Count(), 5);
  EXPECT_EQ(back.Items(3).FileName, "/x/w;odd.pl");
  EXPECT_EQ(back.Items(0).CharCode, TCharCode::ccJIS);
}

}  // namespace
}  // namespace qm
