// The scans over the searcher's moving window, forward from the range's start and backward from
// its end, each match checked before it is reported.
#include "editor/search/BMTextSearcher.h"

#include <algorithm>

#include "editor/search/UnitScan.h"

namespace qm {

bool TBMTextSearcher::SearchForward(TLinePosition startPos, TLinePosition endPos, TLinePosition& foundPos) {
  int64_t from = 0;
  if (!BeginSearch(startPos, endPos, true, from)) return false;
  return MatchCase() ? ScanForward<false>(from, foundPos) : ScanForward<true>(from, foundPos);
}

bool TBMTextSearcher::SearchBackward(TLinePosition startPos, TLinePosition endPos, TLinePosition& foundPos) {
  int64_t to = 0;
  if (!BeginSearch(startPos, endPos, false, to)) return false;
  return MatchCase() ? ScanBackward<false>(to, foundPos) : ScanBackward<true>(to, foundPos);
}

template <bool Folded>
bool TBMTextSearcher::ScanForward(int64_t from, TLinePosition& foundPos) {
  const char16_t* key = Key().data();
  const int64_t length = PatternLength();
  // The window index of the next start to try.
  int64_t start = from;
  for (;;) {
    while (start + length > WindowCount()) {
      int32_t dropped = 0;
      if (!LoadForward(dropped)) return false;
      start -= dropped;
    }
    const int64_t last = WindowCount() - length;
    const int64_t at = FindKeyForward<Folded>(Window(), start, last, key, length);
    if (at < 0) {
      // Every start that fits is tried: the window's last length - 1 units begin the next.
      start = last + 1;
      continue;
    }
    if (AcceptMatch(at, foundPos)) return true;
    // A rejected match may overlap the next one.
    start = at + 1;
  }
}

template <bool Folded>
bool TBMTextSearcher::ScanBackward(int64_t to, TLinePosition& foundPos) {
  const char16_t* key = Key().data();
  const int64_t length = PatternLength();
  // The window index of the next start to try: the match must end by the range's end.
  int64_t start = to - length;
  for (;;) {
    start = std::min<int64_t>(start, WindowCount() - length);
    while (start < 0) {
      int32_t added = 0;
      if (!LoadBackward(added)) return false;
      start = std::min<int64_t>(start + added, WindowCount() - length);
    }
    const int64_t at = FindKeyBackward<Folded>(Window(), start, 0, key, length);
    if (at < 0) {
      start = -1;
      continue;
    }
    if (AcceptMatch(at, foundPos)) return true;
    start = at - 1;
  }
}

}  // namespace qm
