// What a pane's owner hears: every event of the pane, after the pane's own handling.
#pragma once

#include <cstdint>
#include <string_view>

#include <QPoint>
#include <QRegion>

#include "platform/gui/KeyCodes.h"
#include "platform/gui/KeyState.h"
#include "platform/gui/Message.h"

namespace qm {

class TPane;

struct TMouseInput {
  QPoint Point;               // client coordinates
  uint32_t KeyState = 0;      // MK_* after the event (a released button is no longer in it)
  Qt::KeyboardModifiers Modifiers;  // Alt is here, as the key state has no bit for it
  Qt::MouseButton Button = Qt::NoButton;  // the button pressed or released
  bool DoubleClick = false;
};

class TPaneHandler {
public:
  virtual ~TPaneHandler() = default;

  virtual void PaneResized(TPane&) {}
  virtual void PaneFocusIn(TPane&) {}
  virtual void PaneFocusOut(TPane&) {}
  // Draw the invalid region into the pane's image; the pane then shows it.
  virtual void PanePaint(TPane&, const QRegion& /*invalid*/) {}

  virtual void PaneKeyDown(TPane&, TVirtualKey /*key*/, uint32_t /*keyData*/) {}
  virtual void PaneKeyUp(TPane&, TVirtualKey /*key*/, uint32_t /*keyData*/) {}
  // The text a key typed, control characters included.
  virtual void PaneChar(TPane&, std::u16string_view /*text*/, uint32_t /*keyData*/) {}

  // Input method: start, the text being composed (the pane draws it at the composition
  // point), the result to type, end.
  virtual void PaneCompositionStart(TPane&) {}
  virtual void PaneCompositionText(TPane&, std::u16string_view /*text*/) {}
  virtual void PaneCompositionResult(TPane&, std::u16string_view /*text*/) {}
  virtual void PaneCompositionEnd(TPane&) {}

  // The pane has taken the mouse capture before a button-down arrives here.
  virtual void PaneMouseDown(TPane&, const TMouseInput&) {}
  virtual void PaneMouseUp(TPane&, const TMouseInput&) {}
  virtual void PaneMouseMove(TPane&, const TMouseInput&) {}
  // delta in 1/120 of a notch, positive away from the user.
  virtual void PaneMouseWheel(TPane&, int /*delta*/, const TMouseInput&) {}
  // The pointer is over the pane: true when the handler set the shape (TPane::SetPointerShape),
  // otherwise the pane shows its default.
  virtual bool PaneSetCursor(TPane&, QPoint /*client*/) { return false; }
  virtual void PaneCaptureChanged(TPane&) {}

  // A context menu was asked for at screenPos (from the keyboard: fromKeyboard). The handler
  // may move the point; true when it showed the menu itself, else the pane's parent gets the
  // request at the (moved) point.
  virtual bool PaneContextMenu(TPane&, QPoint& /*screenPos*/, bool /*fromKeyboard*/) { return false; }
  virtual void PaneFontChanged(TPane&) {}
  // Messages sent or posted to the pane, WM_TIMER among them.
  virtual void PaneMessage(TPane&, TMessage&) {}
};

}  // namespace qm
