// Noting the sources of a window load, joining file ranges, and copying them.
#include "editor/search/WindowSources.h"

#include <cstring>

#include "editor/document/MOXDocument.h"

namespace qm {

// A piece that does not go on the last one (Note joins those).
void TWindowSources::NoteApart(const TLineRecord& record, int32_t row, int32_t from, int32_t to, int64_t dest) {
  // An empty span leaves no piece, so a piece made here holds at least one unit.
  if (from >= to) return;
  const int32_t count = to - from;
  // A record with no region in the file gives a piece that remembers only the row and the offset
  // in it; CopyTo fetches the text later. Such pieces stay one per call, since Joins adds only
  // file units and refuses when the last piece is in memory.
  if (record.SwapOffset < 0) {
    pieces_.push_back({-1, dest, count, row, from});
    return;
  }
  // Offsets in the file count bytes and from counts units of two bytes: a region at 1000 with from
  // 3 starts at 1006.
  const int64_t file = record.SwapOffset + int64_t{from} * 2;
  pieces_.push_back({file, dest, count, row, from});
}

void TWindowSources::Shift(int64_t delta) {
  for (TPiece& piece : pieces_) piece.Dest += delta;
}

// Unlike InOneFileRange, this is false when nothing is noted, and the three outputs are then left
// as they were.
bool TWindowSources::SingleFileRange(int64_t& file, int64_t& dest, int64_t& count) const {
  if (pieces_.size() != 1 || pieces_.front().File < 0) return false;
  file = pieces_.front().File;
  dest = pieces_.front().Dest;
  count = pieces_.front().Count;
  return true;
}

void TWindowSources::CopyFile(TMOXDocument& document, int64_t file, int64_t count, char16_t* units) {
  if (count <= 0) return;
  // A view spares the read through the stream, which moves the position of the document's own file
  // stream.
  if (const char16_t* view = document.TextFileView(file, count)) {
    std::memcpy(units, view, static_cast<size_t>(count) * sizeof(char16_t));
    return;
  }
  TStream& stream = document.TextFile();
  stream.Seek(file, TSeekOrigin::Beginning);
  stream.ReadBuffer(units, count * 2);
}

void TWindowSources::CopyTo(TMOXDocument& document, char16_t* units) const {
  for (const TPiece& piece : pieces_) {
    char16_t* out = units + piece.Dest;
    if (piece.File >= 0) {
      CopyFile(document, piece.File, piece.Count, out);
      continue;
    }
    // Taken afresh: the record noted may have been paged out since.
    const TLineRecord& record = *document.GetLine(piece.Row);
    // From and to count the line end after the text. With Length 5, a CR LF end, From 3 and Count
    // 4, to is 7 and textEnd 5: units 3 and 4 come from the text, then both units of the line end.
    // With From 6 the text part is skipped and only the LF is written.
    const int32_t to = piece.From + piece.Count;
    const int32_t textEnd = std::min<int32_t>(to, record.Length);
    if (piece.From < textEnd) {
      std::memcpy(out, record.Text + piece.From, static_cast<size_t>(textEnd - piece.From) * sizeof(char16_t));
      out += textEnd - piece.From;
    }
    for (int32_t at = std::max<int32_t>(piece.From, record.Length); at < to; ++at)
      *out++ = kLineEndText[record.EndKind][at - record.Length];
  }
}

const TWindowSources::TPiece* TWindowSources::FileEndingAt(int64_t end) const {
  // The piece noted last is tried first, as a load grows at that end. A memory piece that ends
  // here answers null at once.
  for (auto piece = pieces_.rbegin(); piece != pieces_.rend(); ++piece)
    if (piece->Dest + piece->Count == end) return piece->File >= 0 ? &*piece : nullptr;
  return nullptr;
}

const TWindowSources::TPiece* TWindowSources::FileStartingAt(int64_t start) const {
  for (auto piece = pieces_.rbegin(); piece != pieces_.rend(); ++piece)
    if (piece->Dest == start) return piece->File >= 0 ? &*piece : nullptr;
  return nullptr;
}

}  // namespace qm
