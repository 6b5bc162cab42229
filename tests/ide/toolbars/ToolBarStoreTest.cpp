// The toolbars' layout in the registry: the defaults, the round trip, the order docked toolbars
// enter their bars, and damaged values.
#include "ide/toolbars/ToolBarStore.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <variant>
#include <vector>

#include "ide/toolbars/ButtonList.h"
#include "platform/os/Registry.h"

namespace qm {
namespace {

// The toolbars as records; every call the store makes is noted.
class ToolBarStoreSiteDouble : public TToolBarStoreSite {
public:
  // Saving reads this list through ToolBarCount and ToolBarRecord, while loading appends to it.
  // Toolbars are not removed, so an index handed out by AddStoredToolBar stays right for the fill,
  // place and show calls that follow.
  std::vector<TToolBarRecord> toolBars;
  std::vector<std::string> log;

  void SetDefaultToolBars() override { log.push_back("defaults"); }
  int32_t ToolBarCount() const override { return static_cast<int32_t>(toolBars.size()); }
  TToolBarRecord ToolBarRecord(int32_t index) const override { return toolBars.at(static_cast<size_t>(index)); }
  // Logs the record as the store passes it, then keeps a copy and returns that copy's index, which
  // the store needs for its later calls.
  int32_t AddStoredToolBar(const TToolBarRecord& record) override {
    log.push_back("add " + record.Name + " " + (record.Floating() ? "floating" : "on " + record.DockSite) + " " +
                  std::to_string(record.Left) + "," + std::to_string(record.Top) + " " +
                  std::to_string(record.UndockWidth) + "x" + std::to_string(record.UndockHeight));
    TToolBarRecord made = record;
    // The copy starts without buttons and hidden, so both can come only from FillToolBar and
    // SetToolBarVisible.
    made.Buttons.clear();
    made.Visible = false;
    toolBars.push_back(made);
    return static_cast<int32_t>(toolBars.size()) - 1;
  }
  void FillToolBar(int32_t index, const std::string& buttons) override {
    log.push_back("fill " + toolBars.at(static_cast<size_t>(index)).Name + " " + buttons);
    toolBars.at(static_cast<size_t>(index)).Buttons = buttons;
  }
  // Only logs the call; the kept record already has its Left and Top from AddStoredToolBar.
  void PlaceToolBar(int32_t index, int32_t left, int32_t top) override {
    log.push_back("place " + toolBars.at(static_cast<size_t>(index)).Name + " " + std::to_string(left) + "," +
                  std::to_string(top));
  }
  void SetToolBarVisible(int32_t index, bool visible) override {
    log.push_back("show " + toolBars.at(static_cast<size_t>(index)).Name + " " + (visible ? "yes" : "no"));
    toolBars.at(static_cast<size_t>(index)).Visible = visible;
  }
};

// The type held by the variant decides the type written, which lets a test store a version as
// text. Values not in the list keep what they had. A failed ASSERT_TRUE leaves this function only,
// and the calling test goes on.
void WriteValues(const std::vector<std::pair<std::string, std::variant<int32_t, std::string>>>& values) {
  TRegistry registry;
  ASSERT_TRUE(registry.OpenKey(kToolBarRegistryKey, true));
  for (const auto& [name, value] : values) {
    if (std::holds_alternative<int32_t>(value))
      registry.WriteInteger(name, std::get<int32_t>(value));
    else
      registry.WriteString(name, std::get<std::string>(value));
  }
}

// Each call loads into a new, empty double, so the log holds the calls of that one load.
std::vector<std::string> LoadLog() {
  ToolBarStoreSiteDouble site;
  TToolBarStore store(site);
  store.LoadFromRegistry(kToolBarRegistryKey);
  return site.log;
}

// Three versions that must be turned down: none written yet, the number 4101, and 4102 stored as
// text. Count and ToolBar0.Name are present in the last two cases, so reading them regardless
// would put an "add" line in the log.
TEST(ToolBarStoreTest, WithoutTheStoredVersionTheDefaultsAreMadeAndNothingElseIsRead) {
  EXPECT_EQ(LoadLog(), std::vector<std::string>{"defaults"});
  WriteValues({{"Version", 4101}, {"Count", 1}, {"ToolBar0.Name", std::string("x")}});
  EXPECT_EQ(LoadLog(), std::vector<std::string>{"defaults"});
  WriteValues({{"Version", std::string("4102")}});
  EXPECT_EQ(LoadLog(), std::vector<std::string>{"defaults"});
}

TEST(ToolBarStoreTest, ALayoutSavedIsLoadedBackWithFloatingToolBarsAtOnceAndDockedOnesUpperRowFirst) {
  ToolBarStoreSiteDouble saved;
  // Stored lower row first: the lower toolbar comes first in the list.
  saved.toolBars = {{"下", true, 11, 28, "XControlBar1", "File_New,,", 100, 30},
                    {"浮き", false, 300, 200, "", "Edit_Undo,", 60, 50},
                    {"上右", true, 120, 2, "XControlBar1", "Help_About,", 90, 30},
                    {"上左", true, 11, 2, "XControlBar1", ",", 80, 30}};
  // The record fields run name, visible, left, top, dock site, buttons, undocked width and
  // undocked height.
  TToolBarStore(saved).SaveToRegistry(kToolBarRegistryKey);

  TRegistry registry;
  ASSERT_TRUE(registry.OpenKeyReadOnly(kToolBarRegistryKey));
  EXPECT_EQ(registry.ReadInteger("Version"), 4102);
  EXPECT_EQ(registry.ReadInteger("Count"), 4);
  EXPECT_EQ(registry.ReadString("ToolBar0.Name"), "下");
  // An empty dock site is what marks a toolbar as floating.
  EXPECT_EQ(registry.ReadString("ToolBar1.DockSite"), "");
  EXPECT_EQ(registry.ReadString("ToolBar0.Button"), "File_New,,");
  EXPECT_FALSE(registry.ReadBool("ToolBar1.Visible"));

  // Toolbars are added in stored order. The floating one is filled and shown right after its add
  // and gets no place call. The docked ones wait until all are added and then go by top, then
  // left: 2 and 11, 2 and 120, 28 and 11.
  const std::vector<std::string> expected = {
      "add 下 on XControlBar1 11,28 100x30", "add 浮き floating 300,200 60x50", "fill 浮き Edit_Undo,",
      "show 浮き no",                        "add 上右 on XControlBar1 120,2 90x30", "add 上左 on XControlBar1 11,2 80x30",
      "fill 上左 ,",                         "place 上左 11,2",                     "show 上左 yes",
      "fill 上右 Help_About,",               "place 上右 120,2",                    "show 上右 yes",
      "fill 下 File_New,,",                  "place 下 11,28",                      "show 下 yes"};
  EXPECT_EQ(LoadLog(), expected);
}

TEST(ToolBarStoreTest, DamagedCountsAndNamesLoadWhatCanBeTrusted) {
  struct Case {
    const char* name;
    int32_t count;
    bool secondNamed;
    size_t added;
  };
  // The second row has names for toolbars 0 and 2 only, so reading ends at 1 and toolbar 2 is not
  // reached. The third row has names for 0 to 2 and ends at 3, long before its count.
  const Case cases[] = {
      {"a negative count reads no toolbar", -3, true, 0},
      {"reading stops at the first toolbar without a name", 3, false, 1},
      {"a huge count stops at the first missing name", 2000000000, true, 3},
  };
  for (const Case& row : cases) {
    SCOPED_TRACE(row.name);
    TRegistry registry;
    // Values outlive a row, so ToolBar1.Name from the first row would otherwise give the second
    // row the name it must lack.
    registry.DeleteKey(kToolBarRegistryKey);
    WriteValues({{"Version", 4102}, {"Count", row.count}, {"ToolBar0.Name", std::string("a")},
                 {"ToolBar0.DockSite", std::string("XControlBar1")}, {"ToolBar2.Name", std::string("c")}});
    if (row.secondNamed) WriteValues({{"ToolBar1.Name", std::string("b")}});
    const std::vector<std::string> log = LoadLog();
    // Only "add" lines are counted, as one toolbar also logs its fill, place and show calls.
    EXPECT_EQ(static_cast<size_t>(std::count_if(log.begin(), log.end(), [](const std::string& line) {
                return line.starts_with("add ");
              })),
              row.added);
    // With the version right, a damaged layout gives fewer toolbars, or none, but does not bring
    // back the defaults.
    EXPECT_EQ(std::count(log.begin(), log.end(), "defaults"), 0);
  }
}

TEST(ToolBarStoreTest, AButtonListCountsOnlyPiecesEndedByACommaAndAnEmptyPieceIsASeparator) {
  struct Case {
    const char* text;
    std::vector<std::string> pieces;
  };
  // "File_New,File_Open" gives one piece, because the text after the last comma has no comma to
  // end it. Two commas alone give two separators.
  const Case cases[] = {
      {"File_New,,File_Open,", {"File_New", "", "File_Open"}},
      {"File_New,File_Open", {"File_New"}},
      {"", {}},
      {",,", {"", ""}},
      {"表示,検索,", {"表示", "検索"}},
  };
  for (const Case& row : cases) {
    SCOPED_TRACE(row.text);
    EXPECT_EQ(ButtonListPieces(row.text), row.pieces);
    // An unended last piece is dropped on reading and can't be written back, so the round trip
    // holds only for texts that end with a comma or are empty.
    if (std::string(row.text).ends_with(",") || std::string(row.text).empty()) {
      EXPECT_EQ(ButtonListTextOf(row.pieces), row.text);
    }
  }
  // 5000 commas would make 5000 separators; the list stops at kMaxStoredButtons.
  EXPECT_EQ(ButtonListPieces(std::string(5000, ',')).size(), kMaxStoredButtons);
}

}  // namespace
}  // namespace qm
