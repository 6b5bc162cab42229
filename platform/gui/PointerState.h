// The pointer as the X server sees it. While the window manager moves or sizes one of our
// windows it holds the pointer, so the program hears no mouse events; only the server knows
// whether the button is still down.
#pragma once

#include <QPoint>

namespace qm {

struct TPointerState {
  // False where the platform cannot tell (no X server, as in tests).
  bool Known = false;
  QPoint Pos;
  bool LeftButton = false;
};

TPointerState QueryPointerState();

}  // namespace qm
