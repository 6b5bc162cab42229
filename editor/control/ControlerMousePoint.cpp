// Where a client point of a pane lies in its controller's text, as mouse input sees it.
#include "editor/control/ControlerMousePoint.h"

#include <algorithm>

#include "editor/control/ClampToInt32.h"
#include "editor/control/DragScroll.h"
#include "editor/control/MOXControler.h"
#include "editor/control/MOXKernel.h"

namespace qm {

namespace {

// Rounds towards negative infinity, so points above the text give rows above the top row.
int64_t FloorDiv(int64_t a, int64_t b) { return a / b - ((a % b != 0) && ((a < 0) != (b < 0)) ? 1 : 0); }

// An empty document still yields row 0, so the upper bound handed to std::clamp is never below its
// lower bound.
int32_t LastRow(TMOXControler& controler) { return std::max(controler.Kernel().Document().LineCount() - 1, 0); }

// x in the row's own pixels: from the row's start, 0 .. the column limit's edge.
int32_t RowPixelX(TMOXControler& controler, int32_t x) {
  TMOXKernel& kernel = controler.Kernel();
  const int64_t cell = kernel.CharWidth();
  // Worked in 64 bits, as a far scrolled column times the cell width may not fit in 32. With the
  // text at 40, cells of 8 and the view scrolled by 5 columns, x = 60 gives 60 - 40 + 40 = 60.
  const int64_t px = int64_t{x} - controler.TextRect().Left + int64_t{controler.LeftColumn()} * cell;
  return ClampToInt32(std::clamp<int64_t>(px, 0, std::max<int64_t>(int64_t{kernel.GetMaxLength()} * cell, 0)));
}

}  // namespace

int32_t MouseRowAt(TMOXControler& controler, int32_t y) {
  const int32_t rowHeight = controler.Kernel().RowHeight();
  // Without a row height there is nothing to divide by, so the point counts as lying in the first
  // row.
  if (rowHeight < 1) return 0;
  const int64_t row =
      FloorDiv(int64_t{y} - controler.TextRect().Top - controler.ScrollOffsetY(), rowHeight) + controler.TopRow();
  // A drag above the view still finds a row: with rows of 20 pixels, the text top and scroll
  // offset at 0 and top row 10, y = -5 floors to -1 and gives row 9.
  return ClampToInt32(std::clamp<int64_t>(row, 0, LastRow(controler)));
}

TLinePosition MousePointToRawPos(TMOXControler& controler, int32_t x, int32_t y) {
  const int32_t row = MouseRowAt(controler, y);
  TMOXLineAnalyzer& layout = controler.Kernel().LineAnalyzer();
  // NearestOffset takes no row, so the layout must be set to this one first; if that fails, the
  // row start is the answer.
  if (!layout.LocateRow(row)) return {row, 0};
  return {row, std::max(layout.NearestOffset(RowPixelX(controler, x)), 0)};
}

TLinePosition MousePointToPos(TMOXControler& controler, int32_t x, int32_t y, bool clampToText) {
  TLinePosition pos = MousePointToRawPos(controler, x, y);
  if (clampToText || !controler.Kernel().GetFreeCursor()) {
    // A row without a record counts as empty, which puts the position at offset 0.
    const TLineRecord* record = controler.Kernel().Document().GetLine(pos.Index);
    pos.Offset = std::min<int32_t>(pos.Offset, record ? record->Length : 0);
  }
  return pos;
}

TLinePosition MouseClampToText(TMOXControler& controler, TLinePosition pos) {
  // The row is settled first because the offset is held to the length of the row finally used:
  // {50, 12} in a document of ten rows becomes row 9, with 12 cut to that row's length.
  const int32_t row = std::clamp(pos.Index, 0, LastRow(controler));
  const TLineRecord* record = controler.Kernel().Document().GetLine(row);
  return {row, std::clamp<int32_t>(pos.Offset, 0, record ? record->Length : 0)};
}

TLinePosition MousePointToCell(TMOXControler& controler, int32_t x, int32_t y) {
  TMOXKernel& kernel = controler.Kernel();
  const int32_t cell = kernel.LineAnalyzer().CellWidth();
  const int32_t limit = std::max(kernel.GetMaxLength(), 0);
  // Half a cell is added so that the nearer column edge wins: with cells of 8, pixel 11 gives
  // column 1 and pixel 12 gives column 2.
  const int32_t column = cell > 0 ? static_cast<int32_t>((int64_t{RowPixelX(controler, x)} + cell / 2) / cell) : 0;
  return {MouseRowAt(controler, y), std::clamp(column, 0, limit)};
}

TMouseOutside MouseOutsideDistance(TMOXControler& controler, int32_t x, int32_t y) {
  TMOXKernel& kernel = controler.Kernel();
  const TPaneRect& text = controler.TextRect();
  // The area is measured in the page's columns and rows, not by the right and bottom of the text
  // rectangle, and ClampIntoText uses the same measure.
  const int32_t width = ClampToInt32(int64_t{kernel.CharWidth()} * controler.ColumnsPerPage());
  const int32_t height = ClampToInt32(int64_t{kernel.RowHeight()} * controler.RowsPerPage());
  return {DragOutsideDistance(x, text.Left, width, controler.LeftColumn(), controler.ColumnsPerPage(),
                              kernel.GetMaxLength()),
          DragOutsideDistance(y, text.Top, height, controler.TopRow(), controler.RowsPerPage(),
                              kernel.Document().LineCount())};
}

void ClampIntoText(TMOXControler& controler, int32_t& x, int32_t& y) {
  TMOXKernel& kernel = controler.Kernel();
  const TPaneRect& text = controler.TextRect();
  const int64_t width = int64_t{kernel.CharWidth()} * controler.ColumnsPerPage();
  const int64_t height = int64_t{kernel.RowHeight()} * controler.RowsPerPage();
  // The inner max keeps the bounds in order when the page has no columns; x is then the left edge.
  // With the left edge at 40 and ten columns of 8, x stays within 40 .. 119.
  x = ClampToInt32(std::clamp<int64_t>(x, text.Left, std::max<int64_t>(text.Left + width - 1, text.Left)));
  y = ClampToInt32(std::clamp<int64_t>(y, text.Top, std::max<int64_t>(text.Top + height - 1, text.Top)));
}

}  // namespace qm
