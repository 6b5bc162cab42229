// The standard text drawer.
#include "editor/draw/EditorDrawStd.h"

#include <algorithm>
#include <vector>

#include <QPoint>

#include "editor/draw/DrawMark.h"

namespace qm {

// Paints the pieces of a row that the inherited row walk asks for: text runs, marks for blanks and
// line ends, guide lines and the selected stretch. The constructor ties each configuration value
// to a field, and the kernel's notifications then write those fields, so painting reads local
// copies only. Text and decoration colours go through the virtual colour getters, which lets a
// derived drawer recolour runs without replacing the drawing steps. Horizontal positions come from
// the row's offsets, so marks, text and backgrounds share the same cell edges.
TEditorDrawStd::TEditorDrawStd() {
  KeepInt(TKernelInfo::WideSpaceColor, wideSpaceColor_);
  KeepInt(TKernelInfo::EOFColor, eofColor_);
  KeepInt(TKernelInfo::ReturnColor, returnColor_);
  KeepInt(TKernelInfo::SpaceColor, spaceColor_);
  KeepInt(TKernelInfo::TabColor, tabColor_);
  KeepInt(TKernelInfo::TextColor, textColor_);
  KeepInt(TKernelInfo::SelectBackColor, selectBackColor_);
  KeepInt(TKernelInfo::SelectTextColor, selectTextColor_);
  KeepInt(TKernelInfo::LimitLineColor, limitLineColor_);
  KeepInt(TKernelInfo::BreakLineColor, breakLineColor_);
  KeepByte(TKernelInfo::ShowWideSpace, showWideSpace_);
  KeepByte(TKernelInfo::ShowEOF, showEOF_);
  KeepByte(TKernelInfo::ShowReturn, showReturn_);
  KeepByte(TKernelInfo::ShowSpace, showSpace_);
  KeepByte(TKernelInfo::ShowTab, showTab_);
  KeepByte(TKernelInfo::ShowLimitLine, showLimitLine_);
  KeepByte(TKernelInfo::ShowBreakLine, showBreakLine_);
  KeepByte(TKernelInfo::TabMarkStyle, tabMarkStyle_);
  KeepByte(TKernelInfo::SpaceMarkStyle, spaceMarkStyle_);
  KeepByte(TKernelInfo::WideSpaceMarkStyle, wideSpaceMarkStyle_);
  KeepInt(TKernelInfo::TopMargin, topMargin_);
  KeepInt(TKernelInfo::BottomMargin, bottomMargin_);
  KeepFont(font_);
}

// The italic font and the stroke positions derive from font_, so they are rebuilt when it changes
// and after connecting has loaded every value. The base stores new values before this call, so
// font_ is already current. Other codes return early and cost no font measuring.
void TEditorDrawStd::ValuesChanged(TKernelInfo code) {
  if (code != TKernelInfo::Font && code != TKernelInfo::AddListener) return;
  italic_ = font_;
  italic_.setItalic(true);
  strokes_ = MeasureFontStrokes(font_);
}

// With invertSelect_ on, selected text keeps its normal colours here, because InvertTail flips the
// finished pixels afterwards; selection colours would be flipped as well.
TColor TEditorDrawStd::GetBackColor(uint32_t attribute) const {
  return (attribute & kDrawSelected) && !invertSelect_ ? selectBackColor_ : kNoColor;
}

TColor TEditorDrawStd::GetTextColor(uint32_t attribute) const {
  return (attribute & kDrawSelected) && !invertSelect_ ? selectTextColor_ : textColor_;
}

QRect TEditorDrawStd::Cell(const TMOXDrawParam& param, int32_t i) { return Cells(param, i, 1); }

// Offsets has Count + 1 entries, so start + count may equal Count but not exceed it. With X 10 and
// offsets 0, 8, 16, 40, start 1 and count 2 give left 18 and width 32.
QRect TEditorDrawStd::Cells(const TMOXDrawParam& param, int32_t start, int32_t count) {
  const int left = param.X + param.Offsets[start];
  return QRect(left, param.Y, param.X + param.Offsets[start + count] - left, param.RowHeight);
}

// Empty because FillTail has already laid the selection colour under the whole stretch; a derived
// drawer paints its run backgrounds here.
void TEditorDrawStd::DrawRunBack(TMOXDrawParam&, int32_t, bool, int32_t) {}

void TEditorDrawStd::DrawText(TMOXDrawParam& param, int32_t start, uint32_t attribute, int32_t count) {
  TCanvas& canvas = *Canvas();
  canvas.SetBkMode(TBkMode::Transparent);
  canvas.SetTextColor(GetTextColor(attribute));
  canvas.SetFont((attribute & kDrawItalic) ? italic_ : font_);
  // Each advance is the distance between neighbouring offsets, so glyphs stay on the row's layout
  // whatever widths the font itself has, italic included.
  std::vector<int> advances(static_cast<size_t>(count));
  for (int32_t i = 0; i < count; ++i) advances[static_cast<size_t>(i)] = param.Offsets[start + i + 1] - param.Offsets[start + i];
  const std::u16string_view text(param.Text + start, static_cast<size_t>(count));
  const int x = param.X + param.Offsets[start], y = param.Y + topMargin_;
  canvas.TextOut(x, y, text, advances);
  // Bold is the same text drawn again one pixel to the right, which thickens the strokes and
  // leaves the advances unchanged.
  if (attribute & kDrawBold) canvas.TextOut(x + 1, y, text, advances);
  DrawDecoration(param, start, attribute, count);
}

// Stroke positions count from the top of the text, hence the added top margin. The run's whole
// width is filled, so lines also pass under tabs and spaces.
void TEditorDrawStd::DrawDecoration(TMOXDrawParam& param, int32_t start, uint32_t attribute, int32_t count) {
  const QRect run = Cells(param, start, count);
  const TColor color = GetTextColor(attribute);
  const int top = param.Y + topMargin_;
  if (attribute & kDrawUnderline)
    Canvas()->FillRect(QRect(run.left(), top + strokes_.Underline.Top, run.width(), strokes_.Underline.Height), color);
  if (attribute & kDrawStrikeOut)
    Canvas()->FillRect(QRect(run.left(), top + strokes_.StrikeOut.Top, run.width(), strokes_.StrikeOut.Height), color);
}

void TEditorDrawStd::DrawEOF(TMOXDrawParam& param, int32_t start, uint32_t) {
  if (!showEOF_) return;
  TCanvas& canvas = *Canvas();
  canvas.SetBkMode(TBkMode::Transparent);
  canvas.SetTextColor(eofColor_);
  canvas.SetFont(font_);
  canvas.TextOut(param.X + param.Offsets[start], param.Y + topMargin_, u"[EOF]");
}

// The position counts from param.X, like the character offsets, so a guide moves with the text
// when the row's origin moves.
void TEditorDrawStd::DrawGuide(const TMOXDrawParam& param, int32_t position, TColor color) {
  Canvas()->FillRect(QRect(param.X + position, param.Y, 1, param.RowHeight), color);
}

void TEditorDrawStd::DrawBreakLine(TMOXDrawParam& param) {
  if (showBreakLine_) DrawGuide(param, wrapWidth_, breakLineColor_);
}

void TEditorDrawStd::DrawLimitLine(TMOXDrawParam& param) {
  if (showLimitLine_) DrawGuide(param, limitPosition_, limitLineColor_);
}

void TEditorDrawStd::DrawReturn(TMOXDrawParam& param, int32_t start, uint32_t attribute) {
  if (!showReturn_) return;
  TCanvas& canvas = *Canvas();
  const QRect cell = Cell(param, start);
  // The row walk paints no background for a line-end run, so a selected cell gets its colour here
  // unless fullSelect_ is on.
  if (!fullSelect_ && (attribute & kDrawSelected)) canvas.FillRect(cell, GetBackColor(attribute));
  // A stem down the cell's right side, a foot to the left and a head at the foot's end.
  const int left = cell.left() + 1, right = cell.left() + cell.width() - 2;
  const int top = param.Y + topMargin_ + 1, bottom = param.Y + param.RowHeight - bottomMargin_ - 2;
  // A cell too narrow or a row too low for the arrow shows no mark.
  if (right <= left || bottom <= top) return;
  // The head takes at most half the width and half the height, and at least one pixel. A cell at
  // left 20, 10 wide, in a 20 pixel row at Y 0 with margins of 2, gives left 21, right 28, top 3,
  // bottom 16, so head is 3 and foot is 13.
  const int head = std::max(1, std::min((right - left) / 2, (bottom - top) / 2));
  const int foot = bottom - head;
  canvas.SetRop2(TRop2::CopyPen);
  canvas.SetPen(returnColor_);
  const QPoint stem[] = {{right, top}, {right, foot}, {left - 1, foot}};
  const QPoint arrowHead[] = {{left + head, foot - head}, {left, foot}, {left + head + 1, foot + head + 1}};
  canvas.Polyline(stem);
  canvas.Polyline(arrowHead);
}

void TEditorDrawStd::DrawMarks(TMOXDrawParam& param, int32_t start, int32_t count, TColor color,
                               TMOXDrawMarkStyle style) {
  for (int32_t i = start; i < start + count; ++i)
    DrawMark(*Canvas(), style, color, Cell(param, i), topMargin_, bottomMargin_);
}

// Decorations are drawn even when the marks are hidden, so an underline runs on unbroken between
// words.
void TEditorDrawStd::DrawSpace(TMOXDrawParam& param, int32_t start, uint32_t attribute, int32_t count) {
  if (showSpace_) DrawMarks(param, start, count, spaceColor_, spaceMarkStyle_);
  DrawDecoration(param, start, attribute, count);
}

void TEditorDrawStd::DrawTab(TMOXDrawParam& param, int32_t start, uint32_t attribute, int32_t count) {
  if (showTab_) DrawMarks(param, start, count, tabColor_, tabMarkStyle_);
  DrawDecoration(param, start, attribute, count);
}

void TEditorDrawStd::DrawWideSpace(TMOXDrawParam& param, int32_t start, uint32_t attribute, int32_t count) {
  if (showWideSpace_) DrawMarks(param, start, count, wideSpaceColor_, wideSpaceMarkStyle_);
  DrawDecoration(param, start, attribute, count);
}

void TEditorDrawStd::InvertTail(TMOXDrawParam& param) {
  Canvas()->InvertRect(QRect(param.SelectLeft, param.Y, param.SelectRight - param.SelectLeft, param.RowHeight));
}

// Called only when selections are not inverted, since GetBackColor gives no selection colour
// otherwise. The first character's attributes stand for the whole stretch, and an empty row uses 0
// in place of reading the array.
void TEditorDrawStd::FillTail(TMOXDrawParam& param) {
  const uint32_t first = param.Count > 0 ? param.Attributes[0] : 0;
  Canvas()->FillRect(QRect(param.SelectLeft, param.Y, param.SelectRight - param.SelectLeft, param.RowHeight),
                     GetBackColor(first | kDrawSelected));
}

}  // namespace qm
