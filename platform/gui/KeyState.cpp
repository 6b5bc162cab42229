// The key-state word of mouse and drag messages.
#include "platform/gui/KeyState.h"

namespace qm {

// Packs held buttons and modifiers into one word of independent bits; the drag form is the mouse
// form plus Alt.
uint32_t MouseKeyState(Qt::MouseButtons buttons, Qt::KeyboardModifiers modifiers) {
  uint32_t state = 0;
  if (buttons & Qt::LeftButton) state |= MK_LBUTTON;
  if (buttons & Qt::RightButton) state |= MK_RBUTTON;
  if (buttons & Qt::MiddleButton) state |= MK_MBUTTON;
  if (modifiers & Qt::ShiftModifier) state |= MK_SHIFT;
  if (modifiers & Qt::ControlModifier) state |= MK_CONTROL;
  return state;
}

// Left button with Alt gives 0x21 here, 0x01 from MouseKeyState.
uint32_t DragKeyState(Qt::MouseButtons buttons, Qt::KeyboardModifiers modifiers) {
  return MouseKeyState(buttons, modifiers) | (modifiers & Qt::AltModifier ? MK_ALT : 0);
}

}  // namespace qm
