// A name and value store's entries in order, for comparing with expected pairs.
#pragma once

#include <string>
#include <utility>
#include <vector>

#include "debug/cgi/NameValueStore.h"

namespace qm::test {

using Entries = std::vector<std::pair<std::string, std::string>>;

inline Entries EntriesOf(const TNameValueStore& store) {
  Entries entries;
  for (int32_t i = 0; i < store.Count(); ++i) entries.emplace_back(store.Keys(i), store.Values(i));
  return entries;
}

}  // namespace qm::test
