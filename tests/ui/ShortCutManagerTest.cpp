// The shortcut catalogue: its errors, the shortcuts its commands hold, and loading and saving
// the two map forms.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "platform/rtl/Exception.h"
#include "ui/ShortCutManager.h"
#include "ui/ShortCutMgrError.h"

namespace qm {
namespace {

// "name:shortcut,shortcut" per command that holds any, in registration order.
std::string Held(const TShortCutManager& manager) {
  // Codes print in decimal and shortcuts in hex, so command 2 holding 0x28 reads "2:28".
  std::string text;
  for (int32_t i = 0; i < manager.CommandCount(); ++i) {
    const TSCCommand* command = manager.Command(i);
    // Skipping idle commands makes a manager without shortcuts give "", and lets an expected
    // string prove that a command it leaves out holds nothing.
    if (command->ShortCutCount() == 0) continue;
    if (!text.empty()) text += ' ';
    text += std::to_string(command->Code()) + ':';
    for (int32_t k = 0; k < command->ShortCutCount(); ++k) {
      char hex[8];
      // The comma belongs to the format from the second shortcut on. The longest piece for a
      // 16-bit shortcut, such as ",FFFF", takes 6 bytes with its terminating zero, so 8 are
      // enough.
      std::snprintf(hex, sizeof hex, k ? ",%X" : "%X", command->ShortCut(k));
      text += hex;
    }
  }
  return text;
}

// Commands 1 "Up", 2 "Down" in "Move"; 3 "Copy" in "Edit"; 4 and 5 both named "Target".
class ShortCutManagerTest : public testing::Test {
protected:
  // The tests rely on this order: "Move" is category 0 and "Edit" is category 1, and the commands
  // are registered as codes 1 to 5.
  void SetUp() override {
    TSCCategory* move = manager.AddCategory("Move");
    Add(move, 1, "Up");
    Add(move, 2, "Down");
    TSCCategory* edit = manager.AddCategory("Edit");
    Add(edit, 3, "Copy");
    Add(edit, 4, "Target");
    Add(edit, 5, "Target");
  }
  static void Add(TSCCategory* category, int32_t code, const char* name) {
    // The code is fixed when the command is added, while the name is set afterwards and may
    // repeat, as "Target" does.
    category->AddCommand(code)->SetName(name);
  }

  TShortCutManager manager;
};

// Runs the call and returns the message of the error it raised. An exception of another type is
// not caught here, so it fails the test instead of passing as a text.
template <class Call>
std::string ErrorOf(Call call) {
  try {
    call();
  } catch (const EShortCutMgrError& error) {
    return error.Message();
  }
  return "(nothing raised)";
}

TEST_F(ShortCutManagerTest, RaisesItsFourErrorsWithTheirTexts) {
  // The duplicate message spells the shortcut out, and key names can depend on the layout, so the
  // layout is fixed first. 0x4053 is 0x4000 for Ctrl plus 0x53 for S.
  SetKeyboardLayout(TKeyboardLayout::Japanese);
  manager.CommandByCode(1)->AddShortCut(0x4053);
  EXPECT_EQ(ErrorOf([&] { manager.CommandByCode(2)->AddShortCut(0x4053); }), "Duplicate ShortCut \"Ctrl + S\"");
  EXPECT_EQ(ErrorOf([&] { manager.CommandByCode(1)->AddShortCut(0x4053); }), "Duplicate ShortCut \"Ctrl + S\"")
      << "the command's own shortcut is a duplicate too";
  // Code 2 belongs to "Down" in the other category, so this shows that codes are unique across the
  // whole manager and not just within one category.
  EXPECT_EQ(ErrorOf([&] { manager.Category(1)->AddCommand(2); }), "Duplicate ShortCut Code \"2\"");
  EXPECT_EQ(ErrorOf([&] { manager.AddCategory("Edit"); }), "Duplicate Category \"Edit\"");
  EXPECT_NO_THROW(manager.AddCategory("edit")) << "category names are compared exactly";

  // A category or command built directly, not through AddCategory or AddCommand, has no owner to
  // check for duplicates against, so adding to it raises an error.
  TSCCategory lone("Lone");
  EXPECT_EQ(ErrorOf([&] { lone.AddCommand(9); }), "Internal Error Owner Empty");
  TSCCommand loneCommand(9);
  EXPECT_EQ(ErrorOf([&] { loneCommand.AddShortCut(0x41); }), "Internal Error Owner Empty");
  EXPECT_EQ(manager.CommandCount(), 5) << "a failed add leaves no command behind";
}

TEST_F(ShortCutManagerTest, KnowsWhichCommandHoldsEachShortCut) {
  TSCCommand* up = manager.CommandByCode(1);
  up->AddShortCut(0x26);
  up->AddShortCut(0x4026);
  up->AddShortCut(0x2026);
  // Starting at -1 makes the later 1 prove that FindShortCut wrote the position within the
  // command's own list.
  int32_t index = -1;
  EXPECT_EQ(manager.FindShortCut(0x4026, index), up);
  EXPECT_EQ(index, 1);
  EXPECT_EQ(manager.FindShortCut(0x28, index), nullptr);

  // The list is 26, 4026, 2026 before the move. Taking position 2 to the front shifts the other
  // two back by one.
  up->Move(2, 0);
  EXPECT_EQ(Held(manager), "1:2026,26,4026");
  // After the move, position 1 is 0x26, so the list is left with 2026 and 4026.
  up->Delete(1);
  EXPECT_EQ(manager.FindShortCut(0x26, index), nullptr) << "a deleted shortcut is free again";
  manager.CommandByCode(2)->AddShortCut(0x26);
  // Clear must give up 0x4026 in the manager as well, or the next line would raise the duplicate
  // error.
  up->Clear();
  manager.CommandByCode(3)->AddShortCut(0x4026);
  EXPECT_EQ(Held(manager), "2:26 3:4026");
  // The list is empty by now, so even index 0 is out of range, and the error is the list's own,
  // not an EShortCutMgrError.
  EXPECT_THROW(up->Delete(0), EListError);

  EXPECT_EQ(manager.CommandByName("Target")->Code(), 4) << "the first command of a name";
  EXPECT_EQ(manager.CommandByName("target"), nullptr);
  EXPECT_EQ(manager.IndexOfCategory("Edit"), 1);
  EXPECT_EQ(manager.IndexOfCategory("None"), -1);
}

TEST_F(ShortCutManagerTest, LoadingSkipsUnknownCommandsTakenShortCutsAndShortCutZero) {
  // Copy gets a shortcut that the map does not mention; its absence from the result shows that
  // loading clears first.
  manager.CommandByCode(3)->AddShortCut(0x4043);
  TShortCutData data;
  data.AddShortCut(2, 0x28);
  data.AddShortCut(99, 0x41);  // no such command
  data.AddShortCut(1, 0x28);   // Down has it
  data.AddShortCut(1, 0x26);
  data.AddShortCut(1, 0);
  // Unlike AddShortCut on a command, loading raises nothing for a taken shortcut. Down's 0x28
  // comes first in the map, so Up loses it and keeps 0x26 alone.
  manager.LoadFromData(data);
  EXPECT_EQ(Held(manager), "1:26 2:28") << "the map replaces what the commands held";

  TShortCutDataStr byName;
  byName.AddShortCut("Copy", 0x4043);
  byName.AddShortCut("Paste", 0x4056);
  // Copy has already taken 0x4043 from the entry above, so Up goes without it. The "up" entry
  // below matches no command because names are case-sensitive.
  byName.AddShortCut("Up", 0x4043);
  byName.AddShortCut("up", 0x26);
  manager.LoadFromDataStr(byName);
  EXPECT_EQ(Held(manager), "3:4043");
}

TEST_F(ShortCutManagerTest, SavingFollowsRegistrationOrder) {
  // Copy is given its shortcut before Up, yet Up is expected first in the saved map: the order is
  // that of the commands, not of the assignments.
  manager.CommandByCode(3)->AddShortCut(0x4043);
  manager.CommandByCode(1)->AddShortCut(0x26);
  manager.CommandByCode(1)->AddShortCut(0x4026);
  TShortCutData data;
  // This leftover entry must be gone after saving, which shows that SaveToData replaces the map's
  // contents and does not add to them.
  data.AddShortCut(7, 7);
  manager.SaveToData(data);
  TShortCutData expected;
  expected.AddShortCut(1, 0x26);
  expected.AddShortCut(1, 0x4026);
  expected.AddShortCut(3, 0x4043);
  EXPECT_EQ(data.GetData(), expected.GetData());

  TShortCutDataStr byName;
  manager.SaveToDataStr(byName);
  TShortCutDataStr expectedByName;
  expectedByName.AddShortCut("Up", 0x26);
  expectedByName.AddShortCut("Up", 0x4026);
  expectedByName.AddShortCut("Copy", 0x4043);
  EXPECT_EQ(byName.GetData(), expectedByName.GetData());
}

// One round trip through the name-keyed map, with the result written in the form Held gives.
struct TSameNameRow {
  const char* name;
  std::vector<TShortCut> first;   // held by command 4
  std::vector<TShortCut> second;  // held by command 5
  std::string held;
};

TEST_F(ShortCutManagerTest, CommandsOfOneNameGetTheirOwnShortCutsBack) {
  // The last row is the hard one: looking up "Target" finds command 4, yet 0x79 has to come back
  // to command 5.
  const TSameNameRow rows[] = {
      {"both", {0x78}, {0x79, 0x7A}, "4:78 5:79,7A"},
      {"only the first", {0x78}, {}, "4:78"},
      {"only the second", {}, {0x79}, "5:79"},
  };
  for (const TSameNameRow& row : rows) {
    SCOPED_TRACE(row.name);
    // Without this, 0x78 from the first row would still be held by command 4 and raise the
    // duplicate error in the second.
    manager.ClearShortCuts();
    for (const TShortCut shortCut : row.first) manager.CommandByCode(4)->AddShortCut(shortCut);
    for (const TShortCut shortCut : row.second) manager.CommandByCode(5)->AddShortCut(shortCut);
    TShortCutDataStr byName;
    manager.SaveToDataStr(byName);
    // Emptying the manager between saving and loading means that what Held shows can come from the
    // map alone.
    manager.ClearShortCuts();
    manager.LoadFromDataStr(byName);
    EXPECT_EQ(Held(manager), row.held);
  }
}

TEST_F(ShortCutManagerTest, OneEntryForTwoCommandsOfANameGoesToTheFirst) {
  TShortCutDataStr merged;  // as maps written before the commands were kept apart
  // Two AddShortCut calls with one name join a single entry, so there is nothing to tell commands
  // 4 and 5 apart and both shortcuts go to command 4.
  merged.AddShortCut("Target", 0x78);
  merged.AddShortCut("Target", 0x79);
  manager.LoadFromDataStr(merged);
  EXPECT_EQ(Held(manager), "4:78,79");

  TShortCutDataStr three;
  const TShortCut a[] = {0x41}, b[] = {0x42}, c[] = {0x43};
  // AddEntry starts a new entry even for a name already there. The first goes to command 4, the
  // second to command 5, and the third, having no command left, back to 4.
  three.AddEntry("Target", a);
  three.AddEntry("Target", b);
  three.AddEntry("Target", c);
  manager.LoadFromDataStr(three);
  EXPECT_EQ(Held(manager), "4:41,43 5:42") << "entries beyond the commands of a name go to the first";
}

TEST_F(ShortCutManagerTest, ClearingCategoriesFreesTheCommandsTheyListed) {
  manager.CommandByCode(1)->AddShortCut(0x26);
  EXPECT_EQ(manager.CommandByCode(1)->CategoryCount(), 1);
  // Pointers to the commands must not be used after this call, so the checks below go through the
  // manager.
  manager.ClearCategories();
  EXPECT_EQ(manager.CategoryCount(), 0);
  EXPECT_EQ(manager.CommandCount(), 0);
  int32_t index = 0;
  EXPECT_EQ(manager.FindShortCut(0x26, index), nullptr);
  // Adding code 1 again would raise the duplicate code error if the old command were still
  // registered.
  EXPECT_NO_THROW(manager.AddCategory("Move")->AddCommand(1)) << "the code is free again";
}

TEST_F(ShortCutManagerTest, ClearingCommandsEmptiesTheCategories) {
  manager.ClearCommands();
  EXPECT_EQ(manager.CommandCount(), 0);
  // Clearing works one way here: the categories stay, but they must drop their commands so that
  // none lists one that is gone.
  EXPECT_EQ(manager.CategoryCount(), 2);
  EXPECT_EQ(manager.Category(0)->CommandCount(), 0);
  EXPECT_EQ(manager.CommandByCode(1), nullptr);
}

}  // namespace
}  // namespace qm
