// The environment options.
#include "ide/options/EnvironmentOption.h"

#include <QApplication>

namespace qm {

namespace {

// A static inside the function is created on first use, so a hook can be installed even while
// other statics are still being initialised. All option objects share it.
THintAnimationSwitch& HintAnimationSwitch() {
  static THintAnimationSwitch hook;
  return hook;
}

// A font set in pixels has no point size: it is turned into points at 96 pixels per inch.
int32_t PointSizeOf(const QFont& font) {
  if (font.pointSize() > 0) return font.pointSize();
  // Adding 48, half the divisor, rounds to the nearest point: 13 pixels give (936 + 48) / 96 = 10.
  if (font.pixelSize() > 0) return (font.pixelSize() * 72 + 48) / 96;
  return 0;
}

}  // namespace

// Replaces any earlier hook, and an empty one turns the call off. The hook is not called on
// installation, so the installer has to take over the current setting itself.
void SetHintAnimationSwitch(THintAnimationSwitch hook) { HintAnimationSwitch() = std::move(hook); }

// Converting the system colour to a QColor and back leaves a fixed colour value, which no longer
// follows the desktop. These defaults hold until a load replaces them.
TEnvironmentOption::TEnvironmentOption()
    : MDIColor(FromQColor(ToQColor(SystemColor(COLOR_BACKGROUND)))) {
  SetName("Environment");
  const QFont font = QApplication::font();
  FontName = font.family().toStdString();
  FontSize = PointSizeOf(font);
  FontStye = FontStylesOf(font);
}

void TEnvironmentOption::SetAnimateHint(bool animate) {
  if (animate == animateHint_) return;
  // Stored before the hook runs, so a hook that reads the option sees the new value.
  animateHint_ = animate;
  if (const THintAnimationSwitch& hook = HintAnimationSwitch()) hook(animate);
}

const TStoreProperties& TEnvironmentOption::PublishedProperties() const {
  using O = TEnvironmentOption;
  // AnimateHint alone is published with a setter, so loading a different value also switches the
  // hint windows; the other entries go straight to their fields. "FontStye" is the stored name,
  // and respelling it would lose saved styles.
  static const TStoreProperties properties{
      Published("AnimateHint", &O::AnimateHint, &O::SetAnimateHint),
      Published("AutoCurFileTarget", &O::AutoCurFileTarget),
      Published("Backup", &O::Backup),
      Published("DefaultCharCode", &O::DefaultCharCode),
      Published("FontCharset", &O::FontCharset),
      Published("FontName", &O::FontName),
      Published("FontSize", &O::FontSize),
      Published("FontStye", &O::FontStye),
      Published("HideTab", &O::HideTab),
      Published("MaxSizeWindow", &O::MaxSizeWindow),
      Published("MDIColor", &O::MDIColor),
      Published("NewWindow", &O::NewWindow),
      Published("NewOutputWindow", &O::NewOutputWindow),
      Published("RestoreDesktop", &O::RestoreDesktop),
      Published("RestoreWindow", &O::RestoreWindow),
      Published("ShortFilePath", &O::ShortFilePath),
      Published("SplitOutputWindow", &O::SplitOutputWindow),
      Published("Texture", &O::Texture),
      Published("UpdateColor", &O::UpdateColor),
      Published("UseDefFont", &O::UseDefFont),
      Published("UseDefWinColor", &O::UseDefWinColor),
      Published("UseTexture", &O::UseTexture),
      Published("WinBackColor", &O::WinBackColor),
      Published("WinForeColor", &O::WinForeColor),
      Published("ShowVariable", &O::ShowVariable),
      Published("ShowSetVariable", &O::ShowSetVariable),
      Published("ShowSub", &O::ShowSub),
      Published("PerlExecutePath", &O::PerlExecutePath),
      Published("QuickWatch", &O::QuickWatch),
      Published("ChangeArrayWatch", &O::ChangeArrayWatch),
      Published("EnableArrayWatch", &O::EnableArrayWatch),
      Published("QuickWatchResultCharCode", &O::QuickWatchResultCharCode),
  };
  return properties;
}

}  // namespace qm
