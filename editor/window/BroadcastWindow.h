// A hidden process-wide window that hands system-wide messages to registered handlers. A change
// of the desktop's style, font, palette or screens reaches them as WM_SETTINGCHANGE.
#pragma once

#include <cstdint>

#include "platform/gui/Message.h"
#include "platform/rtl/Method.h"

class QObject;

namespace qm {

inline constexpr uint32_t WM_SETTINGCHANGE = 0x001A;

using TBroadcastHandler = TMethod<void(TMessage&)>;

// False for a handler without code. The first handler brings the window up. GUI thread only.
bool AddBroadcastHandler(const TBroadcastHandler& handler);
// False when the same object and code were never added; the last one takes the window down.
bool RemoveBroadcastHandler(const TBroadcastHandler& handler);
// The window while any handler is registered, else null; messages posted to it reach the handlers.
QObject* BroadcastWindow();

}  // namespace qm
