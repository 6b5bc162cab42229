// The Boyer-Moore scans, forward with the last-occurrence table and backward with the
// first-occurrence table, over the searcher's moving window.
#include "editor/search/BMTextSearcher.h"

#include <algorithm>

namespace qm {

namespace {

struct TExactUnit {
  char16_t operator()(char16_t unit) const { return unit; }
};

struct TFoldedUnit {
  char16_t operator()(char16_t unit) const { return TTextSearcher::FoldCase(unit); }
};

}  // namespace

TBMTextSearcher::TBMTextSearcher()
    : forward_(std::make_unique<uint32_t[]>(kTableSize)), backward_(std::make_unique<uint32_t[]>(kTableSize)) {}

void TBMTextSearcher::BuildTables() {
  // Built over the units as compared: a skip looked up by a folded text unit must be the
  // folded pattern's, or "Aab" would be skipped over in "zAAb".
  const std::u16string& key = Key();
  const auto length = static_cast<uint32_t>(key.size());
  // Units absent from the pattern take the whole length in both directions, so a mismatch on
  // one moves the pattern past it (the bad-character rule).
  std::fill_n(forward_.get(), kTableSize, length);
  std::fill_n(backward_.get(), kTableSize, length);
  for (uint32_t i = 0; i < length; ++i) forward_[key[i]] = length - 1 - i;
  for (uint32_t i = length; i-- > 0;) backward_[key[i]] = i;
}

bool TBMTextSearcher::SearchForward(TLinePosition startPos, TLinePosition endPos, TLinePosition& foundPos) {
  int64_t from = 0;
  if (!BeginSearch(startPos, endPos, true, from)) return false;
  return MatchCase() ? ScanForward(TExactUnit{}, from, foundPos) : ScanForward(TFoldedUnit{}, from, foundPos);
}

bool TBMTextSearcher::SearchBackward(TLinePosition startPos, TLinePosition endPos, TLinePosition& foundPos) {
  int64_t to = 0;
  if (!BeginSearch(startPos, endPos, false, to)) return false;
  return MatchCase() ? ScanBackward(TExactUnit{}, to, foundPos) : ScanBackward(TFoldedUnit{}, to, foundPos);
}

template <class Fold>
bool TBMTextSearcher::ScanForward(Fold fold, int64_t from, TLinePosition& foundPos) {
  const char16_t* key = Key().data();
  const int64_t length = PatternLength();
  // The window index compared with the pattern's last unit.
  int64_t i = from + length - 1;
  for (;;) {
    while (i >= WindowCount()) {
      int32_t dropped = 0;
      if (!LoadForward(dropped)) return false;
      i -= dropped;
    }
    const char16_t* window = Window();
    const int64_t count = WindowCount();
    const uint32_t* table = forward_.get();
    // Only the pattern's last unit has 0 in the table: until it shows up, its skip is the
    // mismatch's on the first compare, taken in a tight loop.
    for (uint32_t skip; i < count && (skip = table[fold(window[i])]) != 0;) i += skip;
    if (i >= count) continue;
    int64_t j = length - 1;
    int64_t at = i;
    while (j >= 0 && fold(window[at]) == key[j]) {
      --j;
      --at;
    }
    if (j < 0) {
      const int64_t start = at + 1;
      if (AcceptMatch(start, foundPos)) return true;
      // A rejected match may overlap the next one: go on from the next start.
      i = start + length;
    } else {
      i = at + std::max<int64_t>(length - j, forward_[fold(window[at])]);
    }
  }
}

template <class Fold>
bool TBMTextSearcher::ScanBackward(Fold fold, int64_t to, TLinePosition& foundPos) {
  const char16_t* key = Key().data();
  const int64_t length = PatternLength();
  // The window index where the pattern's first unit is placed.
  int64_t start = to - length;
  for (;;) {
    while (start < 0) {
      int32_t added = 0;
      if (!LoadBackward(added)) return false;
      start += added;
    }
    const char16_t* window = Window();
    const uint32_t* table = backward_.get();
    // Only the pattern's first unit has 0 in the table, as in the forward scan.
    for (uint32_t skip; start >= 0 && (skip = table[fold(window[start])]) != 0;) start -= skip;
    if (start < 0) continue;
    int64_t j = 0;
    while (j < length && fold(window[start + j]) == key[j]) ++j;
    if (j == length) {
      if (AcceptMatch(start, foundPos)) return true;
      --start;
    } else {
      const int64_t first = backward_[fold(window[start + j])];
      start -= first >= j + 1 ? first - j : 1;
    }
  }
}

}  // namespace qm
