/*
 * Checks how the find and replace settings are stored under the separate subkeys "Find" and
 * "Replace". The option set is saved as one number with a bit per option, the search position as
 * its enumeration number, and the replace store adds a QueryReplacing switch. The tests cover the
 * defaults, the bit of each option, the independence of the two stores and the handling of numbers
 * that match no option or position.
 */
#include <gtest/gtest.h>

#include "ide/options/FindOptionStore.h"
#include "tests/ide/options/OptionRegistry.h"

namespace qm {
namespace {

using test::ExpectStoredValues;
using test::WriteStoredInteger;

class FindOptionStores : public test::OptionRegistryTest {};

TEST_F(FindOptionStores, AFreshRegistryGivesDownwardsFromTheCaret) {
  TFindOptionStore find;
  TReplaceOptionStore replace;
  find.LoadFromRegistry(kOptionRegistryKey);
  replace.LoadFromRegistry(kOptionRegistryKey);
  find.SaveToRegistry(kOptionRegistryKey);
  replace.SaveToRegistry(kOptionRegistryKey);
  ExpectStoredValues("Find", {{"Options", 1u}, {"Position", 0u}});
  ExpectStoredValues("Replace", {{"Options", 1u}, {"Position", 0u}, {"QueryReplacing", 0u}});
}

// The bit numbers are the stored format: inserting or reordering options would give values already
// in a registry another meaning. For example, frDown is 1 and frWholeWord, the twelfth, is 1 << 11
// = 0x800.
TEST_F(FindOptionStores, EachOptionIsTheBitOfItsPlaceInTheList) {
  struct Row {
    TFindOption option;
    uint32_t bit;
  };
  const Row rows[] = {{TFindOption::frDown, 1u << 0},           {TFindOption::frFindNext, 1u << 1},
                      {TFindOption::frHideMatchCase, 1u << 2},  {TFindOption::frHideWholeWord, 1u << 3},
                      {TFindOption::frHideUpDown, 1u << 4},     {TFindOption::frMatchCase, 1u << 5},
                      {TFindOption::frDisableMatchCase, 1u << 6}, {TFindOption::frDisableUpDown, 1u << 7},
                      {TFindOption::frDisableWholeWord, 1u << 8}, {TFindOption::frReplace, 1u << 9},
                      {TFindOption::frReplaceAll, 1u << 10},    {TFindOption::frWholeWord, 1u << 11},
                      {TFindOption::frShowHelp, 1u << 12}};
  for (const Row& row : rows) {
    SCOPED_TRACE(row.bit);
    // A new store per row; each save overwrites the number from the previous row under the same
    // key, so no clean-up is needed between rows.
    TFindOptionStore find;
    find.Options = {row.option};
    find.SaveToRegistry(kOptionRegistryKey);
    ExpectStoredValues("Find", {{"Options", row.bit}, {"Position", 0u}});
  }
}

TEST_F(FindOptionStores, TheReplaceStoreKeepsItsOwnValues) {
  TReplaceOptionStore saved;
  saved.Options = {TFindOption::frMatchCase, TFindOption::frWholeWord};
  saved.Position = TFindWhere::fwSelectArea;
  saved.QueryReplacing = true;
  saved.SaveToRegistry(kOptionRegistryKey);

  TReplaceOptionStore loaded;
  loaded.LoadFromRegistry(kOptionRegistryKey);
  // frMatchCase is bit 5 and frWholeWord bit 11: 0x20 + 0x800 = 0x820.
  EXPECT_EQ(loaded.Options.Bits(), 0x820u);
  EXPECT_EQ(loaded.Position, TFindWhere::fwSelectArea);
  EXPECT_TRUE(loaded.QueryReplacing);

  // Nothing has been saved under "Find" in this test, so its default proves that the replace
  // store's save did not reach that key.
  TFindOptionStore find;
  find.LoadFromRegistry(kOptionRegistryKey);
  EXPECT_EQ(find.Options, TFindOptions{TFindOption::frDown}) << "the find store has a key of its own";
}

TEST_F(FindOptionStores, UnknownBitsAndPositionsAreNotLoaded) {
  // -1 sets every bit; the 13 known options keep bits 0 to 12, which is 0x1FFF. Position 3 matches
  // no search position and loads as fwCurrent, stored as 0.
  WriteStoredInteger("Find", "Options", -1);
  WriteStoredInteger("Find", "Position", 3);
  TFindOptionStore find;
  find.LoadFromRegistry(kOptionRegistryKey);
  EXPECT_EQ(find.Options.Bits(), 0x1FFFu);
  EXPECT_EQ(find.Position, TFindWhere::fwCurrent);
}

}  // namespace
}  // namespace qm
