// A kernel's middle-button auto-scroll.
#include "editor/window/MouseExtension.h"

namespace qm {

// Ties one kernel's auto-scroll settings to the cursor window that the extensions share. The
// constructor acquires that window, Start runs it with this extension as owner, and the destructor
// makes it forget the owner before releasing it. Stop and the queries act only for the owner, so
// one extension's Stop leaves another's scroll running.
TMouseExtension::TMouseExtension() { TCursorWindow::Acquire(); }

TMouseExtension::~TMouseExtension() {
  if (TCursorWindow* window = Window()) window->Forget(*this);
  TCursorWindow::Release();
}

void TMouseExtension::SetHorzDivisor(int32_t value) {
  if (value >= 1) style_.HorzDivisor = value;
}

void TMouseExtension::SetVertDivisor(int32_t value) {
  if (value >= 1) style_.VertDivisor = value;
}

void TMouseExtension::Start(QWidget* window, int32_t x, int32_t y, bool vert, bool horz) {
  TCursorWindow* cursorWindow = Window();
  if (!cursorWindow) return;
  cursorWindow->Stop();
  if (!window || (!vert && !horz)) return;
  cursorWindow->Start(*this, *window, QPoint(x, y), vert, horz, style_);
}

void TMouseExtension::Stop() {
  // Window() cannot be null here, since IsActive has just checked it.
  if (IsActive()) Window()->Stop();
}

bool TMouseExtension::IsActive() const {
  const TCursorWindow* window = Window();
  return window && window->Active() && window->Owner() == this;
}

bool TMouseExtension::IsHold() const { return IsActive() && Window()->Hold(); }

}  // namespace qm
