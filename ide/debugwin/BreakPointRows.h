// The breakpoint window's rows: the breakpoints in the order the user gave them. Each
// breakpoint's stored index is its row, so the order survives a save and a load.
#pragma once

#include <cstdint>
#include <vector>

#include "foundation/NotifyStore.h"

namespace qm {

class TBreakPoint;
class TBreakPointList;

enum class TBreakPointColumn : int32_t { FileName = 0, Line = 1, Condition = 2, PassCount = 3 };

class TBreakPointRows {
public:
  int32_t Count() const { return static_cast<int32_t>(rows_.size()); }
  // Null outside 0 .. Count - 1.
  TBreakPoint* At(int32_t row) const;
  int32_t IndexOf(const TBreakPoint* breakPoint) const;

  // What the list told its listeners.
  void Follow(const TBreakPointList& list, TListNotifyKind kind, TBreakPoint* breakPoint);
  // File names and conditions compare without regard to letter case; a file's rows go by line.
  void Sort(TBreakPointColumn column, bool ascending);
  // The two rows change places and indexes; false when either is outside the rows.
  bool Exchange(int32_t row1, int32_t row2);

private:
  void Renumber();

  std::vector<TBreakPoint*> rows_;
};

}  // namespace qm
