// One pane's controller over its kernel's document: the caret, selection, scroll state and
// input mode of the pane, the edit engine through which every change of text made by the pane
// reaches the document and the undo history, and the commands and operations built on it.
// It holds no window: painting, caret display, keys and mouse attach to it from outside.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "editor/control/BoxList.h"
#include "editor/control/CaretControler.h"
#include "editor/control/ControlerClipboard.h"
#include "editor/control/ControlerScrollStepper.h"
#include "editor/control/EditApplier.h"
#include "editor/control/KernelCodes.h"
#include "editor/control/MOXSelectionInfo.h"
#include "editor/control/PaneRect.h"
#include "editor/control/SelectAnalyzer.h"
#include "editor/control/UpdateDrawAnalyzer.h"
#include "editor/document/StreamProcs.h"
#include "foundation/NotifyStore.h"

namespace qm {

class TMOXKernel;
class TMOXLineAnalyzer;
class TMOXDocument;
class TControlerSmoothScroll;

enum class TInputMode : uint8_t { Insert = 0, Overwrite = 1 };

// The pixels the picture moved by in one smooth-scroll step (negative: up or left).
using TSmoothStepEvent = TMethod<void(TObject* sender, int32_t dx, int32_t dy)>;

class TMOXControler : public TObject, public TEditApplier {
public:
  // Rows a skip motion moves.
  static constexpr int32_t kSkipRows = 4;
  // Wheel units per notch.
  static constexpr int32_t kWheelNotch = 120;

  // Registers with the kernel as one of its views.
  explicit TMOXControler(TMOXKernel& kernel);
  ~TMOXControler() override;
  // Deleted because the kernel holds the controller by address.
  TMOXControler(const TMOXControler&) = delete;
  TMOXControler& operator=(const TMOXControler&) = delete;

  TMOXKernel& Kernel() { return kernel_; }
  // Not owned; null detaches. Without a clipboard, copy and paste return false.
  void SetClipboard(TControlerClipboard* clipboard) { clipboard_ = clipboard; }
  // Not owned; null detaches. Without a stepper every scroll jumps. The controller makes its
  // own when the editor services have a smooth-scroll thread.
  void SetScrollStepper(TControlerScrollStepper* stepper) { stepper_ = stepper; }
  // The pane's caret, not owned; null detaches. The controller shows it where the caret is
  // after every display update, and hides it meanwhile.
  void SetCaretControler(TCaretControler* caret);
  TCaretControler* CaretControler() const { return caretControler_; }

  // Told at the end of the outermost selection bracket when the selection or caret changed.
  TNotifyEvent OnSelectionChanged;
  // Told at the end of the outermost display bracket that changed the picture: the pane moves
  // and repaints as UpdateDraw() records, before the caret is shown again.
  TNotifyEvent OnDisplayUpdated;
  // Told when the first visible row or column or the number of rows changed (the scroll bars).
  TNotifyEvent OnScrolled;
  // Told after each smooth-scroll step, once the position and pixel offsets are the step's:
  // the pane moves its picture by the pixels and paints the rows the move uncovered.
  TSmoothStepEvent OnSmoothStepped;

  // State.
  TLinePosition Caret() const { return caret_; }
  // The pixel x the caret keeps across vertical motions.
  int32_t CaretGoalX() const { return goalX_; }
  // The box corner's column while a box selection is made; the caret is drawn there.
  int32_t BoxColumn() const { return boxColumn_; }
  TInputMode InputMode() const { return inputMode_; }
  void SetInputMode(TInputMode mode);
  TSelectAnalyzer& Selection() { return selection_; }
  int32_t TopRow() const { return topRow_; }
  int32_t LeftColumn() const { return leftColumn_; }
  int32_t RowsPerPage() const { return rowsPerPage_; }
  int32_t ColumnsPerPage() const { return columnsPerPage_; }
  const TPaneRect& TextRect() const { return textRect_; }
  const TPaneRect& NumberRect() const { return numberRect_; }
  const TPaneRect& GaugeRect() const { return gaugeRect_; }
  // The row slots a display update tracks: the wholly visible rows and a partly visible one.
  int32_t TrackedRows() const { return trackedRows_; }
  // What the current (or, inside OnDisplayUpdated, the ending) display update changed.
  const TUpdateDrawAnalyzer& UpdateDraw() const { return updateDraw_; }
  // Marks document rows to be painted at the end of the display update (one is opened when
  // none is); rows off the screen are ignored.
  void InvalidateRows(int32_t firstRow, int32_t count);
  void InvalidateAllRows();
  // How far the picture stands off the row and column grid while a smooth scroll runs (from
  // minus one row or cell to 0); the painter adds them to every row.
  int32_t ScrollOffsetX() const { return scrollOffsetX_; }
  int32_t ScrollOffsetY() const { return scrollOffsetY_; }
  // Lays out the three areas in a client area of the given size. The kernel's changes of the
  // metrics, the number column or the gauge lay them out again in the same size.
  void UpdateLayout(int32_t clientWidth, int32_t clientHeight);

  bool CanOperate() const;
  bool CanEdit() const;

  // Brackets; only the outermost pair acts.
  void BeginSelChange();
  void EndSelChange();
  void BeginDisplayUpdate();
  void EndDisplayUpdate();
  void BeginCaretKeep();
  void EndCaretKeep();

  static int32_t ScrollAccel(int32_t delta) { return delta > -5 && delta < 5 ? delta : 2 * delta; }
  // Positive deltas scroll towards the top; a notch scrolls rowsPerNotch rows, the kernel's
  // wheel count when 0.
  void Wheel(int32_t delta, bool fast, bool twice, int32_t rowsPerNotch = 0);
  int32_t WheelRemainder() const { return wheelAccumulator_; }

  // Edit engine: each call raises the kernel's edit-begin and edit-end events and leaves the
  // caret where the change ends. Callers run it inside an editing bracket.
  bool DeleteStream(TLinePosition a, TLinePosition b);
  // The offsets of a box are columns.
  bool DeleteBox(TLinePosition start, TLinePosition end);
  bool DeleteSelectionRaw();
  bool InsertCore(TLinePosition pos, int32_t count, bool overwrite, TReadProc readProc, void* readData);
  // For a source without a known length: at most maxCount units; a gap is filled with spaces.
  bool InsertFromReader(TLinePosition pos, int32_t maxCount, bool overwrite, TReadProc readProc, void* readData);
  bool OverwriteCore(TLinePosition pos, int32_t count, TLinePosition& newPos, TReadProc readProc, void* readData);
  bool OverwriteFromReader(TLinePosition pos, int32_t maxCount, TLinePosition& newPos, TReadProc readProc,
                           void* readData);
  bool ReplaceCore(TLinePosition startPos, TLinePosition endPos, int32_t count, TReadProc readProc, void* readData);
  // The box-text layout; the whole stream is checked before anything changes.
  bool InsertBox(TLinePosition pos, TReadProc readProc, void* readData);
  void DeleteCount(TLinePosition pos, int32_t count);
  // A stream selection from dragStart to dragEnd dragged within this document and dropped at
  // dropPos: the range goes and units of its text, read from the source, go in where the drop
  // lands once the range is gone. False for a drop inside the range.
  bool MoveDropped(TLinePosition dropPos, TLinePosition dragStart, TLinePosition dragEnd, int32_t units,
                   TReadProc readProc, void* readData);
  void AutoIndentFill();
  bool ClearSelection();
  // The byte size of the box-text stream WriteBox makes; 0 and an empty list when no
  // character lies between the corners' columns.
  int64_t BuildBoxList(TLinePosition a, TLinePosition b, TBoxList& list);
  void WriteBox(const TBoxList& list, TWriteProc writeProc, void* writeData);
  // The indentation width of the nearest line above row that holds more than blanks; the
  // result is that line's first row, -1 for row 0.
  int32_t MeasureIndent(int32_t row, int32_t& width);
  int32_t GetGapSpaces(TLinePosition pos);
  void GetGapFill(TLinePosition pos, int32_t& spaces, int32_t& tabs);

  // Operations; an editing one is one undo step and returns false when refused.
  bool ExecuteCommand(int32_t code);
  bool CopyToClipboard();
  bool CutToClipboard();
  bool PasteFromClipboard();
  bool DeleteSelection();
  bool InsertText(TLinePosition pos, const char16_t* text, int32_t length);
  bool InsertChars(const char16_t* text, int32_t count);
  bool InsertCharsFrom(int32_t count, TReadProc readProc, void* readData);
  bool ReplaceText(TLinePosition startPos, TLinePosition endPos, int32_t length, const char16_t* text);
  bool ReplaceTextFrom(TLinePosition startPos, TLinePosition endPos, int32_t length, TReadProc readProc,
                       void* readData);
  bool Undo();
  bool Redo();
  bool Indent();
  bool Unindent();
  bool SelectAll();
  void SetSelection(const TMOXSelectionInfo& info);
  void GetSelection(TMOXSelectionInfo& info);
  bool ScrollToCaret();
  bool ScrollCaretToCenter();
  bool ScrollBy(int32_t columns, int32_t rows);
  void SetTopRow(int32_t row);
  // 0 .. the kernel's column limit less one.
  void SetLeftColumn(int32_t column);
  bool LineToRow(int32_t line, int32_t& row);
  void RowPosToLinePos(TLinePosition rowPos, TLinePosition& linePos);
  bool TextPointToPos(int32_t x, int32_t y, TLinePosition& pos);
  bool PointToPos(int32_t x, int32_t y, bool withinLine, TLinePosition& pos);
  bool PosToRect(TLinePosition startPos, TLinePosition endPos, TPaneRect& rect);
  int32_t HitTest(int32_t x, int32_t y) const;
  bool InsertTab();
  bool InsertReturn();
  bool DeleteBackChar();
  bool DeleteForwardChar();
  bool DeleteLine();
  bool DeleteRange(TLinePosition from, TLinePosition to);
  bool FindUnindentTarget(TLinePosition pos, TLinePosition& target);

  // The caret's pixel place from the caret position, shown there when it lies in the text
  // area, else hidden; its style follows the selection and the input mode.
  void PlaceCaret();
  void UpdateCaretStyle();
  bool CaretVisible() const { return caretVisible_; }
  // The caret's top left corner in client pixels, valid while it is visible.
  TCaretPoint CaretPoint() const { return caretPoint_; }
  // The caret's column on the gauge, -1 without a gauge or visible caret.
  int32_t GaugeCaretColumn() const { return gaugeCaretColumn_; }
  // One step of a smooth scroll: the stepped position becomes the pane's.
  void SmoothStep(int32_t dx, int32_t dy);
  // A smooth scroll is on its way.
  bool SmoothScrolling() const { return stepper_ && stepper_->Busy(); }
  // A running smooth scroll jumps to its end: for a new scroll request and the loss of focus.
  void FinishSmoothScroll();

  // Caret motions, each in the selection and display brackets.
  void CaretStep(int32_t dx, int32_t dy, bool select, bool box);
  void MoveCaret(int32_t dx, int32_t dy, bool select, bool box);
  void MoveCaretTo(TLinePosition pos, bool select);
  void CaretWordLeft(bool select, bool box);
  void CaretWordRight(bool select, bool box);
  void CaretHome(bool select, bool box);
  void CaretEnd(bool select, bool box);
  void CaretTop(bool select, bool box);
  void CaretBottom(bool select, bool box);

  // Undo and redo replay (TEditApplier).
  void InsertUnits(const TEditPlace& place, int64_t units, TEditTextRecorder& text) override;
  void DeleteUnits(const TEditPlace& place, int64_t units) override;
  void ReplaceUnits(const TEditPlace& place, int64_t removeUnits, int64_t insertUnits, TEditTextRecorder& text,
                    bool caretAtStart) override;
  void PlaceCaret(const TEditPlace& place) override;
  void PartLineEnds(const TEditPlace& place) override;

  // A row position as a place that survives re-wrapping, and back.
  TEditPlace PlaceOf(TLinePosition pos);
  TLinePosition PositionOf(const TEditPlace& place);

private:
  class TEditBracket;
  struct TRowText {
    const char16_t* Text = nullptr;
    int32_t Length = 0;
    TLineEndKind EndKind = kEndOfDocument;
  };

  // Kernel views (MOXControler.cpp).
  void OnView(TViewCode code, intptr_t value);
  // The layout again after the kernel's metrics changed; the scroll bars hear of a new page.
  void Relayout();
  // Display updates (ControlerDisplayUpdate.cpp).
  void DisplayView(TViewCode code, intptr_t value);
  void RowsReplaced(int32_t index, int32_t oldCount, int32_t newCount);
  void InvalidateSelectionChange();
  void InvalidateSelectedRows(const TMOXSelectionInfo& info);
  void AdjustCaretAfterChange(int32_t index, int32_t oldCount, int32_t newCount);
  void SetCaret(TLinePosition pos);
  TMOXSelectionInfo CurrentSelection();
  TMOXDocument& Doc();
  TMOXLineAnalyzer& Layout(int32_t row);
  TRowText Row(int32_t row);
  int32_t RowCount();
  int32_t LastRow() { return RowCount() - 1; }
  bool RowsAreLines();
  int32_t LineEndsBefore(int32_t row);
  // The last column the view may start at: the kernel's column limit less one.
  int32_t LastColumn() const;
  TLinePosition Moved(TLinePosition pos, int32_t delta);

  // Engine helpers (ControlerEditEngine.cpp).
  bool InsertUnitsCore(TLinePosition pos, int32_t count, bool overwrite, bool spacesOnly, TReadProc readProc,
                       void* readData);
  TLinePosition OverwriteEnd(TLinePosition pos, const std::u16string& text);
  // Replaces the range by text with one overwrite record when recording; the end of the text.
  TLinePosition ReplaceRecorded(TLinePosition start, TLinePosition end, const std::u16string& text);
  void RecordCaretMark(TLinePosition pos);
  void RecordDelete(TLinePosition start, TLinePosition end);
  void RecordLineEndsApart(TLinePosition start, TLinePosition end);
  bool Recording() const;

  // Line helpers (ControlerIndent.cpp).
  int32_t FirstRowOfLine(int32_t row);
  bool OnlyBlanks(const TRowText& row, int32_t upTo);
  bool RebuildBlock(bool indent);
  void BlockRows(int32_t& first, int32_t& last);

  // Motion helpers (ControlerMotion.cpp).
  TLinePosition StepLeft(TLinePosition pos, bool& stopped);
  TLinePosition StepRight(TLinePosition pos, bool& stopped);
  int32_t PrevCharOffset(const TRowText& row, int32_t offset);
  int32_t NextCharOffset(const TRowText& row, int32_t offset);
  void MoveBoxCorner(TLinePosition corner, int32_t column);
  void FinishMotion(TLinePosition old, TLinePosition pos, bool select, bool box);
  void GoTo(TLinePosition pos, bool select, bool box);
  void ScrollTo(int32_t topRow, int32_t leftColumn);

  // Caret display helpers (ControlerCaret.cpp).
  void HideCaret();
  int32_t CaretPixelX();
  // The caret's pixel place and gauge column, without showing it.
  void LocateCaret();

  // Operation helpers (ControlerOperations.cpp).
  bool InsertReturnText(TLinePosition pos, bool fill);
  bool OverwriteReturn();
  bool DeleteBackInRow(const TRowText& row);
  bool DeleteBackBeyondEnd(const TRowText& row);
  bool InsertTyped(int32_t count, TReadProc readProc, void* readData);
  bool InsertClipboardText(const TClipboardText& text);

  TMOXKernel& kernel_;
  TControlerClipboard* clipboard_ = nullptr;
  TControlerScrollStepper* stepper_ = nullptr;
  std::unique_ptr<TControlerSmoothScroll> smoothScroll_;
  TCaretControler* caretControler_ = nullptr;
  // The controller holds one show on the caret controller while the caret is visible.
  bool caretShown_ = false;
  bool caretVisible_ = false;
  TCaretPoint caretPoint_;
  int32_t gaugeCaretColumn_ = -1;
  int32_t scrollOffsetX_ = 0;
  int32_t scrollOffsetY_ = 0;
  TSelectAnalyzer selection_;
  TLinePosition caret_;
  int32_t goalX_ = 0;
  // The box corner's column while a box selection is made.
  int32_t boxColumn_ = 0;
  TInputMode inputMode_ = TInputMode::Insert;

  int32_t selChangeNesting_ = 0;
  TMOXSelectionInfo savedSelection_;
  int32_t displayNesting_ = 0;
  TUpdateDrawAnalyzer updateDraw_;
  // The selection and caret when the outermost display update opened.
  TMOXSelectionInfo displaySelection_;
  int32_t trackedRows_ = 0;
  int32_t caretKeepNesting_ = 0;
  int32_t savedGoalX_ = 0;

  int32_t clientWidth_ = 0;
  int32_t clientHeight_ = 0;
  TPaneRect textRect_;
  TPaneRect numberRect_;
  TPaneRect gaugeRect_;
  int32_t rowsPerPage_ = 0;
  int32_t columnsPerPage_ = 0;
  int32_t topRow_ = 0;
  int32_t leftColumn_ = 0;
  int32_t wheelAccumulator_ = 0;
};

}  // namespace qm
