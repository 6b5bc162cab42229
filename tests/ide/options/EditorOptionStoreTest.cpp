/*
 * Checks how the editor settings travel between TEditorOption and the registry, and how font point
 * sizes become character heights. The store tests share a fixture whose SetUp deletes the whole
 * Option key, so each starts with nothing stored. They either save an options object and inspect
 * the raw values left under the "Editor" subkey, or plant raw values there and load them into a
 * new object. The font test is a plain function check and touches no registry.
 */
#include <gtest/gtest.h>

#include "ide/options/EditorOption.h"
#include "tests/ide/options/OptionRegistry.h"

namespace qm {
namespace {

using test::ExpectStoredValues;
using test::OptionKey;
using test::WriteStoredInteger;

class EditorOptionStore : public test::OptionRegistryTest {};

// Loading from the deleted key yields the defaults, and saving then writes them all out.
// ExpectStoredValues fails on a missing name and on an unexpected one, so a setting added to or
// renamed in the store needs its row changed here.
TEST_F(EditorOptionStore, AFreshRegistryGivesEveryDefaultUnderItsOwnName) {
  TEditorOption options;
  options.LoadFromRegistry(kOptionRegistryKey);
  options.SaveToRegistry(kOptionRegistryKey);
  // The face name is compared byte for byte, so this literal must keep the same full-width letters
  // and the same encoding as the default in the option class.
  const std::string face = "ＭＳ ゴシック";
  ExpectStoredValues("Editor", {
      {"FileExt", std::string("pl;pm;cgi")}, {"SmartReturn", 1u},        {"WhiteFillStyle", 0u},
      {"TabStyle", 0u},                      {"OWReturnStyle", 0u},      {"FreeCursor", 1u},
      {"LoopCursor", 1u},                    {"AutoHideCursor", 0u},     {"SyncScrollCursor", 0u},
      {"AutoIndent", 1u},                    {"BSUnindent", 1u},         {"IndentFillStyle", 0u},
      {"TabLength", 2u},                     {"ShowCaretLine", 0u},      {"ShowGauge", 1u},
      {"ShowLineNumber", 1u},                {"FullSelect", 1u},         {"InvertCaretLine", 0u},
      {"InvertSelect", 0u},                  {"FontName", face},         {"FontSize", 10u},
      {"FontCharset", 1u},                   {"FontEnumTrueType", 1u},   {"FontEnumSJIS", 0u},
      {"FontEnumFixedPitch", 0u},            {"ShowNarrowSpace", 0u},    {"ShowWideSpace", 0u},
      {"ShowTab", 0u},                       {"ShowReturn", 0u},         {"ShowEOF", 1u},
      {"ShowRightLine", 1u},                 {"LeftMargin", 4u},         {"RightMargin", 80u},
      {"TopMargin", 0u},                     {"BottomMargin", 0u},       {"EmuBackSlash", 0u},
      {"EmuBasePitch", 0u},                  {"EmuZeroSlash", 0u},       {"EmuFixedPitch", 0u},
      {"EmuRoundStyle", 0u},                 {"FixedPitchFont", 0u},     {"SJISFont", 0u},
      {"TrueTypeFont", 1u},                  {"OSWheel", 0u},            {"WheelScrollCount", 3u},
      {"HorzPageScroll", 4u},                {"HorzSkipScroll", 3u},     {"VertPageScroll", 4u},
      {"VertSkipScroll", 3u},                {"SpaceMarkStyle", 3u},     {"TabMarkStyle", 6u},
      {"WideSpaceMarkStyle", 0u},            {"ShowHorzScrollBar", 1u},  {"ShowHorzSeparater", 1u},
      {"ShowHorzSkipButton", 0u},            {"ShowVertScrollBar", 1u},  {"ShowVertSeparater", 1u},
      {"ShowVertSkipButton", 1u},
  });
}

TEST_F(EditorOptionStore, StoredValuesComeBackAndMissingOnesKeepTheirDefault) {
  TEditorOption saved;
  saved.FileExt = "pl;t";
  saved.FontName = "IPAGothic";
  saved.FontCharset = 128;
  saved.TabLength = 8;
  saved.VertSkipScroll = TPageScrollKind::psk1of4Page;
  saved.WideSpaceMarkStyle = TMOXDrawMarkStyle::msTriangleRight;
  saved.ShowVertSkipButton = false;
  saved.SaveToRegistry(kOptionRegistryKey);
  // Removes one value but leaves its key and neighbours, so the load has to decide name by name:
  // TabLength falls back to 2 instead of the saved 8, while the rest come back.
  test::DeleteStoredValue("Editor", "TabLength");

  // A second object, because checking `saved` itself could not tell a loaded value from one that
  // was just assigned.
  TEditorOption loaded;
  loaded.LoadFromRegistry(kOptionRegistryKey);
  EXPECT_EQ(loaded.FileExt, "pl;t");
  EXPECT_EQ(loaded.FontName, "IPAGothic");
  EXPECT_EQ(loaded.FontCharset, 128);
  EXPECT_EQ(loaded.TabLength, 2);
  EXPECT_EQ(loaded.VertSkipScroll, TPageScrollKind::psk1of4Page);
  EXPECT_EQ(loaded.WideSpaceMarkStyle, TMOXDrawMarkStyle::msTriangleRight);
  EXPECT_FALSE(loaded.ShowVertSkipButton);
}

TEST_F(EditorOptionStore, AStoredEnumerationOutOfRangeLoadsAsTheDefault) {
  struct Row {
    const char* name;
    int32_t stored;
  };
  // None of these numbers belongs to its enumeration. Both ends are covered: -1 lies below the
  // first value, and 7 for VertPageScroll lies just above the last scroll kind, which is 6.
  const Row rows[] = {{"HorzPageScroll", 9}, {"HorzSkipScroll", -1}, {"VertPageScroll", 7},
                      {"WhiteFillStyle", 2}, {"EmuBasePitch", 3},    {"SpaceMarkStyle", 11}};
  for (const Row& row : rows) WriteStoredInteger("Editor", row.name, row.stored);
  // The accepted counterpart of the rows above: 6 is the highest scroll kind and must load as it
  // is, so a range check that is one too strict fails here.
  WriteStoredInteger("Editor", "VertSkipScroll", 6);

  TEditorOption options;
  options.LoadFromRegistry(kOptionRegistryKey);
  // The page and skip settings share one enumeration but not one default: a rejected page value
  // becomes psk1of2Page (4), a rejected skip value pskPage (3).
  EXPECT_EQ(options.HorzPageScroll, TPageScrollKind::psk1of2Page);
  EXPECT_EQ(options.HorzSkipScroll, TPageScrollKind::pskPage);
  EXPECT_EQ(options.VertPageScroll, TPageScrollKind::psk1of2Page);
  EXPECT_EQ(options.WhiteFillStyle, TWhiteSpaceStyle::wsSpace);
  EXPECT_EQ(options.EmuBasePitch, TFontEmuBasePitch::bpCell);
  EXPECT_EQ(options.SpaceMarkStyle, TMOXDrawMarkStyle::msDotCenter);
  EXPECT_EQ(options.VertSkipScroll, TPageScrollKind::psk1of4Page) << "the last kind is in range";
}

TEST(EditorOptionFont, PointSizesBecomeCharacterHeightsAtNinetySixPixelsPerInch) {
  struct Row {
    int32_t points;
    int32_t height;
  };
  // The height is the negated points * 96 / 72, rounded to nearest: 10 gives 13.33 and so -13, 11
  // gives 14.67 and so -15, 12 gives exactly -16. The sign flips for negative points. The extreme
  // inputs would come to about 2.86 billion, beyond 32 bits, so the result is limited to INT32_MAX
  // in either direction instead of wrapping.
  const Row rows[] = {{10, -13}, {11, -15}, {12, -16},          {0, 0},
                      {-10, 13}, {INT32_MAX, -INT32_MAX}, {INT32_MIN, INT32_MAX}};
  for (const Row& row : rows) {
    SCOPED_TRACE(row.points);
    EXPECT_EQ(LogFontHeightOfPoints(row.points), row.height);
  }
}

}  // namespace
}  // namespace qm
