// The row painter: one row at a time into a row image, copied to the pane's.
#include "editor/window/RowPainter.h"

#include <algorithm>

#include "editor/control/MOXControler.h"
#include "editor/control/MOXKernel.h"
#include "editor/document/MOXParserPackage.h"
#include "editor/draw/BackDraw.h"
#include "editor/draw/DrawAnalyzer.h"
#include "editor/draw/EditorDraw.h"
#include "editor/draw/GaugeDraw.h"
#include "editor/draw/MOXDrawParam.h"
#include "editor/draw/NumberDraw.h"
#include "platform/gui/Canvas.h"

namespace qm {

namespace {

// Relies on the order of the enumerators: each kind from kEndLF to kEndCRLF must be one that ends
// a line.
bool EndsLine(TLineEndKind kind) { return kind >= kEndLF && kind <= kEndCRLF; }

bool Before(TLinePosition a, TLinePosition b) { return a.Index < b.Index || (a.Index == b.Index && a.Offset < b.Offset); }

}  // namespace

// Null detaches the drawers. The editor and back drawers are used unchecked here, so PaintSlots
// tests for them before binding; the number drawer is optional.
void TRowPainter::BindCanvas(TCanvas* canvas) {
  drawers_.Editor->SetCanvas(canvas);
  drawers_.Back->SetCanvas(canvas);
  if (drawers_.Number) drawers_.Number->SetCanvas(canvas);
}

// The band is not cut to the text area, so callers clip it. With Top 20, rows of 16 and a scroll
// offset of -5, slot 3 starts at 20 + 48 - 5 = 63. Clamping to half the integer range leaves room
// to add the height.
QRect TRowPainter::SlotBand(int32_t slot) const {
  const TMOXKernel& kernel = controler_.Kernel();
  const int32_t rowHeight = kernel.RowHeight();
  const TPaneRect& text = controler_.TextRect();
  const int32_t left = std::min(controler_.NumberRect().Left, text.Left);
  const int64_t top = int64_t{text.Top} + int64_t{slot} * rowHeight + controler_.ScrollOffsetY();
  return QRect(left, static_cast<int>(std::clamp<int64_t>(top, INT32_MIN / 2, INT32_MAX / 2)), text.Right - left, rowHeight);
}

void TRowPainter::PaintSlots(TCanvas& canvas, int32_t first, int32_t end) {
  if (!drawers_.Editor || !drawers_.Back || !drawers_.Analyzer) return;
  const TPaneRect& text = controler_.TextRect();
  const int32_t rowHeight = controler_.Kernel().RowHeight();
  if (rowHeight < 1 || text.Right <= 0 || text.Bottom <= text.Top) return;
  first = std::max(first, 0);
  // A smooth scroll between rows shows part of one more row at the bottom.
  end = std::min(end, controler_.TrackedRows() + (controler_.ScrollOffsetY() != 0 ? 1 : 0));
  if (first >= end) return;
  // The image starts at the pane's x of 0, so pane x coordinates hold in it unchanged. It is kept
  // between calls and replaced only when the width or row height changes.
  if (rowImage_.width() != text.Right || rowImage_.height() != rowHeight)
    rowImage_ = QImage(text.Right, rowHeight, QImage::Format_RGB32);
  if (rowImage_.isNull()) return;
  TCanvas rowCanvas(rowImage_);
  BindCanvas(&rowCanvas);
  const QRect visible(0, text.Top, text.Right, text.Bottom - text.Top);
  // Looked up once for the first slot; PaintRow then advances it from row to row, so the slots
  // must be painted in ascending order without gaps.
  TNumbering numbering = NumberingAt(controler_.TopRow() + first);
  if (OnBegin) OnBegin(controler_.TopRow() + first, end - first);
  for (int32_t slot = first; slot < end; ++slot) {
    PaintRow(rowCanvas, controler_.TopRow() + slot, numbering);
    const QRect band = SlotBand(slot) & visible;
    // Skipped only after PaintRow, because a row out of view must still advance the numbering.
    if (band.isEmpty()) continue;
    // The source is the visible part measured from the slot's uncut top. A 16-pixel row at y 15
    // under a text top of 20 is copied from its pixel row 5 on.
    canvas.DrawImage(band.left(), band.top(), rowImage_, band.translated(0, -SlotBand(slot).top()));
  }
  // The row canvas ends with this call, so the drawers must let go of its address first.
  BindCanvas(nullptr);
  if (OnEnd) OnEnd();
}

TRowPainter::TNumbering TRowPainter::NumberingAt(int32_t row) {
  TMOXDocument& document = controler_.Kernel().Document();
  if (row <= 0 || row >= document.LineCount()) return {0, true};
  TLinePosition line;
  controler_.RowPosToLinePos({row, 0}, line);
  const TLineRecord* previous = document.GetLine(row - 1);
  return {line.Index, !previous || previous->EndKind != kEndContinued};
}

void TRowPainter::PaintRow(TCanvas& rowCanvas, int32_t row, TNumbering& numbering) {
  TMOXKernel& kernel = controler_.Kernel();
  const TPaneRect& text = controler_.TextRect();
  const TPaneRect& number = controler_.NumberRect();
  TMOXDrawParam param;
  // Where the text's column 0 falls, often left of the text area: TextLeft 50 with 10 columns of 8
  // pixels scrolled away gives -30.
  param.X = text.Left - controler_.LeftColumn() * kernel.CharWidth() + controler_.ScrollOffsetX();
  param.RowHeight = kernel.RowHeight();
  param.TextLeft = text.Left;
  param.TextRight = text.Right;
  param.NumberLeft = number.Left;
  param.NumberWidth = number.Right - number.Left;
  param.AreaLeft = std::min(number.Left, text.Left);
  param.AreaRight = text.Right;
  // The range test comes first, so only existing rows are located. LocateRow leaves the kernel's
  // line analyzer on this row, and Prepare, MarkSelection and the end-kind test below all read it
  // there.
  const bool exists = row >= 0 && row < kernel.Document().LineCount() && kernel.LineAnalyzer().LocateRow(row);
  param.PastEnd = !exists;
  if (exists) {
    Prepare(row, param);
    if (OnRow) OnRow(param);
  }
  // One canvas serves the whole run of rows, so a clip left by the row before would cut this one.
  rowCanvas.ClearClip();
  drawers_.Back->Paint(param);
  const bool wordPro = kernel.GetNumberStyle() == TNumberStyle::nsWordPro;
  if (drawers_.Number && param.NumberWidth > 0) {
    // Numbers are shown from one. The nsWordPro style numbers each row; otherwise a wrapped line
    // passes its number for each of its rows, but only the first is flagged to show it.
    param.LineNumber = (wordPro ? row : numbering.Line) + 1;
    drawers_.Number->Paint(param, exists && (wordPro || numbering.StartsLine));
  }
  if (!exists) {
    drawers_.Editor->DrawEmptyRow(param);
    return;
  }
  drawers_.Editor->DrawRow(param);
  const TLineEndKind end = kernel.LineAnalyzer().EndKind();
  if (EndsLine(end)) ++numbering.Line;
  numbering.StartsLine = end != kEndContinued;
}

// The pointers put in param lead into this painter's buffers and the analyzer's attributes, which
// the next row overwrites; they hold for one row only.
void TRowPainter::Prepare(int32_t row, TMOXDrawParam& param) {
  TMOXKernel& kernel = controler_.Kernel();
  const TMOXLineAnalyzer& layout = kernel.LineAnalyzer();
  const int32_t length = layout.Length();
  drawers_.Analyzer->Analyze(layout.Text(), length, layout.EndKind());
  const int32_t count = std::max(drawers_.Analyzer->Count(), 0);
  // The analyzer may count more entries than there are characters, for example a line-end mark.
  // Blanks fill the difference, so the text has as many entries as the attributes: 3 characters
  // and a count of 4 add one blank.
  text_.assign(layout.Text(), layout.Text() + std::min(length, count));
  text_.resize(static_cast<size_t>(count), u' ');
  // Entries past the layout's (a mark with no width of its own) take a return's width.
  const auto positions = layout.Positions();
  offsets_.resize(static_cast<size_t>(count) + 1);
  // One offset more than entries, so the last entry has a right edge. Positions 0,8,16 with a
  // count of 3 and a return width of 6 become 0,8,16,22.
  for (size_t i = 0; i < offsets_.size(); ++i)
    offsets_[i] = i < positions.size() ? positions[i] : offsets_[i - 1] + (i > 0 ? layout.ReturnWidth() : 0);
  param.Count = count;
  param.Text = text_.data();
  param.Attributes = drawers_.Analyzer->Attributes();
  param.Offsets = offsets_.data();
  param.CaretRow = kernel.GetShowCaretLine() && controler_.Caret().Index == row;
  // Selection comes after colouring because it only adds its flag to the attributes that colouring
  // left.
  ColorTokens(row, param, std::min(length, count));
  MarkSelection(row, param);
}

void TRowPainter::ColorTokens(int32_t row, TMOXDrawParam& param, int32_t length) {
  TMOXKernel& kernel = controler_.Kernel();
  TMOXParserPackage* package = kernel.ParserPackage();
  TMOXDocument& document = kernel.Document();
  if (!package || !param.Attributes || length <= 0) return;
  const TLineRecord* record = document.GetLineRecord(row);
  if (!record) return;
  // Parsing a row also takes the start word of the row after it; zero stands in when no row
  // follows.
  uint32_t nextStartWord = 0;
  if (record->EndKind != kEndOfDocument && row + 1 < document.LineCount())
    nextStartWord = document.GetLineRecord(row + 1)->StartWord();
  const int32_t capacity = RunCapacityFor(*record);
  // The buffer only grows, so it may be larger than this row needs; the parser is given the row's
  // own capacity.
  if (runs_.size() < static_cast<size_t>(capacity)) runs_.resize(static_cast<size_t>(capacity));
  const int32_t count = document.ParseLine(row, nextStartWord, runs_.data(), capacity);
  package->ColorLine(param.Text, length, count, runs_.data(), param.Attributes);
}

void TRowPainter::MarkSelection(int32_t row, TMOXDrawParam& param) {
  TSelectAnalyzer& selection = controler_.Selection();
  if (selection.Mode() == TSelectionMode::None) return;
  TLinePosition start, end;
  selection.GetRange(start, end);
  if (selection.Mode() == TSelectionMode::Box) {
    if (row < std::min(start.Index, end.Index) || row > std::max(start.Index, end.Index)) return;
    const TMOXLineAnalyzer& layout = controler_.Kernel().LineAnalyzer();
    // A box's offsets count cells, not characters: columns 4 to 10 with 8-pixel cells span x 32 to
    // 80. Rows and columns take their minimum separately, as the top corner need not be the left
    // one.
    const int64_t x1 = int64_t{std::min(start.Offset, end.Offset)} * layout.CellWidth();
    const int64_t x2 = int64_t{std::max(start.Offset, end.Offset)} * layout.CellWidth();
    const auto clampX = [](int64_t x) { return static_cast<int32_t>(std::clamp<int64_t>(x, 0, INT32_MAX / 2)); };
    int32_t left = clampX(x1), right = clampX(x2);
    int32_t last = 0, first = 0;
    if (layout.CharsBetweenX(left, right, last, first)) {
      for (int32_t i = std::max(first, 0); i < std::min(last, param.Count); ++i) param.Attributes[i] |= kDrawSelected;
    }
    // The box's edges inside the text move to the characters it takes, as a copy takes them
    // whole: a character crossing the left edge stays out, one crossing the right edge comes in.
    if (left < layout.TextEnd()) {
      left = layout.XOfOffset(first);
      // A box reaching past the text keeps its own right edge: with the text ending at 48 and the
      // box at 80, the highlight runs to 80.
      right = last >= layout.Length() ? std::max(right, layout.TextEnd()) : layout.XOfOffset(last);
    }
    param.SelectLeft = param.X + left;
    param.SelectRight = param.X + right;
    return;
  }
  if (Before(end, start)) std::swap(start, end);
  if (row < start.Index || row > end.Index) return;
  // Offsets are clamped to the entries present, which keeps the attribute writes in bounds. A
  // selection from row 2 offset 5 to row 4 offset 3 takes row 2 from 5 on, row 3 whole and row 4
  // up to 3.
  const int32_t from = row == start.Index ? std::clamp(start.Offset, 0, param.Count) : 0;
  const int32_t to = row == end.Index ? std::clamp(end.Offset, 0, param.Count) : param.Count;
  // The last selected row is left out, since its selection ends at a character.
  const bool toEdge = controler_.Kernel().GetFullSelect() && row < end.Index;
  for (int32_t i = from; i < to; ++i) param.Attributes[i] |= kDrawSelected;
  param.SelectLeft = param.X + param.Offsets[from];
  param.SelectRight = toEdge ? param.TextRight : param.X + param.Offsets[std::max(from, to)];
}

void TRowPainter::PaintGauge(TCanvas& canvas) {
  const TPaneRect& gauge = controler_.GaugeRect();
  if (!drawers_.Gauge || gauge.Right <= gauge.Left || gauge.Bottom <= gauge.Top) return;
  TGaugeDrawParam param;
  param.Left = gauge.Left;
  param.Top = gauge.Top;
  param.Width = gauge.Right - gauge.Left;
  param.Height = gauge.Bottom - gauge.Top;
  param.FirstColumn = controler_.LeftColumn();
  const int32_t caret = controler_.GaugeCaretColumn();
  // The controller's column counts from the left edge of the view: 5 with 10 columns scrolled away
  // is column 15. A negative one means no caret mark and must not be shifted into a valid column.
  param.CaretColumn = caret < 0 ? -1 : caret + controler_.LeftColumn();
  drawers_.Gauge->SetCanvas(&canvas);
  drawers_.Gauge->Paint(param);
  drawers_.Gauge->SetCanvas(nullptr);
}

}  // namespace qm
