// Binary search and sorted insert over arrays kept in order. Compare(item, key) < 0 means the
// item sorts before the key. A context, where one is needed, travels in the compare callable.
#pragma once

#include <cstdint>
#include <vector>

namespace qm {

// The index of an item equal to key, or the position at which key would be inserted to keep
// the order (found false). With several equal items any of them may be found.
template <class Item, class Key, class Compare>
int32_t FindSortedPosition(const Key& key, const Item* items, int32_t count, bool& found, Compare&& compare) {
  int32_t lo = 0, hi = count - 1;
  while (lo <= hi) {
    const int32_t mid = lo + (hi - lo) / 2;
    const int c = compare(items[mid], key);
    if (c == 0) {
      found = true;
      return mid;
    }
    if (c > 0)
      hi = mid - 1;
    else
      lo = mid + 1;
  }
  found = false;
  return lo;
}

// The index of an item equal to key, else -1.
template <class Item, class Key, class Compare>
int32_t BinarySearch(const Key& key, const Item* items, int32_t count, Compare&& compare) {
  bool found = false;
  const int32_t index = FindSortedPosition(key, items, count, found, compare);
  return found ? index : -1;
}

// Inserts item at its sorted position. An equal item already there wins unless duplicates are
// allowed, in which case the new one goes before it. Returns the index of the item in place.
template <class Item, class Compare>
int32_t SortedInsert(Item item, std::vector<Item>& list, Compare&& compare, bool allowDuplicates) {
  bool found = false;
  const int32_t index = FindSortedPosition(item, list.data(), static_cast<int32_t>(list.size()), found, compare);
  if (found && !allowDuplicates) return index;
  list.insert(list.begin() + index, item);
  return index;
}

}  // namespace qm
