// A controller attached to its pane: the pane's events reach the controller after the pane's
// own handling. Keys go through the kernel's key map to commands, printable characters and
// input-method results are typed, focus moves the caret in and out, and painting and resizing
// go to the pane's display.
#pragma once

#include <cstdint>
#include <string_view>

#include <QPoint>
#include <QRegion>

#include "editor/window/PaneCaretHost.h"
#include "platform/gui/PaneHandler.h"
#include "platform/rtl/Method.h"

namespace qm {

class TAutoScroller;
class TCaretControler;
class TMOXControler;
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

  // While the view is disabled keys and characters are ignored (the window takes the input).
  void SetViewEnabled(bool enabled) { viewEnabled_ = enabled; }
  bool ViewEnabled() const { return viewEnabled_; }
  // The kernel's middle-button auto-scroll, not owned; null when none. A key press stops it,
  // except Shift and Ctrl, which steer it.
  void SetAutoScroller(TAutoScroller* scroller) { autoScroller_ = scroller; }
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
  // Mouse presses, moves, releases, the pointer shape, capture changes and timer messages
  // belong to the mouse input, which overrides them here.

private:
  bool TakesKeys() const;
  void KeyDown(TVirtualKey key, uint32_t keyData);
  // Shift and Ctrl as held now, with the key itself when it is one of them; Alt from the key data.
  static Qt::KeyboardModifiers ShiftState(TVirtualKey key, uint32_t keyData);
  void ChoosePointer();
  void InvalidateSelectionIfFocusBound();
  void PlaceComposition();
  void SetCompositionFont();

  TPane& pane_;
  TMOXControler& controler_;
  TPaneDisplay& display_;
  TCaretControler& caret_;
  TPaneCaretHost caretHost_;
  TPaneBindingKind kind_;
  TAutoScroller* autoScroller_ = nullptr;
  bool viewEnabled_ = true;
  bool buttonDragging_ = false;
  bool composing_ = false;
  bool ctrlTracking_ = false;
  bool focused_ = false;
};

}  // namespace qm
