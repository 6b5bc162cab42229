// Where the units of one search-window load come from: ranges of the document's text file, or
// rows whose text lives only in memory. Rows whose regions follow each other in the file join
// into one range, so that a load over text as it was read from disk is a single range, which the
// window then scans in place instead of copying.
#pragma once

#include <cstdint>
#include <vector>

#include "editor/document/LineRecord.h"

namespace qm {

class TMOXDocument;

class TWindowSources {
public:
  struct TPiece {
    int64_t File = -1;  // byte offset in the text file; -1 when the row's text is in memory only
    int64_t Dest = 0;   // the window index of the first unit
    int32_t Count = 0;
    int32_t Row = 0;    // memory pieces: the row and the offset in it of the first unit
    int32_t From = 0;
  };

  void Clear() { pieces_.clear(); }
  // Units [from, to) of a row, its line end counted after its text, going to window index dest.
  // A row whose region is in the file is read from there: the region always holds the row's
  // current text, also while the text is resident.
  void Note(const TLineRecord& record, int32_t row, int32_t from, int32_t to, int64_t dest) {
    // Over rows as read from disk, each row goes on the file range noted before it: after it
    // forward, before it backward.
    if (record.SwapOffset >= 0 && from < to && Joins(record.SwapOffset + int64_t{from} * 2, to - from, dest)) return;
    NoteApart(record, row, from, to, dest);
  }
  // count units of the file from byte offset file, going to window index dest.
  void NoteFile(int64_t file, int32_t count, int64_t dest) {
    if (count > 0 && !Joins(file, count, dest)) pieces_.push_back({file, dest, count, 0, 0});
  }
  // Whether nothing is noted yet or all of it is one range of the file.
  bool InOneFileRange() const { return pieces_.empty() || (pieces_.size() == 1 && pieces_.front().File >= 0); }
  // Moves every piece's window index by delta.
  void Shift(int64_t delta);
  // Whether the pieces are one range of the file; its offset, window index and units then.
  bool SingleFileRange(int64_t& file, int64_t& dest, int64_t& count) const;
  // Copies every piece into units, indexed by window index.
  void CopyTo(TMOXDocument& document, char16_t* units) const;
  // The file's units [file, file + 2 * count) copied to units.
  static void CopyFile(TMOXDocument& document, int64_t file, int64_t count, char16_t* units);

  // The piece whose units end at window index end (forward) or begin at window index start
  // (backward), when it comes from the file; null otherwise.
  const TPiece* FileEndingAt(int64_t end) const;
  const TPiece* FileStartingAt(int64_t start) const;

private:
  // Puts units of the file on the last piece when they continue it in the window and the file.
  bool Joins(int64_t file, int32_t count, int64_t dest) {
    if (pieces_.empty() || pieces_.back().File < 0) return false;
    TPiece& last = pieces_.back();
    if (last.Dest + last.Count == dest && last.File + int64_t{last.Count} * 2 == file) {
      last.Count += count;
      return true;
    }
    if (dest + count == last.Dest && file + int64_t{count} * 2 == last.File) {
      last.File = file;
      last.Dest = dest;
      last.Count += count;
      return true;
    }
    return false;
  }
  void NoteApart(const TLineRecord& record, int32_t row, int32_t from, int32_t to, int64_t dest);

  // In the order noted: by window index forward, against it backward.
  std::vector<TPiece> pieces_;
};

}  // namespace qm
