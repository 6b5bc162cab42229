// A controller attached to its pane: the pane's events reach the controller after the pane's
// own handling. Keys go through the kernel's key map to commands, printable characters and
// input-method results are typed, focus moves the caret in and out, the mouse selects and
// scrolls (once the mouse input is set), and painting and resizing go to the pane's display.
#pragma once

#include <cstdint>
#include <memory>
#include <string_view>

#include <QPoint>
#include <QRegion>

#include "editor/control/ControlerMouse.h"
#include "editor/document/MOXDef.h"
#include "editor/window/ObjectTimerWindow.h"
#include "editor/window/PaneCaretHost.h"
#include "platform/gui/PaneHandler.h"
#include "platform/rtl/Method.h"

namespace qm {

class TAutoScroller;
class TCaretControler;
class TClickAnalyzer;
class TMOXControler;
class TMouseSystem;
class TPaneDisplay;

// Called before any handling of a key press.
using TControlerKeyDownEvent = TMethod<void(TMOXControler& controler, TVirtualKey key, uint32_t keyData)>;
// Called after a key press ran the command it is bound to.
using TControlerCommandEvent = TMethod<void(TMOXControler& controler, int32_t command)>;

// A display-only binding takes only resizes and painting; every other event is the pane's.
enum class TPaneBindingKind : uint8_t { Full, DisplayOnly };

class TPaneControlerBinding : public TPaneHandler {
public:
  // Becomes the pane's handler and the controller's caret holder until destroyed; all four
  // must outlive the binding. The caret is shown in the pane only while it has the focus.
  TPaneControlerBinding(TPane& pane, TMOXControler& controler, TPaneDisplay& display, TCaretControler& caret,
                        TPaneBindingKind kind = TPaneBindingKind::Full);
  ~TPaneControlerBinding() override;
  // Deleted because the pane holds the binding by address.
  TPaneControlerBinding(const TPaneControlerBinding&) = delete;
  TPaneControlerBinding& operator=(const TPaneControlerBinding&) = delete;

  TControlerKeyDownEvent OnKeyDownHook;
  TControlerCommandEvent OnCommandHook;
  // A press inside the selection moved far enough to drag it (sender: the controller). The
  // handler runs the drag-and-drop; the button-up it swallows ends nothing here.
  TNotifyEvent OnStartDrag;

  // Mouse input: without it the pane's presses, moves and releases are ignored. The click
  // analyzer (the kernel's, shared by its panes) and the clock must outlive the binding.
  void SetMouseInput(TClickAnalyzer& clicks, const TMouseSystem& system);
  // Null until SetMouseInput.
  TControlerMouse* Mouse() const { return mouse_.get(); }

  // While the view is disabled keys and characters are ignored and left-button input only
  // raises the kernel's ClickViewHook (the window takes the input).
  void SetViewEnabled(bool enabled);
  bool ViewEnabled() const { return viewEnabled_; }
  // The kernel's middle-button auto-scroll, not owned; null when none. A key press stops it,
  // except Shift and Ctrl, which steer it.
  void SetAutoScroller(TAutoScroller* scroller);
  // A mouse-button drag runs: keys and characters wait for its end.
  void SetButtonDragging(bool dragging) { buttonDragging_ = dragging; }
  bool ButtonDragging() const { return buttonDragging_; }

  bool Composing() const { return composing_; }
  // Ctrl went down alone and is still held (a link under the pointer shows the hand).
  bool CtrlTracking() const { return ctrlTracking_; }
  bool Focused() const { return focused_; }

  // The caret's client point held inside the text area and its visible rows: where the
  // composition text and a keyboard context menu go.
  QPoint CaretAnchor() const;

  // TPaneHandler
  void PaneResized(TPane& pane) override;
  void PanePaint(TPane& pane, const QRegion& invalid) override;
  void PaneFocusIn(TPane& pane) override;
  void PaneFocusOut(TPane& pane) override;
  void PaneKeyDown(TPane& pane, TVirtualKey key, uint32_t keyData) override;
  void PaneKeyUp(TPane& pane, TVirtualKey key, uint32_t keyData) override;
  void PaneChar(TPane& pane, std::u16string_view text, uint32_t keyData) override;
  void PaneCompositionStart(TPane& pane) override;
  void PaneCompositionResult(TPane& pane, std::u16string_view text) override;
  void PaneCompositionEnd(TPane& pane) override;
  void PaneMouseWheel(TPane& pane, int delta, const TMouseInput& input) override;
  bool PaneContextMenu(TPane& pane, QPoint& screenPos, bool fromKeyboard) override;
  void PaneFontChanged(TPane& pane) override;
  void PaneMouseDown(TPane& pane, const TMouseInput& input) override;
  void PaneMouseUp(TPane& pane, const TMouseInput& input) override;
  void PaneMouseMove(TPane& pane, const TMouseInput& input) override;
  bool PaneSetCursor(TPane& pane, QPoint client) override;
  void PaneCaptureChanged(TPane& pane) override;
  void PaneMessage(TPane& pane, TMessage& message) override;

private:
  bool TakesKeys() const;
  bool TakesMouse() const { return kind_ == TPaneBindingKind::Full && mouse_ != nullptr; }
  void SetCtrlTracking(bool tracking);
  void ShowPointer(TObject* sender);
  void StartDrag(TObject* sender);
  void KeyDown(TVirtualKey key, uint32_t keyData);
  // Shift and Ctrl as held now, with the key itself when it is one of them; Alt from the key data.
  static Qt::KeyboardModifiers ShiftState(TVirtualKey key, uint32_t keyData);
  void ChoosePointer();
  void InvalidateSelectionIfFocusBound();
  void PlaceComposition();
  void SetCompositionFont();
  // The view follows a caret that the pane's input moved away from before; a scroll that
  // leaves the caret where it was (a page down) stays.
  void FollowCaretFrom(TLinePosition before);

  TPane& pane_;
  TMOXControler& controler_;
  TPaneDisplay& display_;
  TCaretControler& caret_;
  TPaneCaretHost caretHost_;
  TPaneBindingKind kind_;
  TAutoScroller* autoScroller_ = nullptr;
  bool viewEnabled_ = true;
  bool buttonDragging_ = false;
  // A press arrived and its release has not: a double click that follows is the same click.
  bool pressUnreleased_ = false;
  bool composing_ = false;
  bool ctrlTracking_ = false;
  bool focused_ = false;
  // The timer window goes after the mouse input, whose drag timer it carries.
  std::unique_ptr<TObjectTimerWindow> timerWindow_;
  std::unique_ptr<TControlerMouse> mouse_;
};

}  // namespace qm
