// What a caret draws on: the window's own blinking caret, or the window's pixels for a caret
// that inverts them itself. The pane implements it; headless code sees only this.
#pragma once

#include <cstdint>

namespace qm {

struct TCaretPoint {
  int32_t X = 0;
  int32_t Y = 0;
  friend bool operator==(const TCaretPoint&, const TCaretPoint&) = default;
};

class TCaretHost {
public:
  virtual ~TCaretHost() = default;
  // The window's caret: made hidden with a solid shape, shown and hidden by count.
  virtual void CreateCaret(int32_t width, int32_t height) = 0;
  virtual void DestroyCaret() = 0;
  virtual void ShowCaret() = 0;
  virtual void HideCaret() = 0;
  virtual void SetCaretPos(int32_t x, int32_t y) = 0;
  virtual TCaretPoint GetCaretPos() const = 0;
  virtual uint32_t GetCaretBlinkTime() const = 0;
  virtual void SetCaretBlinkTime(uint32_t milliseconds) = 0;
  // Inverts the pixels of a rectangle; doing it twice restores them.
  virtual void InvertRect(int32_t x, int32_t y, int32_t width, int32_t height) = 0;
};

}  // namespace qm
