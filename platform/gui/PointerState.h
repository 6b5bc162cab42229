// The pointer and windows as the X server sees them. While the window manager moves or sizes one of our
// windows it holds the pointer, so the program hears no mouse events; only the server knows
// whether the button is still down.
#pragma once

#include <optional>

#include <QPoint>

class QWidget;

namespace qm {

struct TPointerState {
  // False where the platform cannot tell (no X server, as in tests).
  bool Known = false;
  QPoint Pos;
  bool LeftButton = false;
};

TPointerState QueryPointerState();
// Where the window's client area lies on the screen now, as the server has it: the window
// manager moving the window need not tell the program until the move ends. Empty where the
// platform cannot tell.
std::optional<QPoint> QueryWindowOrigin(const QWidget* window);

}  // namespace qm
