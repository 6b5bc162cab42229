// The key-state word of mouse and drag messages: buttons held and Shift, Ctrl, Alt.
#pragma once

#include <cstdint>

#include <Qt>

namespace qm {

inline constexpr uint32_t MK_LBUTTON = 0x01;
inline constexpr uint32_t MK_RBUTTON = 0x02;
inline constexpr uint32_t MK_SHIFT = 0x04;
inline constexpr uint32_t MK_CONTROL = 0x08;
inline constexpr uint32_t MK_MBUTTON = 0x10;
// Only drag and drop reports Alt in the key state; mouse messages leave it out.
inline constexpr uint32_t MK_ALT = 0x20;

// Buttons and Shift and Ctrl, as mouse messages carry them.
uint32_t MouseKeyState(Qt::MouseButtons buttons, Qt::KeyboardModifiers modifiers);
// The same with MK_ALT, as drag and drop carries it.
uint32_t DragKeyState(Qt::MouseButtons buttons, Qt::KeyboardModifiers modifiers);

}  // namespace qm
