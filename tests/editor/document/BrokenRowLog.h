// The rows a parse processor reports, as its sink receives them, for tests that compare how two
// width sources break the same text.
#pragma once

#include <cstdint>
#include <deque>
#include <vector>

#include "editor/document/MOXDef.h"

namespace qm {

struct TBrokenRow {
  int32_t length;
  TLineEndKind kind;
  friend bool operator==(const TBrokenRow&, const TBrokenRow&) = default;
};

class TBrokenRowLog {
public:
  TLineEndKind& Add(int32_t length, TLineEndKind kind) {
    rows_.push_back({length, kind});
    return rows_.back().kind;
  }
  std::vector<TBrokenRow> Rows() const { return {rows_.begin(), rows_.end()}; }

private:
  std::deque<TBrokenRow> rows_;  // elements stay put: the processor keeps a reference to the last kind
};

}  // namespace qm
