// The document searcher: a scan that finds the places where the pattern's first, middle and last
// units all stand, eight places at a compare on processors with vector units, and compares the
// others only there. The text is read through the searcher's moving window, in place where the
// document's text file holds it.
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
