// The kernel's plain switches: written by the configuration without notice and read by the
// controllers when they act.
#pragma once

#include <cstdint>

#include "editor/document/MOXDef.h"

namespace qm {

struct TKernelOptions {
  bool AutoHideCursor = false;
  bool AutoIndent = false;
  bool AutoScroll = false;
  bool BSUnindent = false;
  bool EnableNumClick = false;
  bool LockView = false;
  bool LoopCursor = false;
  bool OverWriteReturn = false;
  bool SaveEndSpace = true;
  bool SmartReturn = false;
  bool SmoothPageScroll = false;
  bool SmoothScroll = false;
  bool SyncScrollCursor = false;
  bool TurboScroll = false;
  bool UseDragDrop = true;
  bool WriteProtect = false;
  TWhiteSpaceStyle FillStyle = TWhiteSpaceStyle::wsSpace;
  TWhiteSpaceStyle IndentStyle = TWhiteSpaceStyle::wsSpace;
  TWhiteSpaceStyle TabStyle = TWhiteSpaceStyle::wsTab;
  TMOXScrollCount WheelScrollCount = 1;
};

}  // namespace qm
