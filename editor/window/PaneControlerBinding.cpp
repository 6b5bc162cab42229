// A controller attached to its pane.
#include "editor/window/PaneControlerBinding.h"

#include <algorithm>
#include <limits>

#include <QCursor>
#include <QGuiApplication>

#include "editor/control/AutoScroller.h"
#include "editor/control/ClickAnalyzer.h"
#include "editor/control/CaretControler.h"
#include "editor/control/MOXControler.h"
#include "editor/control/MOXKernel.h"
#include "editor/window/FontTableKernelFont.h"
#include "editor/window/PaneDisplay.h"
#include "editor/window/TypedText.h"
#include "platform/gui/Pane.h"

namespace qm {

namespace {

// Joins a pane to its controller: the pane's events come in as handler calls and go out as
// commands, inserted text, mouse input and paint requests. Focus decides when the caret is
// attached, and the input method's window is put back at the caret after edits and commands. Mouse
// events go through mouse_, which exists once SetMouseInput has run; after them its drag state is
// copied, and KeyDown and PaneChar ignore input while buttonDragging_ is set. Caret, keyboard and
// composition work is done for the Full kind of binding.
QRect RectOf(const TPaneRect& area) { return QRect(area.Left, area.Top, area.Right - area.Left, area.Bottom - area.Top); }

TCursor CursorOfPointer(TMousePointer pointer) {
  switch (pointer) {
    case TMousePointer::Hidden:
      return crNone;
    case TMousePointer::Arrow:
      return crArrow;
    case TMousePointer::IBeam:
      return crIBeam;
    case TMousePointer::Hand:
      return crHandPoint;
    case TMousePointer::Default:
      break;
  }
  return crDefault;
}

}  // namespace

// Takes over as the pane's handler and lays the controller out at the pane's present size. A pane
// that already has the focus will send no focus-in for it, so that step is run by hand. Pane,
// controller and caret must outlive the binding, whose destructor still uses them.
TPaneControlerBinding::TPaneControlerBinding(TPane& pane, TMOXControler& controler, TPaneDisplay& display,
                                             TCaretControler& caret, TPaneBindingKind kind)
    : pane_(pane), controler_(controler), display_(display), caret_(caret), caretHost_(pane), kind_(kind) {
  pane_.SetHandler(this);
  controler_.UpdateLayout(pane_.width(), pane_.height());
  if (pane_.hasFocus()) PaneFocusIn(pane_);
}

TPaneControlerBinding::~TPaneControlerBinding() {
  // Pane and controller may have been given another handler or caret since; those are left in
  // place.
  if (pane_.Handler() == this) pane_.SetHandler(nullptr);
  if (controler_.CaretControler() == &caret_) controler_.SetCaretControler(nullptr);
  caret_.Detach();
}

bool TPaneControlerBinding::TakesKeys() const { return kind_ == TPaneBindingKind::Full && viewEnabled_; }

void TPaneControlerBinding::PaneResized(TPane& pane) { controler_.UpdateLayout(pane.width(), pane.height()); }

void TPaneControlerBinding::PanePaint(TPane&, const QRegion& invalid) { display_.Paint(invalid); }

void TPaneControlerBinding::PaneFocusIn(TPane&) {
  // The focused_ test makes a repeated focus-in harmless, such as one after the constructor's own
  // call. The flag must be set before PlaceComposition, which does nothing without it.
  if (kind_ != TPaneBindingKind::Full || focused_) return;
  focused_ = true;
  InvalidateSelectionIfFocusBound();
  // The controller shows the caret it is given, so it gets it only once the host is there.
  caret_.Attach(caretHost_);
  controler_.SetCaretControler(&caret_);
  SetCompositionFont();
  PlaceComposition();
}

void TPaneControlerBinding::PaneFocusOut(TPane&) {
  if (kind_ != TPaneBindingKind::Full || !focused_) return;
  focused_ = false;
  SetCtrlTracking(false);
  // The reverse of focus-in: the controller lets go of the caret before the caret loses its host.
  controler_.SetCaretControler(nullptr);
  caret_.Detach();
  controler_.FinishSmoothScroll();
  InvalidateSelectionIfFocusBound();
}

void TPaneControlerBinding::InvalidateSelectionIfFocusBound() {
  if (!controler_.Kernel().GetHideSelection() || controler_.Selection().Mode() == TSelectionMode::None) return;
  TMOXSelectionInfo info;
  controler_.GetSelection(info);
  // The selection may run backwards: start 9 and end 4 give first 4 and last 9, so 6 rows are
  // repainted, both ends included.
  const int32_t first = std::min(info.SelStart.Index, info.SelEnd.Index);
  const int32_t last = std::max(info.SelStart.Index, info.SelEnd.Index);
  controler_.InvalidateRows(first, last - first + 1);
}

void TPaneControlerBinding::PaneKeyDown(TPane&, TVirtualKey key, uint32_t keyData) {
  if (TakesKeys()) KeyDown(key, keyData);
}

void TPaneControlerBinding::KeyDown(TVirtualKey key, uint32_t keyData) {
  // During auto-scroll, Shift and Control are swallowed and leave it running. Another key stops it
  // and then goes on to do its normal work.
  if (autoScroller_ && autoScroller_->IsActive()) {
    if (key == VK_SHIFT || key == VK_CONTROL) return;
    autoScroller_->Stop();
  }
  if (buttonDragging_) return;
  // Runs before the loading test, so the hook sees keys even while the kernel is loading and
  // commands are refused.
  if (OnKeyDownHook) OnKeyDownHook(controler_, key, keyData);
  TMOXKernel& kernel = controler_.Kernel();
  if (kernel.Loading()) return;
  const Qt::KeyboardModifiers held = ShiftState(key, keyData);
  if (key == VK_SHIFT || key == VK_CONTROL) {
    // Tracking starts when Control is the sole modifier; Control pressed with Shift or Alt held
    // does not start it.
    if (!ctrlTracking_ && held == Qt::ControlModifier) {
      SetCtrlTracking(true);
      ChoosePointer();
    }
  } else if (key != VK_MENU && key != VK_LWIN && key != VK_APPS && kernel.Options.AutoHideCursor) {
    if (mouse_)
      mouse_->HidePointer();
    else
      pane_.SetPointerShape(crNone);
  }
  const TShortCut shortcut = MakeShortCut(key, held);
  int32_t command = 0;
  if (shortcut == 0 || !kernel.KeyMap().GetFuncCode(shortcut, command)) return;
  // The caret is compared before and after, so a command that leaves it in place, for instance one
  // that just scrolls, does not have the view pulled back to the caret.
  const TLinePosition before = controler_.Caret();
  controler_.ExecuteCommand(command);
  FollowCaretFrom(before);
  PlaceComposition();
  if (OnCommandHook) OnCommandHook(controler_, command);
}

Qt::KeyboardModifiers TPaneControlerBinding::ShiftState(TVirtualKey key, uint32_t keyData) {
  // Shift and Control come from the toolkit, with the key being pressed added in case its state is
  // not reported yet. Alt is read from keyData, and other modifiers are dropped.
  Qt::KeyboardModifiers held =
      QGuiApplication::keyboardModifiers() & (Qt::ShiftModifier | Qt::ControlModifier);
  if (key == VK_SHIFT) held |= Qt::ShiftModifier;
  if (key == VK_CONTROL) held |= Qt::ControlModifier;
  if (keyData & kKeyDataAlt) held |= Qt::AltModifier;
  return held;
}

void TPaneControlerBinding::PaneKeyUp(TPane&, TVirtualKey key, uint32_t) {
  if (!TakesKeys() || key != VK_CONTROL || !ctrlTracking_) return;
  SetCtrlTracking(false);
  // A pointer hidden by typing stays hidden when Control is released.
  if (pane_.PointerShape() != crNone) ChoosePointer();
}

void TPaneControlerBinding::ChoosePointer() {
  const QPoint at = pane_.mapFromGlobal(QCursor::pos());
  if (TakesMouse()) mouse_->ChoosePointer(at.x(), at.y());
  // Outside the pane, or when the mouse is not taken, PaneSetCursor returns false and the default
  // shape is used.
  if (!PaneSetCursor(pane_, at)) pane_.SetPointerShape(crDefault);
}

void TPaneControlerBinding::SetCtrlTracking(bool tracking) {
  ctrlTracking_ = tracking;
  if (mouse_) mouse_->SetCtrlTracking(tracking);
}

void TPaneControlerBinding::PaneChar(TPane&, std::u16string_view text, uint32_t keyData) {
  if (!TakesKeys() || buttonDragging_) return;
  if ((keyData & kKeyDataAlt) || !ModifiersType(QGuiApplication::keyboardModifiers())) return;
  const std::u16string typed = PrintableText(text);
  // InsertChars takes a 32-bit length, so longer text is refused whole rather than cut by the
  // cast.
  if (typed.empty() || typed.size() > static_cast<size_t>(std::numeric_limits<int32_t>::max())) return;
  const TLinePosition before = controler_.Caret();
  controler_.InsertChars(typed.data(), static_cast<int32_t>(typed.size()));
  FollowCaretFrom(before);
  PlaceComposition();
}

void TPaneControlerBinding::PaneCompositionStart(TPane&) {
  if (kind_ != TPaneBindingKind::Full) return;
  // The flag pairs one Hide with one Show: a repeated start does not hide twice, and an end
  // without a start shows nothing.
  if (!composing_) {
    // The composition text stands where the caret is; the caret would show through it.
    caret_.Hide();
    composing_ = true;
  }
  PlaceComposition();
}

void TPaneControlerBinding::PaneCompositionResult(TPane&, std::u16string_view text) {
  if (kind_ != TPaneBindingKind::Full || text.empty()) return;
  if (text.size() > static_cast<size_t>(std::numeric_limits<int32_t>::max())) return;
  // One typing operation, so the whole result is one undo step.
  const TLinePosition before = controler_.Caret();
  controler_.InsertChars(text.data(), static_cast<int32_t>(text.size()));
  FollowCaretFrom(before);
  PlaceComposition();
}

void TPaneControlerBinding::FollowCaretFrom(TLinePosition before) {
  if (!(controler_.Caret() == before)) controler_.ScrollToCaret();
}

void TPaneControlerBinding::PaneCompositionEnd(TPane&) {
  if (!composing_) return;
  composing_ = false;
  caret_.Show();
}

void TPaneControlerBinding::PaneMouseWheel(TPane&, int, const TMouseInput&) {
  if (kind_ != TPaneBindingKind::Full) return;
  if (!buttonDragging_ && autoScroller_ && autoScroller_->IsHold()) autoScroller_->Stop();
}

bool TPaneControlerBinding::PaneContextMenu(TPane& pane, QPoint& screenPos, bool fromKeyboard) {
  // A menu opened by key has no useful mouse point, so it is moved to the caret through the
  // caller's screenPos.
  if (kind_ == TPaneBindingKind::Full && fromKeyboard) screenPos = pane.mapToGlobal(CaretAnchor());
  return false;
}

void TPaneControlerBinding::PaneFontChanged(TPane&) {
  if (kind_ != TPaneBindingKind::Full) return;
  // The caret is placed first because the composition window is put where CaretPoint says.
  controler_.PlaceCaret();
  SetCompositionFont();
  PlaceComposition();
}

QPoint TPaneControlerBinding::CaretAnchor() const {
  const TPaneRect& text = controler_.TextRect();
  const TCaretPoint caret = controler_.CaretPoint();
  const int32_t rowHeight = controler_.Kernel().RowHeight();
  // Keeps the anchor inside the text area even when the caret is scrolled out of view. With Top 0,
  // 10 rows per page and row height 16 the last top is 144, so a caret at y 400 gives 144. The
  // std::max calls keep the upper bound from falling below the lower, which std::clamp does not
  // allow.
  const int32_t lastTop = text.Top + std::max(controler_.RowsPerPage() - 1, 0) * rowHeight;
  const int32_t x = std::clamp(caret.X, text.Left, std::max(text.Left, text.Right - 1));
  const int32_t y = std::clamp(caret.Y, text.Top, std::max(text.Top, lastTop));
  return QPoint(x, y);
}

void TPaneControlerBinding::PlaceComposition() {
  if (focused_) pane_.SetCompositionWindow(CaretAnchor(), RectOf(controler_.TextRect()));
}

void TPaneControlerBinding::SetCompositionFont() {
  // A kernel font of another type, or none, leaves the composition font as it was.
  if (auto* font = dynamic_cast<TFontTableKernelFont*>(controler_.Kernel().Font())) pane_.SetCompositionFont(font->LogFont());
}

void TPaneControlerBinding::SetMouseInput(TClickAnalyzer& clicks, const TMouseSystem& system) {
  // Destroyed before timerWindow_ is replaced, since the old mouse input was built on the old
  // timer window.
  mouse_.reset();
  // A drag of the old mouse input ended with it; keys must not wait for its button.
  SetButtonDragging(false);
  timerWindow_ = std::make_unique<TObjectTimerWindow>(&pane_);
  mouse_ = std::make_unique<TControlerMouse>(controler_, clicks, system, *timerWindow_);
  mouse_->OnPointerChanged = TNotifyEvent::Of<&TPaneControlerBinding::ShowPointer>(this);
  mouse_->OnStartDrag = TNotifyEvent::Of<&TPaneControlerBinding::StartDrag>(this);
  // These three may have been set before there was a mouse_; the binding keeps its own copies so
  // that new mouse input starts in the same state.
  mouse_->SetViewEnabled(viewEnabled_);
  mouse_->SetAutoScroller(autoScroller_);
  mouse_->SetCtrlTracking(ctrlTracking_);
}

void TPaneControlerBinding::SetViewEnabled(bool enabled) {
  viewEnabled_ = enabled;
  if (mouse_) mouse_->SetViewEnabled(enabled);
}

void TPaneControlerBinding::SetAutoScroller(TAutoScroller* scroller) {
  // The scroller is not owned: it must stay alive until another one or null is set here.
  autoScroller_ = scroller;
  if (mouse_) mouse_->SetAutoScroller(scroller);
}

void TPaneControlerBinding::PaneMouseDown(TPane& pane, const TMouseInput& input) {
  // Every click is counted by the click analyzer. The toolkit reports a second click as a
  // double click, on some platforms after a press of its own and on others instead of one:
  // it counts as the press unless that press came already.
  if (!TakesMouse() || (input.DoubleClick && pressUnreleased_)) return;
  // Down, up, double click lets the last through as a press, because the release cleared the flag;
  // down, up, down, double click drops it, because the second down set the flag again.
  pressUnreleased_ = true;
  // Focus is asked for before the click is passed on, so the caret can be attached by the time the
  // controller acts on it.
  if (input.Button == Qt::LeftButton || input.Button == Qt::RightButton || input.Button == Qt::MiddleButton)
    pane.setFocus(Qt::MouseFocusReason);
  const bool alt = input.Modifiers.testFlag(Qt::AltModifier);
  if (input.Button == Qt::LeftButton)
    mouse_->LeftButtonDown(input.KeyState, alt, input.Point.x(), input.Point.y());
  else if (input.Button == Qt::MiddleButton)
    mouse_->MiddleButtonDown(input.Point.x(), input.Point.y());
  SetButtonDragging(mouse_->Dragging());
}

void TPaneControlerBinding::PaneMouseUp(TPane&, const TMouseInput& input) {
  // Cleared ahead of the tests, so a release of another button, or one while the mouse is not
  // taken, does not leave it set.
  pressUnreleased_ = false;
  if (!TakesMouse() || input.Button != Qt::LeftButton) return;
  mouse_->LeftButtonUp(input.Point.x(), input.Point.y());
  SetButtonDragging(mouse_->Dragging());
}

void TPaneControlerBinding::PaneMouseMove(TPane&, const TMouseInput& input) {
  if (!TakesMouse()) return;
  mouse_->MouseMove(input.KeyState, input.Modifiers.testFlag(Qt::AltModifier), input.Point.x(), input.Point.y());
  SetButtonDragging(mouse_->Dragging());
}

void TPaneControlerBinding::PaneCaptureChanged(TPane&) {
  if (!TakesMouse()) return;
  mouse_->CaptureChanged();
  SetButtonDragging(mouse_->Dragging());
}

bool TPaneControlerBinding::PaneSetCursor(TPane& pane, QPoint client) {
  if (!TakesMouse() || !pane.rect().contains(client)) return false;
  pane.SetPointerShape(CursorOfPointer(mouse_->Pointer()));
  return true;
}

void TPaneControlerBinding::PaneMessage(TPane&, TMessage& message) {
  // Timers set through timerWindow_ come back as messages to the pane. Ids are 32 bits wide; a
  // larger WParam is skipped, as the cast could turn it into the id of another timer.
  if (TakesMouse() && message.Msg == WM_TIMER && message.WParam <= UINT32_MAX)
    mouse_->HandleTimer(static_cast<uint32_t>(message.WParam));
}

void TPaneControlerBinding::ShowPointer(TObject*) { pane_.SetPointerShape(CursorOfPointer(mouse_->Pointer())); }

void TPaneControlerBinding::StartDrag(TObject* sender) {
  // Done before the handler is called, which may run the whole drag before it returns; keys would
  // otherwise stay blocked meanwhile.
  SetButtonDragging(false);
  // The drag takes the button-up: the next double click is a press of its own.
  pressUnreleased_ = false;
  if (OnStartDrag) OnStartDrag(sender);
}

}  // namespace qm
