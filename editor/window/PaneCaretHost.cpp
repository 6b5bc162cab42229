// The caret host of an editor pane.
#include "editor/window/PaneCaretHost.h"

#include "platform/gui/Canvas.h"
#include "platform/gui/Pane.h"

namespace qm {

void TPaneCaretHost::CreateCaret(int32_t width, int32_t height) { pane_.Caret().Create(width, height); }

void TPaneCaretHost::DestroyCaret() { pane_.Caret().Destroy(); }

void TPaneCaretHost::ShowCaret() { pane_.Caret().Show(); }

void TPaneCaretHost::HideCaret() { pane_.Caret().Hide(); }

void TPaneCaretHost::SetCaretPos(int32_t x, int32_t y) { pane_.Caret().SetPos(x, y); }

TCaretPoint TPaneCaretHost::GetCaretPos() const {
  const QPoint pos = pane_.Caret().Pos();
  return {pos.x(), pos.y()};
}

uint32_t TPaneCaretHost::GetCaretBlinkTime() const { return pane_.Caret().BlinkTime(); }

void TPaneCaretHost::SetCaretBlinkTime(uint32_t milliseconds) { pane_.Caret().SetBlinkTime(milliseconds); }

void TPaneCaretHost::InvertRect(int32_t x, int32_t y, int32_t width, int32_t height) {
  const QRect rect(x, y, width, height);
  // A pane whose image could not be had shows no caret rather than failing.
  if (rect.isEmpty() || pane_.Image().isNull()) return;
  TCanvas canvas(pane_.Image());
  canvas.InvertRect(rect);
  pane_.update(rect);
}

}  // namespace qm
