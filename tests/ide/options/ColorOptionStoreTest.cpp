/*
 * Checks the stored form of the colour options and how they load. Saving writes one registry value
 * for each property of each style, named by the property and the style's number, and one for each
 * further colour. The tests compare these raw values with tables written out here, then load them
 * into a second object. A value that is missing or of the wrong type falls back to the built-in
 * colour, whatever the object held before.
 */
#include <gtest/gtest.h>

#include <string>

#include "ide/options/ColorOption.h"
#include "tests/ide/options/OptionRegistry.h"

namespace qm {
namespace {

using test::StoredValues;
using test::TStoredValue;

class ColorOptionStore : public test::OptionRegistryTest {};

// This is kDefaultStyleColor as it lies in the registry, which the round trip test confirms with
// ForeColor3.
constexpr uint32_t D = 0xFFFFFFFF;

// Italic, underline and strikeout have no field, because they are expected to be off in all the
// built-in styles.
struct StyleRow {
  uint32_t fore;
  uint32_t back;
  bool bold;
};

// The built-in colours of the 22 styles, in their stored order.
const StyleRow kDefaultStyles[kColorStyleCount] = {
    {0x000000, 0xFFFFFF, false}, {D, D, false},        {0x008000, D, false},        {0xFF7F00, D, false},
    {0xFF007F, D, false},        {0x800000, D, false}, {0x0000FF, D, false},        {0x808000, D, false},
    {0xFF00FF, D, false},        {D, D, false},        {0xFF0000, D, true},         {0x007FFF, D, false},
    {0x800080, D, false},        {0x808080, D, false}, {D, D, false},               {0x000000, 0x0000FF, false},
    {0xFFFFFF, 0x000080, false}, {0xFFFFFF, 0xFF0000, false}, {0xFFFFFF, 0x0000FF, false},
    {0x0000FF, 0x00FF00, false}, {0x00FF00, 0x008080, false}, {0xFFFFFF, 0x800000, false},
};
// The order is that of TOtherColor, since the position becomes the number in the stored name.
// Entry 7, for instance, is the breakpoint mark.
const uint32_t kDefaultOtherColors[kOtherColorCount] = {0x808080, 0x808080, 0x808080, 0x808080, 0xFF0000, D,
                                                         0x808080, 0x0000FF, 0x008000, 0xFF0000, 0x808080};

TEST_F(ColorOptionStore, AFreshRegistryGivesTheBuiltInColoursUnderNumberedNames) {
  TColorOption colors;
  colors.LoadFromRegistry(kOptionRegistryKey);
  colors.SaveToRegistry(kOptionRegistryKey);
  auto stored = StoredValues("Color");
  // 22 styles with 6 values each make 132, and the 11 further colours bring the total to 143.
  EXPECT_EQ(stored.size(), 143u);
  for (int s = 0; s < kColorStyleCount; ++s) {
    SCOPED_TRACE(s);
    const std::string n = std::to_string(s);
    EXPECT_EQ(stored["Bold" + n], TStoredValue(kDefaultStyles[s].bold ? 1u : 0u));
    EXPECT_EQ(stored["Italic" + n], TStoredValue(0u));
    EXPECT_EQ(stored["Underline" + n], TStoredValue(0u));
    EXPECT_EQ(stored["Strikeout" + n], TStoredValue(0u));
    EXPECT_EQ(stored["ForeColor" + n], TStoredValue(kDefaultStyles[s].fore));
    EXPECT_EQ(stored["BackColor" + n], TStoredValue(kDefaultStyles[s].back));
  }
  for (int i = 0; i < kOtherColorCount; ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(stored["OtherColor" + std::to_string(i)], TStoredValue(kDefaultOtherColors[i]));
  }
  // Looking up a missing name with [] would add it to the map, so the unchanged size shows that
  // every name asked for above was really stored.
  EXPECT_EQ(stored.size(), 143u) << "no other names";
}

// Every value differs from its default and from every other value of its kind.
void FillDistinct(TColorOption& colors) {
  for (int s = 0; s < kColorStyleCount; ++s) {
    TColorStyle& style = colors.Styles()[s];
    // The four flags follow different divisors, so flags that change places are noticed. Style 1,
    // for example, has underline and strikeout but neither bold nor italic.
    style.Bold = s % 2 == 0;
    style.Italic = s % 3 == 0;
    style.Underline = s % 5 != 0;
    style.Strikeout = s % 7 == 1;
    // Foregrounds, backgrounds and further colours lie in separate number ranges, so a value that
    // ends up in the wrong kind of field cannot match by chance.
    style.ForeColor = 0x10000u + static_cast<uint32_t>(s);
    style.BackColor = 0xFF000000u + static_cast<uint32_t>(s);  // system colours keep their high byte
  }
  for (int i = 0; i < kOtherColorCount; ++i) colors.OtherColors()[i] = 0x20000u + static_cast<uint32_t>(i);
}

TEST_F(ColorOptionStore, AllHundredFortyThreeValuesRoundTrip) {
  TColorOption saved;
  FillDistinct(saved);
  // The default marker must survive as a marker. If it were resolved on saving, this style would
  // no longer follow style 0 after loading.
  saved.Styles()[3].ForeColor = kDefaultStyleColor;
  saved.SaveToRegistry(kOptionRegistryKey);

  TColorOption loaded;
  loaded.LoadFromRegistry(kOptionRegistryKey);
  EXPECT_EQ(loaded.Styles(), saved.Styles());
  EXPECT_EQ(loaded.OtherColors(), saved.OtherColors());
  EXPECT_EQ(StoredValues("Color")["ForeColor3"], TStoredValue(0xFFFFFFFFu));
}

TEST_F(ColorOptionStore, AMissingOrUnreadableValueLoadsTheBuiltInDefaultNotTheCurrentOne) {
  TColorOption saved;
  saved.SaveToRegistry(kOptionRegistryKey);
  test::DeleteStoredValue("Color", "ForeColor2");
  test::DeleteStoredValue("Color", "Bold10");
  {
    TRegistry registry;
    ASSERT_TRUE(registry.OpenKey(test::OptionKey("Color"), false));
    // A string under a name that is read as a number makes the value present but unreadable.
    registry.WriteString("OtherColor7", "red");
  }

  TColorOption loaded;
  // The object starts with other colours, such as 0x10002 as the foreground of style 2. The
  // 0x008000 found after the load therefore has to be the built-in one.
  FillDistinct(loaded);
  loaded.LoadFromRegistry(kOptionRegistryKey);
  EXPECT_EQ(loaded.Styles()[2].ForeColor, 0x008000u);
  EXPECT_TRUE(loaded.Styles()[10].Bold);
  EXPECT_EQ(loaded.OtherColor(TOtherColor::BreakpointMark), 0x0000FFu);
  EXPECT_EQ(loaded.Styles(), DefaultColorStyles()) << "every other value was stored with its default";
}

TEST(ColorOptionAssign, CopiesEveryStyleAndColour) {
  TColorOption source;
  FillDistinct(source);
  TColorOption copy;
  copy.Assign(source);
  EXPECT_EQ(copy.Styles(), source.Styles());
  EXPECT_EQ(copy.OtherColors(), source.OtherColors());
  EXPECT_EQ(copy.Name(), "Color");
}

}  // namespace
}  // namespace qm
