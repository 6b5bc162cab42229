// A window of a document's text that a search moves through its range in one direction, kept
// for the next search in the same direction while the document stays unchanged. Where the
// window's units lie in one run of the document's text file, as text read from disk does, the
// window is that run read in place; elsewhere they are copied into the window's own buffer.
#pragma once

#include <cstdint>
#include <vector>

#include "editor/document/MOXDef.h"
#include "editor/search/WindowRows.h"
#include "editor/search/WindowSources.h"

namespace qm {

class TMOXDocument;

class TSearchWindow {
public:
  // Units read from the document per load, walking its rows.
  static constexpr int32_t kSize = 32768;
  // The most units a load takes when it is whole blocks read in place: the larger the load, the
  // fewer times the text file's window moves and the scan starts.
  static constexpr int32_t kRunLoad = 262144;

  // Forgets the text and makes room for a pattern of that many units (at least 1).
  void Reset(int32_t patternLength);
  // Forgets the text: the next search reads afresh.
  void Drop() { valid_ = false; }

  // Whether the text held may serve a search in this direction whose far end (the range end
  // forward, the range start backward) is farEnd: it was read for a search with that far end in
  // this document, unchanged since. That far end was checked against the document then.
  bool Keeps(const TMOXDocument& document, bool forward, TLinePosition farEnd) const;

  // Begin a search over [rangeStart, rangeEnd] and return the window index of its near end (the
  // start forward, the end backward). The text held is reused when Keeps allows and the near end
  // lies in it; otherwise the window starts empty at the near end.
  int64_t BeginForward(TMOXDocument& document, TLinePosition rangeStart, TLinePosition rangeEnd);
  int64_t BeginBackward(TMOXDocument& document, TLinePosition rangeStart, TLinePosition rangeEnd);

  // Forward: keeps the last PatternLength - 1 units at the front and appends up to kSize units;
  // dropped receives how many units left the front. Backward: keeps the first PatternLength - 1
  // units at the back and puts up to kSize earlier units in front; added receives their number.
  // False when the range is exhausted.
  bool LoadForward(int32_t& dropped);
  bool LoadBackward(int32_t& added);

  // The document position of a window index; false when it falls inside a two-unit line end.
  // wrappedEnd: see TWindowRows::PositionAt.
  bool PositionAt(int64_t index, TLinePosition& pos, bool* wrappedEnd = nullptr);
  // Whether pos lies in a row held (see TWindowRows::HoldsPlace). While Keeps holds, the rows
  // are the document's as it is, so such a place is a place of the document.
  bool HoldsPlace(TLinePosition pos);

  // The units, valid until the next call on the document.
  const char16_t* Units();
  int32_t Count() const { return count_; }

private:
  void Start(TMOXDocument& document, bool forward, TLinePosition rangeStart, TLinePosition rangeEnd);
  // Where a forward read of up to kSize units from the edge ends, and its unit count; its rows
  // and sources noted (SearchWindowWalks.cpp).
  TLinePosition WalkForward(int64_t& count);
  // Where a backward read of up to kSize units before the edge begins, and its unit count.
  TLinePosition WalkBackward(int64_t& count);
  // Makes the window count units: the kept ones at window index keepAt, the sources noted for
  // the rest. keptFile is the file offset of the kept units when they lie in the file, else -1.
  void Place(int64_t keepAt, int32_t keep, int64_t keptFile, int32_t count);
  // The file offset of the window's units [index, index + count) when they lie in one run of
  // the file, else -1.
  int64_t FileOf(int64_t index, int32_t count) const;
  // Turns a window read in place into one held in the buffer.
  void CopyView();
  // Whether a load that has taken that many units may take a run of whole blocks of that many
  // more (SearchWindowWalks.cpp).
  bool TakesRun(int64_t taken, int64_t units) const;
  // The row of a run that holds the run's unit offset, or that document row, read from the
  // run's block (WindowRunRows.cpp).
  TWindowRows::TRow RowInRun(const TWindowRows::TRow& run, int64_t offset);
  TWindowRows::TRow RowOfRun(const TWindowRows::TRow& run, int32_t row);
  // The document row of a window index, counted by the line feeds between it and a row of the
  // same run; -1 when either lies outside the window. Right only where every row between ends
  // in LF or CR LF and holds no LF of its own.
  int32_t RowCountedFrom(const TWindowRows::TRow& row, int64_t index);
  // The window index of a position, -1 when its row is not held.
  int64_t IndexOf(TLinePosition pos);
  // Makes the buffer hold at least that many units (loads of whole blocks may outgrow kSize).
  void MakeRoom(int64_t units);

  std::vector<char16_t> units_;
  int32_t count_ = 0;
  int32_t keepLimit_ = 0;  // PatternLength - 1
  // The file offset of window index 0 while the window is read in place, else -1.
  int64_t viewStart_ = -1;
  // In the buffer, the file offsets of the units after the last and of the first when at least
  // keepLimit_ units there lie in one run of the file, else -1.
  int64_t tailFile_ = -1;
  int64_t headFile_ = -1;
  TWindowSources sources_;
  // False while a load is under way or after Drop: then nothing held may be reused.
  bool valid_ = false;
  TMOXDocument* document_ = nullptr;
  uint64_t stamp_ = 0;  // the document's change stamp when the window was started
  bool forward_ = true;
  // Forward: the position after the last unit, where the next read starts.
  // Backward: the position of the first unit, where the next read ends.
  TLinePosition edge_;
  TLinePosition rangeStart_;
  TLinePosition rangeEnd_;
  TWindowRows rows_;
  // The row of a run found last, kept while the rows held stay as they are: the next search
  // mostly begins in the row of the last match.
  TWindowRows::TRow runRow_;
  bool runRowKept_ = false;
  // The rows of a backward walk, scratch kept to spare an allocation per load.
  std::vector<TWindowRows::TRow> walked_;
};

}  // namespace qm
