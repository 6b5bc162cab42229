// The one window that shows where a dock drag would put its control: frameless, above every
// window, never taking the pointer or the focus. With a compositing manager it is a translucent
// fill with a frame; without one it is masked to the frame alone, so what lies below shows.
#pragma once

#include <QRect>

class QWidget;

namespace qm {

class TDockPreview {
public:
  // Shows the preview at rect on the screen; floating draws the thinner frame of a window
  // that would float there.
  static void Show(QRect screenRect, bool floating);
  // Shows the preview as a bar at rect: the line of a splitter being dragged, solid or hatched
  // (every other pixel in the style's dark colour, the screen showing through the rest).
  static void ShowBar(QRect screenRect, bool hatched = false);
  static void Hide();
  // The preview window, null until first shown; for tests.
  static QWidget* Window();
  // Its geometry on the screen while shown, else empty.
  static QRect ShownRect();
};

}  // namespace qm
