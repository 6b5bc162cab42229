// The caret host of an editor pane: the pane's own blinking caret, and inversion of the
// pane's image for a caret that draws itself.
#pragma once

#include "editor/control/CaretHost.h"

namespace qm {

class TPane;

class TPaneCaretHost : public TCaretHost {
public:
  // The pane must outlive the host.
  explicit TPaneCaretHost(TPane& pane) : pane_(pane) {}

  void CreateCaret(int32_t width, int32_t height) override;
  void DestroyCaret() override;
  void ShowCaret() override;
  void HideCaret() override;
  void SetCaretPos(int32_t x, int32_t y) override;
  TCaretPoint GetCaretPos() const override;
  uint32_t GetCaretBlinkTime() const override;
  void SetCaretBlinkTime(uint32_t milliseconds) override;
  void InvertRect(int32_t x, int32_t y, int32_t width, int32_t height) override;

private:
  TPane& pane_;
};

}  // namespace qm
