// A pane's mouse input for its controller: presses, moves, releases, capture loss and the drag
// timer turned into caret placement and selections (single, double and triple clicks, box and
// line drags, number-column clicks), the scrolling of a drag beyond the text, the start of a
// drag-and-drop from inside the selection, the middle-button auto-scroll and the pointer shape.
#pragma once

#include <cstdint>

#include "editor/control/CastWinTimer.h"
#include "editor/control/TimedScroll.h"
#include "editor/document/MOXDef.h"
#include "foundation/NotifyStore.h"
#include "platform/rtl/Method.h"

namespace qm {

class TAutoScroller;
class TCaretControler;
class TClickAnalyzer;
class TMOXControler;
class TMouseSystem;
class TTimerWindow;

// Bits of the key-state word mouse messages carry.
inline constexpr uint32_t kMouseLeftButton = 0x01;
inline constexpr uint32_t kMouseShift = 0x04;
inline constexpr uint32_t kMouseCtrl = 0x08;

// The pointer shape the pane shows over the controller; the window side maps it to a cursor.
enum class TMousePointer : uint8_t { Default, Hidden, Arrow, IBeam, Hand };
// What a button drag selects.
enum class TMouseSelectMode : uint8_t { Stream = 0, Line = 1, Box = 2 };

class TControlerMouse : public TObject {
public:
  static constexpr uint32_t kDragTimerId = 100;
  // Pixels a press inside the selection must move on either axis to start a drag-and-drop.
  static constexpr int32_t kDragStartDistance = 4;

  // All four must outlive this object; the click analyzer is the kernel's, shared by its panes.
  TControlerMouse(TMOXControler& controler, TClickAnalyzer& clicks, const TMouseSystem& system,
                  TTimerWindow& timerWindow);
  ~TControlerMouse() override;
  // Deleted because the drag timer and the auto-scroll call back by address.
  TControlerMouse(const TControlerMouse&) = delete;
  TControlerMouse& operator=(const TControlerMouse&) = delete;

  // A press inside the selection moved far enough: the handler runs the drag-and-drop (a
  // nested loop that swallows the button-up). Sender: the controller.
  TNotifyEvent OnStartDrag;
  // The pointer shape changed and should be shown at once. Sender: this object.
  TNotifyEvent OnPointerChanged;

  // Off: left presses and left-button moves only raise the kernel's ClickViewHook.
  void SetViewEnabled(bool enabled) { viewEnabled_ = enabled; }
  bool ViewEnabled() const { return viewEnabled_; }
  // Ctrl went down alone and is held: a press first asks for a link, and a link shows the hand.
  void SetCtrlTracking(bool tracking) { ctrlTracking_ = tracking; }
  // Not owned; null: the middle button is left to the pane. It must outlive this object or be
  // replaced first: an auto-scroll started from here calls back here, so it stops then.
  void SetAutoScroller(TAutoScroller* scroller);

  // Each with the key-state word, whether Alt is held, and the client point.
  void LeftButtonDown(uint32_t keyState, bool alt, int32_t x, int32_t y);
  void MouseMove(uint32_t keyState, bool alt, int32_t x, int32_t y);
  void LeftButtonUp(int32_t x, int32_t y);
  // Acts as a button-up where the pointer was last seen.
  void CaptureChanged();
  // False when the pane's own handling applies (the kernel's auto-scroll option is off or
  // there is no auto-scroller).
  bool MiddleButtonDown(int32_t x, int32_t y);
  // The drag timer's routines: scroll while the pointer is beyond the text and follow it.
  void DragScrollTick();
  void LineDragScrollTick();
  // For the pane's timer messages: true when id is the drag timer's.
  bool HandleTimer(uint32_t id) { return timer_.HandleTimer(id); }

  TMousePointer Pointer() const { return pointer_; }
  // Chooses the shape for the point now (after Ctrl went down or up).
  void ChoosePointer(int32_t x, int32_t y);
  // Typing hides the pointer until it moves.
  void HidePointer() { SetPointer(TMousePointer::Hidden); }

  bool Dragging() const { return dragging_; }
  TMouseSelectMode SelectMode() const { return selectMode_; }
  bool WordSelect() const { return wordSelect_; }
  bool DragStartPending() const { return dragStartPending_; }
  bool NumberClickPending() const { return numberClickPending_; }

private:
  struct TPoint {
    int32_t X = -1;
    int32_t Y = -1;
    friend bool operator==(const TPoint&, const TPoint&) = default;
  };

  // Presses (ControlerMouse.cpp).
  void TextAreaDown(uint32_t keyState, int32_t x, int32_t y);
  void SingleClick(uint32_t keyState, int32_t x, int32_t y);
  void DoubleClick(int32_t x, int32_t y);
  void NumberColumnDown(uint32_t keyState, int32_t x, int32_t y);
  void StartLineDrag(int32_t row);
  void StartDragTimer();
  void EndButton(int32_t x, int32_t y);
  bool QueryHotspot(int32_t x, int32_t y, TLinePosition& start, TLinePosition& end);
  bool InsideSelection(int32_t x, int32_t y);
  TMousePointer PointerAt(int32_t x, int32_t y);
  void SetPointer(TMousePointer pointer);
  void HideCaretForDrag();
  void ShowCaretAfterDrag();
  void AutoScroll(TObject* sender, int32_t horzSteps, int32_t vertSteps);
  void StopOwnAutoScroll();

  // Following the pointer (ControlerMouseDrag.cpp).
  void DragMove(int32_t x, int32_t y);
  void FollowPointer(int32_t x, int32_t y);
  void ExtendByWords(int32_t x, int32_t y);
  void ExtendLines(int32_t row);
  void SelectBox(TLinePosition anchor, TLinePosition corner);
  void SelectStream(TLinePosition anchor, TLinePosition end);
  void PlaceCaretKeepingSelection(TLinePosition pos);
  void DragTick(TObject* sender);
  void ScrollBySteps(const TScrollSteps& steps);

  TMOXControler& controler_;
  TClickAnalyzer& clicks_;
  const TMouseSystem& system_;
  TCastWinTimer timer_{kDragTimerId};
  TAutoScroller* autoScroller_ = nullptr;
  // An auto-scroll was started from here and may still call back.
  bool autoScrollStarted_ = false;
  bool viewEnabled_ = true;
  bool ctrlTracking_ = false;

  bool dragging_ = false;
  TMouseSelectMode selectMode_ = TMouseSelectMode::Stream;
  bool wordSelect_ = false;
  // The double-clicked word a word drag keeps selected.
  TLinePosition wordStart_;
  TLinePosition wordEnd_;
  // The fixed corner of a box drag, a column in its offset.
  TLinePosition boxAnchor_;
  bool dragStartPending_ = false;
  TPoint pressPoint_;
  bool numberClickPending_ = false;
  int32_t pressRow_ = 0;
  TTimedScroll scroll_;
  // The pointer where it was last seen: the drag timer and capture loss act there.
  TPoint lastPoint_;
  TPoint hover_;
  TMousePointer pointer_ = TMousePointer::Default;
  // The caret controller a line drag hid the caret on.
  TCaretControler* hiddenCaret_ = nullptr;
};

}  // namespace qm
