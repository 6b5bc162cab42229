// The box side of the edit engine: what a box holds, its clipboard stream, and deleting or
// inserting a box as a column of text.
#include <algorithm>
#include <array>
#include <cstddef>
#include <string>

#include "editor/control/ClipTextLayout.h"
#include "editor/control/ControlerEditBracket.h"
#include "editor/control/ReturnStyleText.h"
#include "editor/document/StreamProcs.h"

namespace qm {

namespace {

// A box stream larger than this is not read: no real box comes near it.
constexpr size_t kMaxBoxStreamBytes = size_t{1} << 30;

// Reads until the reader returns 0 or less; a negative result ends the data just as 0 does.
// Without a reader the result is empty and still complete. Only passing the size limit clears the
// flag.
std::string ReadAllBytes(TReadProc readProc, void* readData, bool& complete) {
  std::string bytes;
  std::array<char, 65536> chunk;
  complete = true;
  while (readProc) {
    const int32_t got = readProc(readData, chunk.data(), static_cast<int32_t>(chunk.size()));
    if (got <= 0) break;
    // The count is capped at the chunk size, so a reader that reports more than it was offered
    // cannot cause a read past the array.
    bytes.append(chunk.data(), static_cast<size_t>(std::min<int32_t>(got, static_cast<int32_t>(chunk.size()))));
    if (bytes.size() > kMaxBoxStreamBytes) {
      complete = false;
      break;
    }
  }
  return bytes;
}

}  // namespace

// The offsets of a and b are cell columns here, not character offsets, so the box covers the same
// pixels in each row. Returns the size in bytes of what WriteBox will write, or 0 with an empty
// list when the box holds no characters.
int64_t TMOXControler::BuildBoxList(TLinePosition a, TLinePosition b, TBoxList& list) {
  list = {};
  const int32_t cell = kernel_.LineAnalyzer().CellWidth();
  int32_t x1 = a.Offset * cell;
  int32_t x2 = b.Offset * cell;
  if (x1 > x2) std::swap(x1, x2);
  if (x1 == x2) return 0;
  // LastRow() may be negative when there are no rows; the inner max keeps the upper bound from
  // falling below the lower one, which std::clamp does not allow.
  const int32_t first = std::clamp(std::min(a.Index, b.Index), 0, std::max(LastRow(), 0));
  const int32_t last = std::clamp(std::max(a.Index, b.Index), 0, std::max(LastRow(), 0));
  TBoxList built{first, {}};
  int64_t sum = 0;
  for (int32_t row = first; row <= last; ++row) {
    int32_t from = 0;
    int32_t to = 0;
    TBoxRow entry;
    // The end comes before the start in the arguments. A row with nothing between the edges still
    // gets an entry, because WriteBox finds a row by adding the entry's place to FirstRow.
    if (Layout(row).CharsBetweenX(x1, x2, to, from) && to > from) entry = {from, to - from};
    sum += entry.Count;
    built.Rows.push_back(entry);
  }
  if (sum == 0) return 0;
  const auto rows = static_cast<int64_t>(built.Rows.size());
  list = std::move(built);
  // Two bytes for each unit, and four for each row's count and for the number of rows. Rows with
  // 3, 0 and 2 units give 2 * 5 + 4 * (3 + 1) = 26.
  return 2 * sum + 4 * (rows + 1);
}

void TMOXControler::WriteBox(const TBoxList& list, TWriteProc writeProc, void* writeData) {
  std::array<std::byte, 4> count;
  StoreLittle32(static_cast<int32_t>(list.Rows.size()), count.data());
  writeProc(writeData, count.data(), 4);
  for (size_t i = 0; i < list.Rows.size(); ++i) {
    const TBoxRow& entry = list.Rows[i];
    const TRowText row = Row(list.FirstRow + static_cast<int32_t>(i));
    // The entry is fitted to the row as it is now, so a row that has become shorter since the list
    // was built is not read past its end. The fitted count is the one written, so it matches the
    // units that follow.
    const int32_t start = std::clamp(entry.Start, 0, row.Length);
    const int32_t units = std::clamp(entry.Count, 0, row.Length - start);
    StoreLittle32(units, count.data());
    writeProc(writeData, count.data(), 4);
    if (units > 0) writeProc(writeData, row.Text + start, units * 2);
  }
}

// Measures all ranges before deleting any, as distances in characters from the start of the first
// row. With rows "abcd" and "efgh", a one-character line end and columns 1 to 3, the ranges start
// at 1 and 6; once two characters are gone, the second is found at 6 - 2 = 4.
bool TMOXControler::DeleteBox(TLinePosition start, TLinePosition end) {
  struct TRange {
    int64_t Run;  // characters from the start of the box's first row
    int32_t Count;
  };
  const int32_t cell = kernel_.LineAnalyzer().CellWidth();
  int32_t x1 = start.Offset * cell;
  int32_t x2 = end.Offset * cell;
  if (x1 > x2) std::swap(x1, x2);
  const int32_t first = std::clamp(std::min(start.Index, end.Index), 0, std::max(LastRow(), 0));
  const int32_t last = std::clamp(std::max(start.Index, end.Index), 0, std::max(LastRow(), 0));
  std::vector<TRange> ranges;
  int64_t rowStart = 0;
  for (int32_t row = first; row <= last && x1 < x2; ++row) {
    int32_t from = 0;
    int32_t to = 0;
    if (Layout(row).CharsBetweenX(x1, x2, to, from) && to > from) ranges.push_back({rowStart + from, to - from});
    const TRowText text = Row(row);
    // The row's line end counts towards the distance; an EndKind beyond the table uses its last
    // entry.
    rowStart += text.Length + kLineEndChars[std::min<int>(text.EndKind, kLineEndKindCount - 1)];
  }
  if (ranges.empty()) return false;
  TEditEventScope events(kernel_, this);
  const TLinePosition origin{first, 0};
  TLinePosition point = origin;
  int64_t deleted = 0;
  // Later ranges are found from the box's first row, less what was deleted before them.
  for (const TRange& range : ranges) {
    const TLinePosition from = Moved(origin, static_cast<int32_t>(range.Run - deleted));
    const TLinePosition to = Moved(from, range.Count);
    // Recorded before the replacement, while the two positions still enclose the text to be
    // removed.
    if (Recording()) RecordDelete(from, to);
    Doc().ReplaceText(from, to, point, 0, &ReadNothing, nullptr);
    deleted += range.Count;
  }
  SetCaret(point);
  return true;
}

// The stream is read and decoded before anything changes, so unusable data returns false and
// leaves the document as it was.
bool TMOXControler::InsertBox(TLinePosition pos, TReadProc readProc, void* readData) {
  if (pos.Index < 0 || pos.Index >= RowCount() || pos.Offset < 0) return false;
  bool complete = false;
  const std::string bytes = ReadAllBytes(readProc, readData, complete);
  const auto box = complete ? DecodeRectText(bytes) : std::nullopt;
  if (!box || box->empty()) return false;
  const int32_t x = Layout(pos.Index).XOfOffset(pos.Offset);
  const auto n = static_cast<int64_t>(box->size());
  // The box rows that meet existing rows; the others are appended. Five box rows at index 8 of 10
  // rows give 2 and 3.
  const int32_t affected = static_cast<int32_t>(std::min<int64_t>(n, RowCount() - pos.Index));
  const int32_t lastRow = pos.Index + affected - 1;
  const bool toEnd = lastRow >= LastRow();
  const TLinePosition blockStart{pos.Index, 0};
  // Short of the last row, the block runs to the start of the next row and so takes in the line
  // end, which the loop then has to write again.
  const TLinePosition blockEnd = toEnd ? TLinePosition{lastRow, Row(lastRow).Length} : TLinePosition{lastRow + 1, 0};
  std::u16string text;
  for (int32_t i = 0; i < affected; ++i) {
    const int32_t row = pos.Index + i;
    const int32_t at = std::max(Layout(row).OffsetAtX(x), 0);
    const TRowText line = Row(row);
    const std::u16string_view own(line.Text ? line.Text : u"", static_cast<size_t>(line.Length));
    text.append(own.substr(0, static_cast<size_t>(std::min(at, line.Length))));
    // A row that ends before the column is filled with spaces: length 3 and column 5 add two.
    if (at > line.Length) text.append(static_cast<size_t>(at - line.Length), u' ');
    text.append((*box)[static_cast<size_t>(i)]);
    if (at < line.Length) text.append(own.substr(static_cast<size_t>(at)));
    if (!(toEnd && row == lastRow) && kLineEndText[line.EndKind]) text.append(kLineEndText[line.EndKind]);
  }
  const std::u16string lineEnd = ReturnStyleText(kernel_.GetReturnStyle());
  const int32_t blank = kernel_.BlankWidth();
  for (int64_t i = affected; i < n; ++i) {
    text.append(lineEnd);
    // Pixels become blanks by whole division, so x = 56 and a blank of 8 give 7 spaces; a blank
    // width of 0 gives none.
    text.append(static_cast<size_t>(blank > 0 ? std::max(x, 0) / blank : 0), u' ');
    text.append((*box)[static_cast<size_t>(i)]);
  }
  TEditEventScope events(kernel_, this);
  RecordCaretMark(pos);
  const TLinePosition newEnd = ReplaceRecorded(blockStart, blockEnd, text);
  SetCaret(newEnd);
  return true;
}

}  // namespace qm
