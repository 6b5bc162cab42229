// Positions of the document: checks, clamping, moves across line ends, and copying text out.
#include <algorithm>
#include <cstring>
#include <utility>

#include "editor/document/MOXDocument.h"

namespace qm {

namespace {

// Bytes handed over per read of a run of rows that lie one after another in the text file: a
// run read at once lies in one window of the file, whichever way its reader walks.
constexpr int64_t kFileRunBuffer = 64 * 1024;

// Callers hold their positions by value, so a range given backwards is put in order without
// changing the caller's variables.
void Order(TLinePosition& start, TLinePosition& end) {
  if (CompareLinePosition(start, end) > 0) std::swap(start, end);
}

// The units of one row's text followed by its end characters.
char16_t UnitAt(const TLineRecord& record, int32_t offset) {
  // The row's text must be in memory when offset is below Length; ReadText asks only for offsets
  // from Length on, which need no text.
  return offset < record.Length ? record.Text[offset] : kLineEndText[record.EndKind][offset - record.Length];
}

}  // namespace

void TMOXDocument::CheckPosition(const char* operation, const TLinePosition& pos, bool withEnd) {
  if (pos.Index < 0) throw EMOXDocumentError::Fmt("TMOXDocument.%s Index=%d Offset=%d", operation, pos.Index, pos.Offset);
  // The index is checked before the record is fetched, since only an existing row has one.
  if (pos.Index >= LineCount())
    throw EMOXDocumentError::Fmt("TMOXDocument.%s Index=%d Offset=%d Count=%d", operation, pos.Index, pos.Offset,
                                 LineCount());
  if (pos.Offset < 0)
    throw EMOXDocumentError::Fmt("TMOXDocument.%s Index=%d Offset=%d < 0", operation, pos.Index, pos.Offset);
  const TLineRecord& record = *GetLineRecord(pos.Index);
  // A row of 5 characters ended by CR LF takes offsets 0 to 7 with its end counted, 0 to 5
  // without.
  const int32_t size = withEnd ? record.CharCount() : record.Length;
  if (pos.Offset > size)
    throw EMOXDocumentError::Fmt("TMOXDocument.%s Index=%d Offset=%d Size=%d", operation, pos.Index, pos.Offset, size);
}

void TMOXDocument::CheckLinePosition(const TLinePosition& pos) { CheckPosition("CheckLinePosition", pos, false); }

void TMOXDocument::CheckLinePositionEx(const TLinePosition& pos) { CheckPosition("CheckLinePositionEx", pos, true); }

TLinePosition TMOXDocument::EndPosition() {
  const int32_t last = LineCount() - 1;
  return {last, GetLineRecord(last)->Length};
}

void TMOXDocument::ClampPosition(TLinePosition& pos) {
  if (pos.Index < 0) {
    pos = {0, 0};
  } else if (pos.Index >= LineCount()) {
    pos = EndPosition();
  } else {
    // An offset inside the line end falls back to the end of the text, so the result passes
    // CheckLinePosition.
    pos.Offset = std::clamp<int32_t>(pos.Offset, 0, GetLineRecord(pos.Index)->Length);
  }
}

int32_t TMOXDocument::MovePosition(TLinePosition pos, int32_t delta, TLinePosition& newPos) {
  int64_t excess = 0;
  // Records how far a forward move starts into the line end, because clamping is about to pull it
  // back before that end. With length 3, offset 4 and CR LF, the excess is 1; a delta of 1 then
  // wants 2, crosses the pair to the next row and returns 1.
  if (pos.Index >= 0 && pos.Index < LineCount() && delta > 0)
    excess = std::max<int64_t>(pos.Offset - GetLineRecord(pos.Index)->Length, 0);
  ClampPosition(pos);
  const int64_t wanted = delta < 0 ? -int64_t{delta} : int64_t{delta} + excess;
  int64_t left = wanted;
  if (delta >= 0) {
    for (;;) {
      const TLineRecord& record = *GetLineRecord(pos.Index);
      const int64_t room = record.Length - pos.Offset;
      // A move that uses up exactly the rest of the row stops at its end and does not go on to the
      // next row.
      if (left <= room) {
        pos.Offset += static_cast<int32_t>(left);
        left = 0;
        break;
      }
      left -= room;
      pos.Offset = record.Length;
      const int32_t cost = kLineEndChars[record.EndKind];
      // Stops before a line end that what is left cannot pay for in full; the remainder stays in
      // left and is missing from the returned count.
      if (record.EndKind == kEndOfDocument || pos.Index + 1 >= LineCount() || left < cost) break;
      left -= cost;
      pos = {pos.Index + 1, 0};
    }
  } else {
    for (;;) {
      if (left <= pos.Offset) {
        pos.Offset -= static_cast<int32_t>(left);
        left = 0;
        break;
      }
      left -= pos.Offset;
      pos.Offset = 0;
      if (pos.Index == 0) break;
      const TLineRecord& previous = *GetLineRecord(pos.Index - 1);
      const int32_t cost = kLineEndChars[previous.EndKind];
      // The same rule backwards: with 1 left in front of a CR LF, the position stays at the start
      // of the row.
      if (left < cost) break;
      left -= cost;
      pos = {pos.Index - 1, previous.Length};
    }
  }
  newPos = pos;
  // An excess that started inside a line end was never a character of the move.
  return static_cast<int32_t>(std::max<int64_t>(wanted - left - excess, 0));
}

int64_t TMOXDocument::GetText(TLinePosition start, TLinePosition end) {
  Order(start, end);
  CheckLinePosition(start);
  CheckLinePosition(end);
  if (start.Index == end.Index) return end.Offset - start.Offset;
  // For rows "abc" CR LF, "de" CR LF and "fgh", from {0,1} to {2,2}: 5 - 1 = 4, plus 4 for the
  // middle row, plus 2, gives 10.
  int64_t count = GetLineRecord(start.Index)->CharCount() - start.Offset;
  for (int32_t i = start.Index + 1; i < end.Index; ++i) count += GetLineRecord(i)->CharCount();
  return count + end.Offset;
}

namespace {

struct TBoundedBuffer {
  char16_t* Buffer;
  int64_t Room;
  int64_t Fill = 0;

  static int32_t Write(void* data, const void* buffer, int32_t count) {
    auto& self = *static_cast<TBoundedBuffer*>(data);
    // Counts arrive in bytes while Room and Fill are units; whatever exceeds the room is cut off.
    const int64_t units = std::min<int64_t>(count / 2, self.Room - self.Fill);
    std::memcpy(self.Buffer + self.Fill, buffer, static_cast<size_t>(units) * 2);
    self.Fill += units;
    return static_cast<int32_t>(units * 2);
  }
};

}  // namespace

int64_t TMOXDocument::GetText(TLinePosition start, TLinePosition end, char16_t* buffer, int64_t maxLen) {
  // Without a buffer or room the call only measures: it returns the length of the range and copies
  // nothing.
  if (!buffer || maxLen <= 0) return GetText(start, end);
  Order(start, end);
  CheckLinePosition(start);
  CheckLinePosition(end);
  // Only as much of the range as fits is read.
  TLinePosition last;
  // The checks come first because MovePosition clamps a bad start silently. A line end that fits
  // only in part is left out: "ab" CR LF with maxLen 3 copies 2 units.
  MovePosition(start, static_cast<int32_t>(std::min<int64_t>(maxLen, INT32_MAX)), last);
  if (CompareLinePosition(last, end) < 0) end = last;
  TBoundedBuffer sink{buffer, maxLen};
  ReadText(start, end, &TBoundedBuffer::Write, &sink);
  return sink.Fill;
}

int64_t TMOXDocument::ReadText(TLinePosition start, TLinePosition end, TWriteProc writeProc, void* data) {
  Order(start, end);
  CheckLinePositionEx(start);
  CheckLinePositionEx(end);
  TStream& file = TextFile();
  std::vector<char> chunk;
  int64_t runStart = -1;  // byte range of the text file still to be handed over
  int64_t runEnd = -1;
  auto flushRun = [&] {
    if (runStart < 0) return;
    // A run of 150000 bytes goes out as 65536, 65536 and 18928; a shorter run gets a buffer of its
    // own size.
    chunk.resize(static_cast<size_t>(std::min(kFileRunBuffer, runEnd - runStart)));
    for (int64_t at = runStart; at < runEnd;) {
      const int64_t bytes = std::min(static_cast<int64_t>(chunk.size()), runEnd - at);
      file.Seek(at, TSeekOrigin::Beginning);
      file.ReadBuffer(chunk.data(), bytes);
      writeProc(data, chunk.data(), static_cast<int32_t>(bytes));
      at += bytes;
    }
    runStart = runEnd = -1;
  };

  int64_t handed = 0;
  char16_t piece[2];
  TBlockCursor cursor;
  LocateLine(cursor, start.Index);
  for (int32_t line = start.Index; line <= end.Index; ++line) {
    // Fetched before any skip, since this call also advances the cursor to the next row.
    TLineRecord* record = NextLineRecord(cursor);
    const int32_t from = line == start.Index ? start.Offset : 0;
    const int32_t to = line == end.Index ? end.Offset : record->CharCount();
    if (from >= to) continue;
    handed += to - from;
    // A row whose text is not in memory is read from the text file, where its end characters
    // follow the text. An empty row has no text to fetch and takes the path below.
    if (!record->Text && record->Length > 0) {
      const int64_t begin = record->SwapOffset + int64_t{from} * 2;
      // Rows that adjoin in the file merge into one run. A row at byte 100 with 5 characters and
      // CR LF ends at 114, so a row starting at 114 extends the run; any other start flushes it
      // first.
      if (begin != runEnd) flushRun();
      if (runStart < 0) runStart = begin;
      runEnd = record->SwapOffset + int64_t{to} * 2;
      continue;
    }
    // Pending file text precedes this row, so it must be handed over first to keep the document's
    // order.
    flushRun();
    const int32_t textEnd = std::min<int32_t>(to, record->Length);
    if (from < textEnd) writeProc(data, record->Text + from, (textEnd - from) * 2);
    int32_t n = 0;
    // Starts at the text's end, or later when the range begins inside the line end; piece holds
    // the two units a line end can have.
    for (int32_t at = std::max<int32_t>(from, record->Length); at < to; ++at) piece[n++] = UnitAt(*record, at);
    if (n > 0) writeProc(data, piece, n * 2);
  }
  flushRun();
  return handed;
}

}  // namespace qm
