// The text drawer with palettes.
#include "editor/draw/EditorDrawEx.h"

namespace qm {

// Adds palette colours around the standard row painting. DrawRow may first fill the text area,
// then lets the standard drawer paint, and draws the caret line last so that it lies over the
// text. kNoColor marks an unset entry: no background fill, or the standard text colour. Entry 0 of
// the text palette follows the kernel's text colour.
TEditorDrawEx::TEditorDrawEx() {
  backPalette_.fill(kNoColor);
  textPalette_.fill(kNoColor);
  textPalette_[0] = TextColor();
  KeepInt(TKernelInfo::CaretLineColor, caretLineColor_);
  KeepByte(TKernelInfo::InvertCaretLine, invertCaretLine_);
}

size_t TEditorDrawEx::CheckedIndex(int index) {
  if (index < 0 || index >= kPaletteSize) throw EEditorDrawExError::Fmt("Palette Index Fault Error %d", index);
  return static_cast<size_t>(index);
}

void TEditorDrawEx::SetBackPalette(int index, TColor color) { backPalette_[CheckedIndex(index)] = color; }

void TEditorDrawEx::SetTextPalette(int index, TColor color) { textPalette_[CheckedIndex(index)] = color; }

void TEditorDrawEx::ValuesChanged(TKernelInfo code) {
  TEditorDrawStd::ValuesChanged(code);
  // Overwrites whatever SetTextPalette stored in entry 0.
  if (code == TKernelInfo::TextColor || code == TKernelInfo::AddListener) textPalette_[0] = TextColor();
}

TColor TEditorDrawEx::GetBackColor(uint32_t attribute) const {
  const size_t index = PaletteIndexOf(attribute);
  // With inverted selection this branch is skipped, and selected cells keep their palette
  // background.
  if ((attribute & kDrawSelected) && !InvertSelect())
    return (attribute & kDrawPaletteSwap) ? textPalette_[index] : SelectBackColor();
  return backPalette_[index];
}

TColor TEditorDrawEx::GetTextColor(uint32_t attribute) const {
  const size_t index = PaletteIndexOf(attribute);
  TColor color = textPalette_[index];
  if ((attribute & kDrawSelected) && !InvertSelect())
    color = (attribute & kDrawPaletteSwap) ? backPalette_[index] : SelectTextColor();
  // Applies to crossed colours too: an unset back entry falls back to the standard text colour.
  return color != kNoColor ? color : TEditorDrawStd::GetTextColor(attribute);
}

void TEditorDrawEx::DrawRow(TMOXDrawParam& param) {
  DrawRowPalette(param);
  TEditorDrawStd::DrawRow(param);
  DrawCaretLine(param);
}

void TEditorDrawEx::DrawRowPalette(TMOXDrawParam& param) {
  // The first character decides for the whole row, so the count and array are tested before it is
  // read.
  if (param.Count <= 0 || !param.Attributes || !Canvas() || !(param.Attributes[0] & kDrawPaletteSwap)) return;
  TCanvasClipScope clip(*Canvas(), TextArea(param));
  Canvas()->FillRect(TextArea(param), GetBackColor(param.Attributes[0]));
}

void TEditorDrawEx::DrawRunBack(TMOXDrawParam& param, int32_t start, bool selected, int32_t count) {
  if (selected) return;
  const TColor color = backPalette_[PaletteIndexOf(param.Attributes[start])];
  if (color != kNoColor) Canvas()->FillRect(Cells(param, start, count), color);
}

void TEditorDrawEx::DrawCaretLine(TMOXDrawParam& param) {
  if (!param.CaretRow || !Canvas()) return;
  // One pixel high on the row's last line: Y 100 and height 20 give 119.
  const QRect line(param.TextLeft, param.Y + param.RowHeight - 1, param.TextRight - param.TextLeft, 1);
  if (invertCaretLine_)
    Canvas()->InvertRect(line);
  else
    Canvas()->FillRect(line, caretLineColor_);
}

}  // namespace qm
