// What the host sees of one pane: caret, selection, scrolling, hit tests, clipboard and editing
// commands, each handed to the pane's controller.
#pragma once

#include <cstdint>

#include "editor/control/MOXControler.h"

namespace qm {

// The areas GetAreaRect copies.
enum class TPaneArea : int32_t { Text = 1, Number = 2, Gauge = 3 };

// Holds no pane state of its own, so each getter reports what the controller holds at the moment
// of the call, and two views over one controller agree. Arguments pass through unchecked and in
// the same order; results come back as the return value or through the reference the caller
// supplies. The const methods promise only that the view itself stays unchanged.
class TMOXView {
public:
  // The controller is not owned and must outlive the view.
  explicit TMOXView(TMOXControler& controler) : controler_(controler) {}

  TMOXControler& Controler() { return controler_; }

  // The enumerator's numeric value is what the caller receives, so renumbering the controller's
  // input modes changes this result.
  uint8_t GetInputMode() const { return static_cast<uint8_t>(controler_.InputMode()); }
  int32_t GetTopRow() const { return controler_.TopRow(); }
  void SetTopRow(int32_t row) { controler_.SetTopRow(row); }
  bool ScrollToCaret() { return controler_.ScrollToCaret(); }
  bool ScrollCaretToCenter() { return controler_.ScrollCaretToCenter(); }
  bool CopyToClipboard() { return controler_.CopyToClipboard(); }
  bool CutToClipboard() { return controler_.CutToClipboard(); }
  bool PasteFromClipboard() { return controler_.PasteFromClipboard(); }
  bool DeleteSelection() { return controler_.DeleteSelection(); }
  bool ExecuteCommand(int32_t code) { return controler_.ExecuteCommand(code); }
  bool LineToRow(int32_t line, int32_t& row) { return controler_.LineToRow(line, row); }
  // Copies one of the pane's areas (kinds 1 to 3); false and rect untouched for any other.
  bool GetAreaRect(int32_t kind, TPaneRect& rect) const;
  void GetSelection(TMOXSelectionInfo& info) { controler_.GetSelection(info); }
  void SetSelection(const TMOXSelectionInfo& info) { controler_.SetSelection(info); }
  bool TextPointToPos(int32_t x, int32_t y, TLinePosition& pos) { return controler_.TextPointToPos(x, y, pos); }
  // Unlike the point conversions it has no success flag, so the caller cannot learn from the call
  // whether the position could be mapped.
  void RowPosToLinePos(TLinePosition rowPos, TLinePosition& linePos) { controler_.RowPosToLinePos(rowPos, linePos); }
  bool PosToRect(TLinePosition startPos, TLinePosition endPos, TPaneRect& rect) {
    return controler_.PosToRect(startPos, endPos, rect);
  }
  int32_t HitTest(int32_t x, int32_t y) const { return controler_.HitTest(x, y); }
  bool Indent() { return controler_.Indent(); }
  bool Unindent() { return controler_.Unindent(); }
  // The view neither copies the text nor looks for a terminator; length alone tells the controller
  // how much to take.
  bool InsertText(TLinePosition pos, const char16_t* text, int32_t length) {
    return controler_.InsertText(pos, text, length);
  }
  bool PointToPos(int32_t x, int32_t y, bool withinLine, TLinePosition& pos) {
    return controler_.PointToPos(x, y, withinLine, pos);
  }
  bool Undo() { return controler_.Undo(); }
  bool Redo() { return controler_.Redo(); }
  // Here length comes before text, the reverse of InsertText.
  bool ReplaceText(TLinePosition startPos, TLinePosition endPos, int32_t length, const char16_t* text) {
    return controler_.ReplaceText(startPos, endPos, length, text);
  }
  // readData travels beside readProc untouched, and the view keeps neither after the call.
  bool ReplaceTextFrom(TLinePosition startPos, TLinePosition endPos, int32_t length, TReadProc readProc,
                       void* readData) {
    return controler_.ReplaceTextFrom(startPos, endPos, length, readProc, readData);
  }
  bool SelectAll() { return controler_.SelectAll(); }

private:
  // Being a reference, it is bound once: a copied view shares the controller, and views cannot be
  // assigned.
  TMOXControler& controler_;
};

}  // namespace qm
