// The environment options: the IDE's look (tool-window font and colours, the work area), how
// files and windows open, the code explorer's lists and the debugger's watches.
#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "foundation/CharCode.h"
#include "foundation/CustomStore.h"
#include "ide/options/FontStyles.h"
#include "platform/gui/Color.h"
#include "platform/gui/LogFont.h"

namespace qm {

// Switches the hint windows between their fading and their plain kind. The hint windows install
// it; without one a change of AnimateHint only changes the option.
using THintAnimationSwitch = std::function<void(bool animate)>;
void SetHintAnimationSwitch(THintAnimationSwitch hook);

class TEnvironmentOption : public TCustomStore {
public:
  // The font defaults to the desktop's user-interface font, MDIColor to the desktop colour of
  // this moment.
  TEnvironmentOption();

  bool AnimateHint() const { return animateHint_; }
  // A change switches the hint windows' kind.
  void SetAnimateHint(bool animate);

  bool AutoCurFileTarget = false;
  bool Backup = true;
  TCharCode DefaultCharCode = TCharCode::ccUnknown;
  uint8_t FontCharset = DEFAULT_CHARSET;
  std::string FontName;
  int32_t FontSize = 0;
  TFontStyles FontStye;
  bool HideTab = false;
  bool MaxSizeWindow = false;
  TColor MDIColor = 0;
  bool NewWindow = false;
  bool NewOutputWindow = false;
  bool RestoreDesktop = true;
  bool RestoreWindow = false;
  bool ShortFilePath = false;
  bool SplitOutputWindow = true;
  std::string Texture;
  TColor UpdateColor = 0x0000FF;
  bool UseDefFont = true;
  bool UseDefWinColor = true;
  bool UseTexture = false;
  TColor WinBackColor = clWindow;
  TColor WinForeColor = clWindowText;
  bool ShowVariable = true;
  bool ShowSetVariable = true;
  bool ShowSub = true;
  std::string PerlExecutePath;
  bool QuickWatch = true;
  bool ChangeArrayWatch = true;
  bool EnableArrayWatch = true;
  TCharCode QuickWatchResultCharCode = TCharCode::ccUnknown;

protected:
  const TStoreProperties& PublishedProperties() const override;

private:
  bool animateHint_ = true;
};

}  // namespace qm
