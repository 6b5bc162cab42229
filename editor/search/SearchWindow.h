// A window of a document's text that a search moves through its range in one direction, kept
// for the next search in the same direction while the document stays unchanged.
#pragma once

#include <cstdint>
#include <vector>

#include "editor/document/MOXDef.h"
#include "editor/search/WindowRows.h"

namespace qm {

class TMOXDocument;

class TSearchWindow {
public:
  // Units read from the document per load.
  static constexpr int32_t kSize = 4096;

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
  bool PositionAt(int64_t index, TLinePosition& pos) const { return rows_.PositionAt(index, pos); }

  const char16_t* Units() const { return units_.data(); }
  int32_t Count() const { return count_; }

private:
  void Start(TMOXDocument& document, bool forward, TLinePosition rangeStart, TLinePosition rangeEnd);
  // Where a forward read of up to kSize units from the edge ends, its rows noted.
  TLinePosition WalkForward();
  // Where a backward read of up to kSize units before the edge begins, and its unit count.
  TLinePosition WalkBackward(int64_t& count);
  int64_t Read(TLinePosition from, TLinePosition to, char16_t* buffer);

  std::vector<char16_t> units_;
  int32_t count_ = 0;
  int32_t keepLimit_ = 0;  // PatternLength - 1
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
  // The rows of a backward walk, scratch kept to spare an allocation per load.
  std::vector<TWindowRows::TRow> walked_;
};

}  // namespace qm
