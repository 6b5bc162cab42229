// The document searcher: a scan that finds the places where the pattern's first and last units
// both stand, eight places at a compare on processors with vector units, and compares the units
// between only there. The text is read through the searcher's moving window.
#pragma once

#include <cstdint>

#include "editor/search/TextSearcher.h"

namespace qm {

class TBMTextSearcher : public TTextSearcher {
public:
  bool SearchForward(TLinePosition startPos, TLinePosition endPos, TLinePosition& foundPos) override;
  bool SearchBackward(TLinePosition startPos, TLinePosition endPos, TLinePosition& foundPos) override;

protected:
  void BuildTables() override {}

private:
  template <bool Folded>
  bool ScanForward(int64_t from, TLinePosition& foundPos);
  template <bool Folded>
  bool ScanBackward(int64_t to, TLinePosition& foundPos);
};

}  // namespace qm
