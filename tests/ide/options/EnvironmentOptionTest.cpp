/*
 * Checks the environment settings kept under the "Environment" subkey, together with their ties to
 * the running application. Some defaults come from the QApplication font and palette, so a guard
 * object swaps those in for a test and puts the old ones back. AnimateHint is reached through a
 * getter and setter because a change is also passed to a globally installed switch, which a
 * recorder object captures. Both guards alter process-wide state, so their scope decides what the
 * options under test see.
 */
#include <gtest/gtest.h>

#include <optional>
#include <vector>

#include <QApplication>
#include <QPalette>

#include "ide/options/EnvironmentOption.h"
#include "tests/ide/options/OptionRegistry.h"

namespace qm {
namespace {

using test::ExpectStoredValues;
using test::WriteStoredInteger;

class EnvironmentOptionStore : public test::OptionRegistryTest {};

// The desktop's font and palette for one test, given back afterwards.
class DesktopLook {
public:
  // The initializer list copies the current font and palette before the body replaces them; the
  // destructor depends on those copies.
  DesktopLook(const QFont& font, const QColor& desktop)
      : font_(QApplication::font()), palette_(QApplication::palette()) {
    QApplication::setFont(font);
    QPalette palette = palette_;
    // Only the Dark colour of the Active group changes, on a copy of the old palette, because that
    // is the entry MDIColor takes its default from.
    palette.setColor(QPalette::Active, QPalette::Dark, desktop);
    QApplication::setPalette(palette);
  }
  ~DesktopLook() {
    QApplication::setFont(font_);
    QApplication::setPalette(palette_);
  }

private:
  QFont font_;
  QPalette palette_;
};

// The font and colour are deliberately unusual, so matching values can't be fixed defaults. Bold
// and italic are bits 0 and 1 of FontStye, giving 3. The colour has red in its lowest byte, so RGB
// 12 34 56 is stored as 0x563412.
TEST_F(EnvironmentOptionStore, AFreshRegistryGivesEveryDefaultWithTheDesktopsFontAndColour) {
  QFont font("IPAPGothic", 11);
  font.setBold(true);
  font.setItalic(true);
  // Must come before the options object, which reads the desktop colour while it is being
  // constructed.
  DesktopLook look(font, QColor(0x12, 0x34, 0x56));
  TEnvironmentOption options;
  options.LoadFromRegistry(kOptionRegistryKey);
  options.SaveToRegistry(kOptionRegistryKey);
  ExpectStoredValues("Environment", {
      {"AnimateHint", 1u},       {"AutoCurFileTarget", 0u},  {"Backup", 1u},
      {"DefaultCharCode", 0u},   {"FontCharset", 1u},        {"FontName", std::string("IPAPGothic")},
      {"FontSize", 11u},         {"FontStye", 3u},           {"HideTab", 0u},
      {"MaxSizeWindow", 0u},     {"MDIColor", 0x563412u},    {"NewWindow", 0u},
      {"NewOutputWindow", 0u},   {"RestoreDesktop", 1u},     {"RestoreWindow", 0u},
      {"ShortFilePath", 0u},     {"SplitOutputWindow", 1u},  {"Texture", std::string()},
      {"UpdateColor", 0x0000FFu}, {"UseDefFont", 1u},        {"UseDefWinColor", 1u},
      {"UseTexture", 0u},        {"WinBackColor", 0xFF000005u}, {"WinForeColor", 0xFF000008u},
      {"ShowVariable", 1u},      {"ShowSetVariable", 1u},    {"ShowSub", 1u},
      {"PerlExecutePath", std::string()}, {"QuickWatch", 1u}, {"ChangeArrayWatch", 1u},
      {"EnableArrayWatch", 1u},  {"QuickWatchResultCharCode", 0u},
  });
}

TEST_F(EnvironmentOptionStore, TheDesktopColourIsTakenWhenTheOptionsAreMade) {
  // An optional lets the object be built inside the inner block and outlive the look it was built
  // under.
  std::optional<TEnvironmentOption> before;
  {
    DesktopLook look(QApplication::font(), QColor(0x01, 0x02, 0x03));
    before.emplace();
  }
  // A third colour, different from the one `before` saw: if MDIColor were looked up on each read,
  // `before` would now give 0xC0B0A0 instead of 0x030201.
  DesktopLook look(QApplication::font(), QColor(0xA0, 0xB0, 0xC0));
  EXPECT_EQ(before->MDIColor, 0x030201u);
  EXPECT_EQ(TEnvironmentOption().MDIColor, 0xC0B0A0u);
}

TEST_F(EnvironmentOptionStore, StoredValuesComeBackAndUnknownOnesAreDropped) {
  TEnvironmentOption saved;
  saved.FontStye = {TFontStyle::fsUnderline, TFontStyle::fsStrikeOut};
  saved.DefaultCharCode = TCharCode::ccUTF8n;
  saved.Texture = "/home/user/壁紙.png";
  saved.WinBackColor = 0x00C0FFEE;
  saved.SaveToRegistry(kOptionRegistryKey);
  // The highest character code is ccUTF8n, 7, so 8 names none and the load has to give ccUnknown.
  WriteStoredInteger("Environment", "QuickWatchResultCharCode", 8);

  TEnvironmentOption loaded;
  // A style set beforehand shows that loading replaces the set. Underline and strikeout are 4 + 8
  // = 0xC; merging with bold would give 0xD.
  loaded.FontStye = {TFontStyle::fsBold};
  loaded.LoadFromRegistry(kOptionRegistryKey);
  EXPECT_EQ(loaded.FontStye.Bits(), 0xCu);
  EXPECT_EQ(loaded.DefaultCharCode, TCharCode::ccUTF8n);
  EXPECT_EQ(loaded.Texture, "/home/user/壁紙.png");
  EXPECT_EQ(loaded.WinBackColor, 0x00C0FFEEu);
  EXPECT_EQ(loaded.QuickWatchResultCharCode, TCharCode::ccUnknown) << "no code 8";

  // -1 sets all 32 bits, of which just the four styles, 1 + 2 + 4 + 8 = 0xF, may survive.
  WriteStoredInteger("Environment", "FontStye", -1);
  loaded.LoadFromRegistry(kOptionRegistryKey);
  EXPECT_EQ(loaded.FontStye.Bits(), 0xFu) << "bits of no style are dropped";
}

// Records what the hint windows were told; the switch is removed again afterwards.
class HintSwitchRecorder {
public:
  // The installed callback holds a pointer to this recorder, so the destructor has to remove it;
  // otherwise a later change of AnimateHint would write into a dead object.
  HintSwitchRecorder() {
    SetHintAnimationSwitch([this](bool animate) { calls.push_back(animate); });
  }
  ~HintSwitchRecorder() { SetHintAnimationSwitch(nullptr); }
  std::vector<bool> calls;
};

TEST_F(EnvironmentOptionStore, OnlyAChangeOfAnimateHintSwitchesTheHintWindows) {
  // Installed before the options are created, so that a call made by the constructor would be
  // recorded as well.
  HintSwitchRecorder hints;
  TEnvironmentOption options;
  EXPECT_TRUE(options.AnimateHint());
  options.SetAnimateHint(true);
  EXPECT_TRUE(hints.calls.empty()) << "neither creation nor the same value switches";

  // The second call repeats the value and must leave no record, hence a single false in the list.
  options.SetAnimateHint(false);
  options.SetAnimateHint(false);
  EXPECT_EQ(hints.calls, std::vector<bool>{false});

  // The option is false at this point, so the stored 1 is a real change and the load has to report
  // it just as the setter does.
  WriteStoredInteger("Environment", "AnimateHint", 1);
  options.LoadFromRegistry(kOptionRegistryKey);
  EXPECT_TRUE(options.AnimateHint());
  EXPECT_EQ(hints.calls, (std::vector<bool>{false, true})) << "a loaded change switches too";
}

// No recorder is made here, so no switch is installed: the setter must cope with that and still
// keep the new value.
TEST_F(EnvironmentOptionStore, WithoutHintWindowsAnimateHintIsOnlyAnOption) {
  TEnvironmentOption options;
  options.SetAnimateHint(false);
  EXPECT_FALSE(options.AnimateHint());
}

}  // namespace
}  // namespace qm
