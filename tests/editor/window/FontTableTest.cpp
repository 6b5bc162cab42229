/*
 * Checks how a logical font becomes a table of character widths. MakeFontKey packs the font into a
 * fixed run of bytes, and the manager keeps one counted table for each pair of key and emulation
 * name. A TFontTableInterface holds one reference and swaps it when its font changes. The table
 * measures a unit when it is first asked for, through the emulation's measurer or else on the
 * canvas.
 */
#include <gtest/gtest.h>

#include <QImage>

#include "editor/window/FontInfoManager.h"
#include "editor/window/FontKey.h"
#include "editor/window/FontTableInterface.h"
#include "platform/gui/Canvas.h"

namespace qm {
namespace {

TLogFont Gothic() {
  TLogFont font;
  font.Height = -16;
  font.Weight = FW_NORMAL;
  font.CharSet = SHIFTJIS_CHARSET;
  font.PitchAndFamily = FIXED_PITCH;
  font.FaceName = "IPAGothic";
  return font;
}

TEST(FontKey, TheFortyBytesOfAFont) {
  TLogFont font = Gothic();
  font.Italic = 1;
  font.Width = 7;  // not part of the key
  const TFontKey key = MakeFontKey(font);
  // The height comes first with its low byte in front: -16 is 0xFFFFFFF0, hence F0 FF FF FF.
  // Pitch, style, character set and a zero follow, one byte each.
  const uint8_t head[8] = {0xF0, 0xFF, 0xFF, 0xFF, kFontKeyFixedPitch, kFontKeyItalic, SHIFTJIS_CHARSET, 0};
  EXPECT_TRUE(std::equal(head, head + 8, key.begin()));
  EXPECT_EQ(std::string(reinterpret_cast<const char*>(key.data() + 8)), "IPAGothic");
  // The name takes 9 bytes from offset 8, so everything from byte 17 on must be zero. Keys are
  // compared whole, and leftover bytes there would make equal fonts differ.
  EXPECT_TRUE(std::all_of(key.begin() + 8 + 9, key.end(), [](uint8_t b) { return b == 0; }));
  font.Width = 0;
  EXPECT_EQ(MakeFontKey(font), key);
}

TEST(FontKey, PitchAndStyleFollowTheLogicalFont) {
  struct Row {
    uint8_t pitchAndFamily;
    uint8_t pitch;
  } pitches[] = {{0, kFontKeyDefaultPitch}, {1, kFontKeyFixedPitch}, {2, kFontKeyVariablePitch},
                 {3, kFontKeyDefaultPitch}, {0x31, kFontKeyFixedPitch}};
  TLogFont font = Gothic();
  for (const Row& row : pitches) {
    font.PitchAndFamily = row.pitchAndFamily;
    EXPECT_EQ(MakeFontKey(font)[4], row.pitch) << int(row.pitchAndFamily);
  }
  font = Gothic();
  // One above FW_NORMAL is already bold in the key.
  font.Weight = 401;
  font.Underline = font.StrikeOut = 1;
  EXPECT_EQ(MakeFontKey(font)[5], kFontKeyBold | kFontKeyUnderline | kFontKeyStrikeOut);
  // The key holds a bold flag and not the weight 401, so the way back cannot restore the font
  // exactly. What must survive is the key.
  EXPECT_EQ(MakeFontKey(LogFontOfKey(MakeFontKey(font))), MakeFontKey(font));
}

// Counts its measurements and its own end; every unit measures 0 or 5.
class CountingMeasurer : public TCharWidthMeasurer {
public:
  explicit CountingMeasurer(int& measured, int& released) : measured_(measured), released_(released) {}
  ~CountingMeasurer() override { ++released_; }
  int Measure(TCanvas&, char16_t unit) override {
    ++measured_;
    // The zero width lets a test tell a stored zero from a width not measured yet.
    return unit == 0x200B ? 0 : 5;
  }

private:
  int& measured_;
  int& released_;
};

class FontTables : public testing::Test {
protected:
  // Each test has a fresh manager, so counts start at 0, and tables local to a test are released
  // before it goes.
  TFontInfoManager manager;
  QImage image{8, 8, QImage::Format_RGB32};
  TCanvas dc{image};
};

TEST_F(FontTables, KernelsWithOneFontShareOneTableUntilTheLastLetsGo) {
  auto first = std::make_unique<TFontTableInterface>(manager);
  auto second = std::make_unique<TFontTableInterface>(manager);
  first->SetFont(Gothic(), "");
  second->SetFont(Gothic(), "");
  EXPECT_EQ(first->Table(), second->Table());
  EXPECT_EQ(manager.Count(), 1u);
  // Both interfaces count on the one table, so the first to go leaves it alive for the other.
  EXPECT_EQ(manager.References(first->Table()), 2);
  first.reset();
  EXPECT_EQ(manager.Count(), 1u);
  second.reset();
  EXPECT_EQ(manager.Count(), 0u);
}

TEST_F(FontTables, BoldAndAnotherEmulationGetTablesOfTheirOwn) {
  TFontTableInterface plain(manager), bold(manager), emulated(manager);
  plain.SetFont(Gothic(), "");
  TLogFont heavy = Gothic();
  heavy.Weight = FW_BOLD;
  bold.SetFont(heavy, "");
  // The font is the same as the plain one, so only the emulation name sets the two tables apart.
  emulated.SetFont(Gothic(), "BSE");
  EXPECT_NE(plain.Table(), bold.Table());
  EXPECT_NE(plain.Table(), emulated.Table());
  EXPECT_EQ(manager.Count(), 3u);
  // Changing the font lets the old table go.
  bold.SetFont(Gothic(), "");
  EXPECT_EQ(bold.Table(), plain.Table());
  EXPECT_EQ(manager.Count(), 2u);
}

TEST_F(FontTables, EachUnitIsMeasuredOnceEvenWhenItsWidthIsZero) {
  int measured = 0, released = 0;
  {
    TFontTableInterface fonts(manager);
    fonts.SetEmulation([&](const QFont&) { return std::make_unique<CountingMeasurer>(measured, released); });
    fonts.SetFont(Gothic(), "EMU");
    TFontWidthTable* table = fonts.Table();
    for (int i = 0; i < 3; ++i) {
      EXPECT_EQ(table->Width(dc, 0x200B), 0);
      EXPECT_EQ(table->Width(dc, u'A'), 5);
    }
    // Six lookups of two units make two measurements, so the zero width of 0x200B was remembered
    // too.
    EXPECT_EQ(measured, 2);
    EXPECT_EQ(released, 0);
  }
  // The emulation's measurer goes with its table.
  EXPECT_EQ(released, 1);
}

TEST_F(FontTables, WithoutAnEmulationTheExtentOnTheCanvasIsTheWidth) {
  bool setUp = false;
  TFontTableInterface fonts(manager);
  fonts.SetEmulation([&](const QFont&) {
    setUp = true;
    return nullptr;
  });
  fonts.SetFont(Gothic(), "");
  // The factory is not called, so its null result never matters and the canvas supplies the
  // widths.
  EXPECT_FALSE(setUp);
  dc.SetFont(Gothic());
  EXPECT_EQ(fonts.Table()->Width(dc, u'A'), dc.CharExtent(u'A').width());
  EXPECT_EQ(fonts.Table()->Width(dc, u'あ'), 16);
}

TEST_F(FontTables, ATableOfAnotherManagerIsNotReleased) {
  TFontInfoManager other;
  TFontWidthTable* foreign = other.Acquire(MakeFontKey(Gothic()), "", nullptr);
  // Release answers false for a table this manager does not hold and leaves it alone, so its owner
  // can still release it on the next line.
  EXPECT_FALSE(manager.Release(foreign));
  EXPECT_TRUE(other.Release(foreign));
  EXPECT_EQ(other.Count(), 0u);
  EXPECT_EQ(manager.Find(MakeFontKey(Gothic()), ""), -1);
}

}  // namespace
}  // namespace qm
