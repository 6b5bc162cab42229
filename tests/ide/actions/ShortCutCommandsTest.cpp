// The IDE's shortcut commands and default key map, checked against images that a Perl script
// packs on its own.
#include <gtest/gtest.h>

#include <set>
#include <vector>
#include <string>
#include <utility>

#include "foundation/RunAndCapture.h"
#include "ide/actions/ShortCutCommands.h"
#include "tests/ide/ShortCutPairs.h"
#include "ui/ShortCutManager.h"
#include "ui/ShortCutMgrError.h"

namespace qm {
namespace {

// Returns whatever the script prints for `what`. The check is an EXPECT because a fatal assertion
// cannot be used in a function that returns a value; after a failed run the caller's comparison
// fails as well.
std::string Golden(const char* what) {
  std::string output;
  const std::string script = std::string(QM_IDE_TEST_DIR) + "/actions/shortcut_map_golden.pl";
  EXPECT_TRUE(RunAndCapture({"perl", script, what}, "", output, -1)) << "perl " << script;
  return output;
}

using test::PairsOf;

struct TCategoryRow {
  const char* name;
  int32_t commands;
};

// The rows add up to the total checked below: 11 + 21 + 5 + 12 + 24 + 8 + 10 + 12 + 4 + 7 + 2 =
// 116. Command indexes run through all categories, so the last one is 115.
TEST(ShortCutCommands, RegistersElevenCategoriesOfCommandsInTheirOrder) {
  TShortCutManager manager;
  RegisterShortCutCommands(manager);
  const TCategoryRow rows[] = {{"ファイル", 11}, {"編集", 21}, {"検索", 5},       {"移動", 12},
                               {"選択", 24},     {"表示", 8},  {"プロジェクト", 10}, {"デバッグ", 12},
                               {"ツール", 4},    {"ウィンドウ", 7}, {"ヘルプ", 2}};
  ASSERT_EQ(manager.CategoryCount(), 11);
  for (int32_t i = 0; i < 11; ++i) {
    EXPECT_EQ(manager.Category(i)->Name(), rows[i].name);
    EXPECT_EQ(manager.Category(i)->CommandCount(), rows[i].commands) << rows[i].name;
  }
  ASSERT_EQ(manager.CommandCount(), 116);
  EXPECT_EQ(manager.Command(0)->Name(), "NewFile");
  EXPECT_EQ(manager.Command(115)->Name(), "AboutApp");
  EXPECT_EQ(manager.CommandByCode(32776)->Name(), "SaveAllfile");
  EXPECT_EQ(manager.CommandByCode(33375)->Description(), "環境変数(%ENV)を表示します");
  EXPECT_EQ(manager.CommandByCode(32779)->Description(), "Quarnel Mill を終了します");
  // Two commands share the name SetTarget. Looking it up by name finds 33269; 33278 can be reached
  // by its code.
  EXPECT_EQ(manager.CommandByName("SetTarget")->Code(), 33269);
  EXPECT_EQ(manager.CommandByCode(33278)->Name(), "SetTarget");
  EXPECT_THROW(RegisterShortCutCommands(manager), EShortCutMgrError) << "a second call meets its own categories";
}

TEST(ShortCutCommands, TheDefaultMapSavedByNameIsTheGoldenImage) {
  TShortCutData defaults;
  SetDefaultShortCuts(defaults);
  EXPECT_EQ(PairsOf(defaults).size(), 65u);
  ASSERT_FALSE(defaults.Entries().empty());
  EXPECT_EQ(defaults.Entries().front().Key, 32773);
  EXPECT_EQ(defaults.Entries().front().ShortCuts, std::vector<TShortCut>{0x4053}) << "SaveFile Ctrl+S first";

  TShortCutManager manager;
  RegisterShortCutCommands(manager);
  // The defaults are keyed by command code. Passing them through a manager that knows the commands
  // is what turns the codes into names for the saved form.
  manager.LoadFromData(defaults);
  TShortCutDataStr byName;
  manager.SaveToDataStr(byName);
  const std::string golden = Golden("default-by-name");
  EXPECT_EQ(byName.GetData(), golden);

  // And back: the golden image loads as the default map.
  TShortCutDataStr stored;
  stored.SetData(golden);
  // A fresh manager, so the shortcuts saved from it can only have come from the stored image.
  TShortCutManager loader;
  RegisterShortCutCommands(loader);
  loader.LoadFromDataStr(stored);
  TShortCutData loaded;
  loader.SaveToData(loaded);
  EXPECT_EQ(PairsOf(loaded), PairsOf(defaults));
}

// Code 33278 is added twice with another code in between, so the image also settles where a
// command's second shortcut goes. The bytes must match on saving and again after being loaded and
// saved.
TEST(ShortCutCommands, ASmallCodeKeyedMapIsTheGoldenImage) {
  TShortCutData data;
  data.AddShortCut(33278, 0x78);
  data.AddShortCut(513, 0x4043);
  data.AddShortCut(33278, 0x4078);
  const std::string golden = Golden("small-by-code");
  EXPECT_EQ(data.GetData(), golden);
  TShortCutData loaded;
  loaded.SetData(golden);
  EXPECT_EQ(loaded.GetData(), golden);
  EXPECT_EQ(PairsOf(loaded), PairsOf(data));
}

// A map keyed by name has to keep two commands called SetTarget apart. Each row spreads the keys
// differently, including none on one of the two, so that a key moving to the other command on the
// way back is noticed.
TEST(ShortCutCommands, KeysOnTheTwoSetTargetCommandsComeBackOnTheirOwn) {
  struct TRow {
    const char* name;
    std::vector<TShortCut> on33269, on33278;
  };
  const TRow rows[] = {
      {"both", {0x4054}, {0x6054, 0x8054}},
      {"only the debug menu's one at the end", {}, {0x6054}},
      {"only the first", {0x4054}, {}},
  };
  for (const TRow& row : rows) {
    SCOPED_TRACE(row.name);
    TShortCutData data;
    // A command with an empty list gets no AddShortCut call at all and so is absent from the map.
    for (const TShortCut shortCut : row.on33269) data.AddShortCut(33269, shortCut);
    for (const TShortCut shortCut : row.on33278) data.AddShortCut(33278, shortCut);
    TShortCutManager manager;
    RegisterShortCutCommands(manager);
    manager.LoadFromData(data);
    TShortCutDataStr byName;
    manager.SaveToDataStr(byName);

    TShortCutManager loader;
    RegisterShortCutCommands(loader);
    loader.LoadFromDataStr(byName);
    TShortCutData loaded;
    loader.SaveToData(loaded);
    // Compares with the data keyed by code that the row started from, since by name alone a swap
    // between the two commands would not show.
    EXPECT_EQ(PairsOf(loaded), PairsOf(data));
  }
}

}  // namespace
}  // namespace qm
