// Indentation: the width of the nearest indented line above, auto-indent after a line end,
// where a backspace in the leading blanks goes back to, and indenting or unindenting a block.
#include <algorithm>
#include <string>

#include "editor/control/ControlerEditBracket.h"
#include "editor/document/UnitsReader.h"

namespace qm {

namespace {

// Works out indentation as drawn widths rather than character counts, so tabs and spaces can be
// mixed. One measuring routine looks upwards for a line with text; auto-indent fills a new row to
// that width, and the backspace search repeats it until it finds a shallower line. Block indenting
// is separate: it widens the selection to whole logical lines, builds their new text in memory and
// replaces the block in one edit. Rows that continue a wrapped line count as part of that line
// throughout.
bool IsBlank(char16_t ch) { return ch == u'\t' || ch == u' '; }

// Returns length itself when everything is blank, which the callers test for. With length 0 the
// text isn't touched and may be null.
int32_t LeadingBlanks(const char16_t* text, int32_t length) {
  int32_t k = 0;
  while (k < length && IsBlank(text[k])) ++k;
  return k;
}

}  // namespace

// An empty stretch counts as blank, and upTo may lie beyond the row's text.
bool TMOXControler::OnlyBlanks(const TRowText& row, int32_t upTo) {
  const int32_t end = std::min(upTo, row.Length);
  return LeadingBlanks(row.Text, end) == end;
}

// Returns the first row of the line it measured, which a caller can pass back in to go on upwards.
// There is nothing above row 0: the result is then -1 with width 0.
int32_t TMOXControler::MeasureIndent(int32_t row, int32_t& width) {
  width = 0;
  if (row <= 0) return -1;
  int32_t r = std::min(row - 1, LastRow());
  for (;;) {
    const int32_t f = FirstRowOfLine(r);
    width = 0;
    // Blank rows of a wrapped line add up: a first row of blanks 80 wide and text after 16 more on
    // the next give 96.
    for (int32_t i = f; i <= r; ++i) {
      TMOXLineAnalyzer& layout = Layout(i);
      const int32_t k = LeadingBlanks(layout.Text(), layout.Length());
      if (k < layout.Length()) {
        width += layout.XOfOffset(k);
        return f;
      }
      width += layout.XOfOffset(layout.Length());
    }
    // At the top the search ends even if that line is blank too, with its blanks as the width.
    if (f == 0) return 0;
    r = f - 1;
  }
}

void TMOXControler::AutoIndentFill() {
  if (caret_.Index <= 0) return;
  int32_t width = 0;
  MeasureIndent(caret_.Index, width);
  if (width <= 0) return;
  const TRowText row = Row(caret_.Index);
  // With a free cursor the caret moves into the empty space and no text is added. That needs a row
  // without text, where nothing would have to be pushed right.
  if (kernel_.GetFreeCursor() && width < kernel_.GetMaxLength() * kernel_.CharWidth() &&
      OnlyBlanks(row, row.Length)) {
    SetCaret({caret_.Index, Layout(caret_.Index).OffsetAtXClamped(width)});
    kernel_.BroadcastToViews(TViewCode::EditEnd, reinterpret_cast<intptr_t>(this));
    return;
  }
  const int32_t tabWidth = kernel_.TabWidth();
  const int32_t blank = kernel_.BlankWidth();
  int32_t tabs = 0;
  if (kernel_.Options.IndentStyle == TWhiteSpaceStyle::wsTab && tabWidth > 0) {
    // A width of 72 with tabs of 32 and blanks of 8 becomes two tabs and one space. A remainder
    // narrower than a blank is dropped.
    tabs = width / tabWidth;
    width %= tabWidth;
  }
  const int32_t spaces = blank > 0 ? width / blank : 0;
  if (tabs + spaces == 0) return;
  std::u16string fill(static_cast<size_t>(tabs), u'\t');
  fill.append(static_cast<size_t>(spaces), u' ');
  TUnitsReader reader(fill.data(), static_cast<int64_t>(fill.size()));
  InsertCore(caret_, static_cast<int32_t>(fill.size()), false, &TUnitsReader::ReadProc, &reader);
}

// Returns false when text stands between the line's start and pos, so that there is no indentation
// to go back through.
bool TMOXControler::FindUnindentTarget(TLinePosition pos, TLinePosition& target) {
  if (pos.Index < 0 || pos.Index > LastRow()) return false;
  if (!OnlyBlanks(Row(pos.Index), pos.Offset)) return false;
  if (pos.Index == 0) {
    target = {0, 0};
    return true;
  }
  // x becomes the indentation from the logical line's start: the blanks of the rows above it in
  // the same line are added below.
  int32_t x = Layout(pos.Index).XOfOffset(pos.Offset);
  int32_t first = pos.Index;
  while (first > 0 && Row(first - 1).EndKind == kEndContinued) {
    const TRowText above = Row(first - 1);
    if (!OnlyBlanks(above, above.Length)) return false;
    x += Layout(first - 1).XOfOffset(above.Length);
    --first;
  }
  if (first == 0) {
    target = {0, 0};
    return true;
  }
  int32_t width = 0;
  int32_t measured = MeasureIndent(first, width);
  // Lines indented at least as deep as the caret are passed over.
  while (width >= x && measured >= 0) measured = MeasureIndent(measured, width);
  // d is the width to take back. If it is less than the blanks in the caret's own row, the target
  // stays in this row.
  int32_t d = x - width;
  const int32_t own = Layout(pos.Index).XOfOffset(pos.Offset);
  if (d < own) {
    target = {pos.Index, Layout(pos.Index).OffsetAtXClamped(own - d)};
    return true;
  }
  target = {pos.Index, 0};
  d -= own;
  // Spends the rest of d on the wrapped rows above. With 40 left and a row 80 wide, the target is
  // at 40 in that row.
  for (int32_t row = pos.Index - 1; d > 0 && row >= first; --row) {
    TMOXLineAnalyzer& layout = Layout(row);
    const int32_t w = layout.XOfOffset(layout.Length());
    if (d < w) {
      target = {row, layout.OffsetAtXClamped(w - d)};
      d = 0;
    } else {
      target = {row, 0};
      d -= w;
    }
  }
  return true;
}

void TMOXControler::BlockRows(int32_t& first, int32_t& last) {
  if (selection_.Mode() == TSelectionMode::None) {
    first = last = caret_.Index;
  } else {
    TLinePosition start, end;
    selection_.GetRange(start, end);
    first = start.Index;
    last = end.Index;
  }
  // Kept in range before rows are read, then widened to the ends of the wrapped lines that the
  // block touches.
  first = std::clamp(first, 0, std::max(LastRow(), 0));
  last = std::clamp(last, first, std::max(LastRow(), 0));
  first = FirstRowOfLine(first);
  while (last < LastRow() && Row(last).EndKind == kEndContinued) ++last;
}

// Builds the block's new text row by row; rows without text keep their line ends.
bool TMOXControler::RebuildBlock(bool indent) {
  if (!CanEdit()) return false;
  int32_t first = 0;
  int32_t last = 0;
  BlockRows(first, last);
  std::u16string unit;
  if (kernel_.Options.IndentStyle == TWhiteSpaceStyle::wsTab) {
    unit = u"\t";
  } else {
    const int32_t blank = kernel_.BlankWidth();
    const int32_t width = kernel_.GetTabLength() * kernel_.LineAnalyzer().CellWidth();
    // As many spaces as fill one tab length, and at least one: a width of 32 with blanks of 4
    // gives eight.
    unit.assign(static_cast<size_t>(std::max(blank > 0 ? width / blank : 1, 1)), u' ');
  }
  const int32_t limit = kernel_.GetTabLength() * kernel_.LineAnalyzer().CellWidth();
  std::u16string text;
  bool changed = false;
  for (int32_t row = first; row <= last; ++row) {
    const TRowText line = Row(row);
    const std::u16string_view own(line.Text ? line.Text : u"", static_cast<size_t>(line.Length));
    // Rows that continue a wrapped line are copied as they are, or the unit would land in the
    // middle of the line's text.
    const bool startsLine = row == first || Row(row - 1).EndKind != kEndContinued;
    if (line.Length > 0 && startsLine && indent) {
      text.append(unit);
      changed = true;
      text.append(own);
    } else if (line.Length > 0 && startsLine) {
      // At most one tab length is taken off, and only blanks: with a limit of 32 and blanks of 8,
      // six leading spaces become two, and two become none.
      const int32_t n = std::min(Layout(row).OffsetAtXClamped(limit), static_cast<int32_t>(line.Length));
      const int32_t k = LeadingBlanks(line.Text, n);
      changed = changed || k > 0;
      text.append(own.substr(static_cast<size_t>(k)));
    } else {
      text.append(own);
    }
    // Each row keeps its own kind of line end. The last row's is left out because blockEnd stops
    // before it.
    if (row < last && kLineEndText[line.EndKind]) text.append(kLineEndText[line.EndKind]);
  }
  const TLinePosition blockStart{first, 0};
  const TLinePosition blockEnd{last, Row(last).Length};
  const bool lockView = kernel_.Options.LockView;
  // Held until the bracket has closed, then put back before the scroll to the caret.
  kernel_.Options.LockView = true;
  TLinePosition end = blockEnd;
  {
    TEditBracket bracket(*this);
    if (changed) {
      TUnitsReader reader(text.data(), static_cast<int64_t>(text.size()));
      ReplaceCore(blockStart, blockEnd, static_cast<int32_t>(text.size()), &TUnitsReader::ReadProc, &reader);
      // The range was given in document order, so ReplaceCore left the caret at the new text's
      // end. Without a change nothing is replaced or recorded, yet the block still gets selected.
      end = caret_;
    }
    selection_.BeginStreamSelect(blockStart);
    selection_.ExtendStreamSelect(end);
    SetCaret(end);
  }
  kernel_.Options.LockView = lockView;
  ScrollToCaret();
  return changed;
}

bool TMOXControler::Indent() { return RebuildBlock(true); }
bool TMOXControler::Unindent() { return RebuildBlock(false); }

}  // namespace qm
