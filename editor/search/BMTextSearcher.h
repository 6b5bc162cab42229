// Boyer-Moore search over a document: a skip table per direction, indexed by UTF-16 unit.
#pragma once

#include <cstdint>
#include <memory>

#include "editor/search/TextSearcher.h"

namespace qm {

class TBMTextSearcher : public TTextSearcher {
public:
  static constexpr int32_t kTableSize = 65536;

  TBMTextSearcher();

  bool SearchForward(TLinePosition startPos, TLinePosition endPos, TLinePosition& foundPos) override;
  bool SearchBackward(TLinePosition startPos, TLinePosition endPos, TLinePosition& foundPos) override;

  // For a unit of the pattern as compared: PatternLength - 1 - its last index; PatternLength for
  // others.
  uint32_t ForwardSkip(char16_t unit) const { return forward_[unit]; }
  // For a unit of the pattern as compared: its first index; PatternLength for others.
  uint32_t BackwardSkip(char16_t unit) const { return backward_[unit]; }

protected:
  void BuildTables() override;

private:
  template <class Fold>
  bool ScanForward(Fold fold, int64_t from, TLinePosition& foundPos);
  template <class Fold>
  bool ScanBackward(Fold fold, int64_t to, TLinePosition& foundPos);

  std::unique_ptr<uint32_t[]> forward_;
  std::unique_ptr<uint32_t[]> backward_;
};

}  // namespace qm
