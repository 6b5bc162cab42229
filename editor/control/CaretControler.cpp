// The caret of one pane, drawn through its host.
#include "editor/control/CaretControler.h"

#include <algorithm>

namespace qm {

TCaretControler::TCaretControler(uint32_t blinkTime) : blinkTime_(blinkTime) {}

TCaretControler::~TCaretControler() = default;

void TCaretControler::Attach(TCaretHost& host) {
  if (host_) return;
  host_ = &host;
  CreateShape();
  // Read before the caret's own time is set, so that Detach can put the former value back.
  savedBlinkTime_ = host.GetCaretBlinkTime();
  if (useSystemCaret_ && savedBlinkTime_ != blinkTime_) host.SetCaretBlinkTime(blinkTime_);
}

void TCaretControler::SetBlinkTime(uint32_t blinkTime) {
  blinkTime_ = blinkTime;
  if (host_ && useSystemCaret_ && host_->GetCaretBlinkTime() != blinkTime_) host_->SetCaretBlinkTime(blinkTime_);
}

void TCaretControler::Detach() {
  if (!host_) return;
  // A self-drawn caret left inverted would stay in the picture for good.
  if (Visible() && !useSystemCaret_) Erase();
  if (useSystemCaret_ && host_->GetCaretBlinkTime() != savedBlinkTime_) host_->SetCaretBlinkTime(savedBlinkTime_);
  // The shape is freed while host_ is still set, because DestroyCaret goes through it. That call
  // also removes a visible system caret, which is why only the self-drawn one is erased above.
  FreeShape();
  host_ = nullptr;
}

void TCaretControler::Show() {
  // Only the step from 0 to 1 draws; nested calls just count, and the count is kept without a host
  // too.
  if (showCount_ == 0 && host_) {
    // Remembered before Draw moves the window's caret, so that the last Hide can return it there.
    if (useSystemCaret_) saved_ = host_->GetCaretPos();
    Draw();
  }
  ++showCount_;
}

void TCaretControler::Hide() {
  if (--showCount_ == 0 && host_) {
    Erase();
    if (useSystemCaret_) host_->SetCaretPos(saved_.X, saved_.Y);
  }
}

void TCaretControler::SetPos(int32_t x, int32_t y) {
  // The window's own caret can be moved while shown, so it needs no erasing; without a host the
  // point is only recorded.
  if (!host_ || useSystemCaret_) {
    x_ = x;
    y_ = y;
    if (host_) host_->SetCaretPos(X(), Y());
    return;
  }
  // A self-drawn caret is taken away where it stands and drawn again at the new place.
  Reshape([&] {
    x_ = x;
    y_ = y;
  });
}

void TCaretControler::Draw() {
  if (useSystemCaret_) {
    host_->SetCaretPos(X(), Y());
    host_->ShowCaret();
  } else {
    Invert();
  }
}

void TCaretControler::Erase() {
  if (useSystemCaret_)
    host_->HideCaret();
  else
    Invert();
}

// Inverting twice restores the pixels only if both calls cover the same rectangle. The size
// therefore comes from made_, and Reshape erases before any field that X and Y read is changed.
void TCaretControler::Invert() { host_->InvertRect(X(), Y(), made_.Width, made_.Height); }

void TCaretControler::CreateShape() {
  made_ = GetCaretShape();
  if (useSystemCaret_) host_->CreateCaret(made_.Width, made_.Height);
}

void TCaretControler::FreeShape() {
  if (useSystemCaret_) host_->DestroyCaret();
  FreeCaretShape();
}

template <class Change>
void TCaretControler::Reshape(Change&& change) {
  // Taken before the change. Erase then works in the old mode and shape and Draw in the new ones,
  // even when the change switches between the system caret and the self-drawn one.
  const bool drawn = Visible();
  if (drawn) Erase();
  change();
  if (!host_) return;
  if (drawn)
    Draw();
  else if (useSystemCaret_)
    host_->SetCaretPos(X(), Y());
}

template <class Value>
void TCaretControler::SetShapeValue(Value& field, Value value) {
  if (field == value) return;
  if (!host_) {
    field = value;
    return;
  }
  // FreeShape must run before the assignment and CreateShape after it, since both test
  // useSystemCaret_. Switching from system to self-drawn thus hides and destroys the window's
  // caret, flips the flag, records the shape and inverts the rectangle.
  Reshape([&] {
    FreeShape();
    field = value;
    CreateShape();
  });
}

void TCaretControler::SetStyle(TCaretStyle style) { SetShapeValue(style_, style); }
void TCaretControler::SetLineHeight(int32_t value) { SetShapeValue(lineHeight_, value); }
void TCaretControler::SetCharWidth(int32_t value) { SetShapeValue(charWidth_, value); }
void TCaretControler::SetTopMargin(int32_t value) { SetShapeValue(topMargin_, value); }
void TCaretControler::SetBottomMargin(int32_t value) { SetShapeValue(bottomMargin_, value); }
void TCaretControler::SetUseSystemCaret(bool value) { SetShapeValue(useSystemCaret_, value); }

// Detach reaches the virtual GetCaretShape and FreeCaretShape, so it has to run here; in the base
// destructor the overrides of this class could no longer be called.
TCaretControlerStd::~TCaretControlerStd() { Detach(); }

TCaretShape TCaretControlerStd::GetCaretShape() const {
  // Line height 20 with margins 2 and 3 gives 15; margins larger than the line give 0, not a
  // negative height.
  const int32_t barHeight = std::max(LineHeight() - TopMargin() - BottomMargin(), 0);
  switch (Style()) {
    case TCaretStyle::Overwrite:
      return {0, TopMargin(), CharWidth(), barHeight};
    case TCaretStyle::Thin:
      return {0, 0, 1, LineHeight()};
    case TCaretStyle::Insert:
      break;
  }
  return {0, TopMargin(), 2, barHeight};
}

}  // namespace qm
