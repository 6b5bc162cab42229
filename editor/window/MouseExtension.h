// A kernel's middle-button auto-scroll: its settings, and the process's cursor window started
// on one of the kernel's panes.
#pragma once

#include <cstdint>

#include <QWidget>

#include "editor/control/AutoScroller.h"
#include "editor/window/CursorWindow.h"
#include "platform/gui/Color.h"
#include "platform/rtl/Object.h"

namespace qm {

class TMouseExtension : public TObject {
public:
  TMouseExtension();
  ~TMouseExtension() override;
  // Deleted because the cursor window holds its owner by address.
  TMouseExtension(const TMouseExtension&) = delete;
  TMouseExtension& operator=(const TMouseExtension&) = delete;

  // Bound by the controller that starts an auto-scroll; the sender is this extension.
  TAutoScrollEvent OnScroll;

  // Ctrl and Shift speed the scroll up.
  void SetUseModifiers(bool value) { style_.UseModifiers = value; }
  bool UseModifiers() const { return style_.UseModifiers; }
  void SetColor(TColor value) { style_.Color = value; }
  TColor Color() const { return style_.Color; }
  // Pixels of offset per step a second: 8 by default. Values below 1 are ignored.
  void SetHorzDivisor(int32_t value);
  void SetVertDivisor(int32_t value);
  int32_t HorzDivisor() const { return style_.HorzDivisor; }
  int32_t VertDivisor() const { return style_.VertDivisor; }

  // Stops any running auto-scroll and starts one at the client point of window; nothing more
  // without a window or when neither axis may scroll.
  void Start(QWidget* window, int32_t x, int32_t y, bool vert, bool horz);
  // Stops the auto-scroll when this extension runs it.
  void Stop();
  bool IsActive() const;
  bool IsHold() const;

private:
  // The shared window; null once something else deleted it.
  TCursorWindow* Window() const { return TCursorWindow::Instance(); }

  TCursorWindow::TStyle style_;
};

}  // namespace qm
