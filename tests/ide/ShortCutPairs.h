// The bindings of a code-keyed shortcut map as a set, for comparing maps whatever their order.
#pragma once

#include <cstdint>
#include <set>
#include <utility>

#include "ui/ShortCutData.h"

namespace qm::test {

inline std::set<std::pair<int32_t, TShortCut>> PairsOf(const TShortCutData& data) {
  std::set<std::pair<int32_t, TShortCut>> pairs;
  data.Enumerate([&pairs](int32_t code, TShortCut shortCut) {
    pairs.emplace(code, shortCut);
    return true;
  });
  return pairs;
}

}  // namespace qm::test
