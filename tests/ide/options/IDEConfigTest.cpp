// The IDE configuration in the registry: its values, their defaults and the stored shortcut map.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <utility>

#include "ide/actions/ShortCutCommands.h"
#include "ide/options/IDEConfig.h"
#include "ide/options/RegistryKeys.h"
#include "platform/os/Registry.h"
#include "tests/ide/ShortCutPairs.h"
#include "tests/support/LittleEndianBytes.h"

namespace qm {
namespace {

using test::U32;

const std::string kConfigKey = std::string(kProgramRegistryRoot) + "\\Configuration";

// One name-keyed entry with one shortcut.
std::string Entry(const std::string& name, uint16_t shortCut) {
  // Builds the stored form by hand: name length in four bytes, the name, a shortcut count of 1 in
  // four bytes, then the shortcut in two, low byte first throughout. Entry("Find", 0x72) is 4,
  // "Find", 1, 0x72, 0x00, 14 bytes in all.
  return U32(static_cast<uint32_t>(name.size())) + name + U32(1) +
         std::string{static_cast<char>(shortCut), static_cast<char>(shortCut >> 8)};
}

using test::PairsOf;

// The default map as command and shortcut pairs, so that it can be compared with a loaded map in
// the same form as the hand-written sets.
std::set<std::pair<int32_t, TShortCut>> DefaultPairs() {
  TShortCutData defaults;
  SetDefaultShortCuts(defaults);
  return PairsOf(defaults);
}

// These values lie under the Configuration key, not the Option key, so this suite clears its own
// key before each test.
class IDEConfigTest : public testing::Test {
protected:
  void SetUp() override {
    TRegistry registry;
    registry.DeleteKey("\\" + kConfigKey);
  }
};

TEST_F(IDEConfigTest, AFreshRegistryGivesTheDefaultsAndTheDefaultKeyMap) {
  TIDEConfig config;
  // Empties the map first, so the final comparison holds only if the load itself fills in the
  // defaults.
  config.ShortCuts().Clear();
  config.LoadFromRegistry(kProgramRegistryRoot);
  EXPECT_FALSE(config.ConditionsHelp);
  EXPECT_EQ(config.LastDirectory, "");
  EXPECT_EQ(config.LastProject, "");
  EXPECT_EQ(config.OpenCharCode, TCharCode::ccUnknown);
  EXPECT_EQ(config.OpenFilterIndex, 0);
  EXPECT_EQ(config.SaveFilterIndex, 0);
  TShortCutData defaults;
  SetDefaultShortCuts(defaults);
  EXPECT_EQ(config.ShortCuts().GetData(), defaults.GetData());
}

// One stored "ShortCut" value and the map it must load as. The `defaults` flag alone picks the
// comparison: when it is false, an empty `expected` means that the map has to end up empty, as in
// the row malformed from its first entry.
struct TStoredRow {
  const char* name;
  TRegValueType type;  // None: no value
  std::string value;
  std::set<std::pair<int32_t, TShortCut>> expected;  // empty: the default map
  bool defaults;
};

TEST_F(IDEConfigTest, TheStoredShortCutMapOrTheDefaultsWhenThereIsNone) {
  const std::string twoGood = Entry("FindNext", 0x2072) + Entry("DebugRun", 0x4078);
  // Defaults return when there is no usable value at all: none, an empty one, another type, or
  // more than 1 MiB. Binary data within the limit replaces the map even if damaged: entries read
  // before the damage stay, the rest is dropped. In the row of unknown names, Find takes 0x72, so
  // FindNext can't have it too, and "savefile" fails because names are case-sensitive. The last
  // row pads its 36 bytes of entries to 1048576 exactly, the largest size still read.
  const TStoredRow rows[] = {
      {"missing", TRegValueType::None, "", {}, true},
      {"empty", TRegValueType::Binary, "", {}, true},
      {"a string", TRegValueType::String, "SaveFile", {}, true},
      {"over 1 MiB", TRegValueType::Binary, twoGood + std::string(1 << 20, '\0'), {}, true},
      {"malformed from its first entry", TRegValueType::Binary, U32(0xFFFFFFFF) + twoGood, {}, false},
      {"malformed after two entries", TRegValueType::Binary, twoGood + U32(3) + "Cut" + U32(0x80000000),
       {{32970, 0x2072}, {33270, 0x4078}}, false},
      {"unknown names and taken keys", TRegValueType::Binary,
       Entry("NoSuchCommand", 0x41) + Entry("Find", 0x72) + Entry("FindNext", 0x72) + Entry("savefile", 0x42),
       {{32968, 0x72}}, false},
      {"1 MiB exactly", TRegValueType::Binary, twoGood + std::string((1 << 20) - twoGood.size(), '\0'),
       {{32970, 0x2072}, {33270, 0x4078}}, false},
  };
  for (const TStoredRow& row : rows) {
    SCOPED_TRACE(row.name);
    TRegistry registry;
    // SetUp runs once per test, not per row, so each row must remove what the one before it
    // stored.
    registry.DeleteKey("\\" + kConfigKey);
    ASSERT_TRUE(registry.OpenKey("\\" + kConfigKey, true));
    if (row.type != TRegValueType::None) registry.WriteRaw("ShortCut", row.type, row.value);
    TIDEConfig config;
    config.ShortCuts().Clear();
    // A leftover that no row lists as expected: it must be gone after every load, which shows that
    // loading replaces the map and doesn't add to it.
    config.ShortCuts().AddShortCut(1, 0x26);
    config.LoadFromRegistry(kProgramRegistryRoot);
    EXPECT_EQ(PairsOf(config.ShortCuts()), row.defaults ? DefaultPairs() : row.expected);
  }
}

TEST_F(IDEConfigTest, SavingKeepsTheValuesAndTheMapByName) {
  TIDEConfig config;
  config.ConditionsHelp = true;
  config.LastDirectory = "/home/user/perl";
  config.LastProject = "/home/user/perl/a.qnp";
  config.OpenCharCode = TCharCode::ccEUCJP;
  config.OpenFilterIndex = 2;
  config.SaveFilterIndex = 3;
  config.ShortCuts().Clear();
  // Added in the opposite order to the one expected in the saved bytes, so that order can't come
  // from insertion.
  config.ShortCuts().AddShortCut(33278, 0x6054);
  config.ShortCuts().AddShortCut(32773, 0x4053);
  config.SaveToRegistry(kProgramRegistryRoot);

  TRegistry registry;
  ASSERT_TRUE(registry.OpenKeyReadOnly("\\" + kConfigKey));
  TRegValueType type;
  std::string bytes;
  // Reads the raw type as well, since the switch, the character code and the filter indexes are
  // all meant to be stored as DWORDs.
  for (const char* name : {"ConditionsHelp", "OpenCharCode", "OpenFilterIndex", "SaveFilterIndex"}) {
    ASSERT_TRUE(registry.ReadRaw(name, type, bytes)) << name;
    EXPECT_EQ(type, TRegValueType::DWord) << name;
  }
  EXPECT_EQ(registry.ReadInteger("OpenCharCode"), 3);
  EXPECT_EQ(registry.ReadString("LastProject"), "/home/user/perl/a.qnp");
  ASSERT_TRUE(registry.ReadRaw("ShortCut", type, bytes));
  EXPECT_EQ(type, TRegValueType::Binary);
  // In registration order; the second "SetTarget" command after a placeholder for the first.
  EXPECT_EQ(bytes, Entry("SaveFile", 0x4053) + Entry("SetTarget", 0) + Entry("SetTarget", 0x6054));

  TIDEConfig loaded;
  loaded.LoadFromRegistry(kProgramRegistryRoot);
  EXPECT_TRUE(loaded.ConditionsHelp);
  EXPECT_EQ(loaded.LastDirectory, "/home/user/perl");
  EXPECT_EQ(loaded.OpenCharCode, TCharCode::ccEUCJP);
  EXPECT_EQ(loaded.OpenFilterIndex, 2);
  EXPECT_EQ(loaded.SaveFilterIndex, 3);
  // `config` holds two pairs, so the placeholder's zero shortcut must not turn into a third, yet
  // it must still steer the second "SetTarget" entry to command 33278 and not to the first command
  // of that name.
  EXPECT_EQ(PairsOf(loaded.ShortCuts()), PairsOf(config.ShortCuts()));
}

TEST_F(IDEConfigTest, ACharacterCodeOutOfRangeLoadsAsTheDefault) {
  TRegistry registry;
  ASSERT_TRUE(registry.OpenKey("\\" + kConfigKey, true));
  // One past ccUTF8n, the last code, which is 7.
  registry.WriteInteger("OpenCharCode", 8);
  TIDEConfig config;
  config.LoadFromRegistry(kProgramRegistryRoot);
  EXPECT_EQ(config.OpenCharCode, TCharCode::ccUnknown);
}

}  // namespace
}  // namespace qm
