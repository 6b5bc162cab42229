// The messages by which MDI children and tool windows tell the station form of their life, so
// that its window list and window bar stay current. WParam is the window, LParam 0.
#pragma once

#include <cstdint>

class QWidget;

namespace qm {

inline constexpr uint32_t QM_WINDOW_CREATED = 0xB1F4;
inline constexpr uint32_t QM_WINDOW_DESTROYED = 0xB1F5;
// After a caption change; for tool windows also after a visibility change.
inline constexpr uint32_t QM_WINDOW_CHANGED = 0xB1F6;

// Sends the message about the window to the station form, when there is one.
void TellStation(uint32_t msg, QWidget* window);

// The window a life message names.
QWidget* WindowOfLifeMessage(uintptr_t wParam);

}  // namespace qm
