/*
 * Keeps a growable array of untyped pointers in one malloc-style block, with count_ slots in use
 * out of capacity_. Operations that add items first make room through SetCapacity, which alone
 * resizes the block, and then shift the tail and store. Bad indexes and sizes go to Fail, which
 * always throws, so the code after a check can rely on it. The pointed-to items are never freed
 * here, only the block. BinarySearch and AddSorted expect the list to be ordered already by the
 * same comparison they are given.
 */
#include "foundation/ArrayList.h"

#include <cstdlib>
#include <cstring>
#include <new>
#include <utility>

#include "foundation/SortHelpers.h"
#include "platform/rtl/Exception.h"

namespace qm {

TArrayList::~TArrayList() { std::free(list_); }

void TArrayList::Error(const char* message, int32_t data) const { throw EListError::Fmt(message, data); }

void TArrayList::Fail(const char* message, int32_t data) const {
  Error(message, data);
  throw EListError::Fmt(message, data);  // an override that returned
}

void TArrayList::Grow() { SetCapacity(capacity_ + delta_); }

void TArrayList::Clear() {
  // The count must drop first, since SetCapacity refuses a capacity below it.
  count_ = 0;
  SetCapacity(0);
}

int32_t TArrayList::Add(void* item) {
  if (count_ == capacity_) Grow();
  list_[count_] = item;
  return count_++;
}

void TArrayList::Insert(int32_t index, void* item) {
  // An index equal to the count is allowed and appends.
  if (index < 0 || index > count_) Fail(kListIndexError, index);
  if (count_ == capacity_) Grow();
  std::memmove(list_ + index + 1, list_ + index, sizeof(void*) * static_cast<size_t>(count_ - index));
  list_[index] = item;
  ++count_;
}

void TArrayList::InsertRange(int32_t index, int32_t n) {
  if (index < 0 || index > count_ || n <= 0) Fail(kListIndexError, index);
  // Count + n must stay below the largest capacity, or the slots would run past the array.
  if (n >= kMaxListSize - count_) Fail(kListCountError, n);
  if (count_ + n > capacity_) {
    const int64_t wanted = int64_t{count_} + n + delta_;
    // The wanted size is computed in 64 bits because the extra delta_ may pass the limit. The
    // fallback, kMaxListSize - 1, still holds count_ + n thanks to the check above.
    SetCapacity(wanted < kMaxListSize ? static_cast<int32_t>(wanted) : kMaxListSize - 1);
  }
  std::memmove(list_ + index + n, list_ + index, sizeof(void*) * static_cast<size_t>(count_ - index));
  std::memset(static_cast<void*>(list_ + index), 0, sizeof(void*) * static_cast<size_t>(n));
  count_ += n;
}

void TArrayList::Delete(int32_t index) {
  if (index < 0 || index >= count_) Fail(kListIndexError, index);
  // With the count lowered first, count_ - index is the number of items behind the gap: deleting
  // index 2 of 5 moves two. The capacity stays as it is.
  --count_;
  std::memmove(list_ + index, list_ + index + 1, sizeof(void*) * static_cast<size_t>(count_ - index));
}

void TArrayList::DeleteRange(int32_t index, int32_t n) {
  // Written as count_ - n so that a huge n cannot overflow; it makes the right side negative and
  // the check fails.
  if (index < 0 || n < 1 || index > count_ - n) Fail(kListIndexError, index);
  std::memmove(list_ + index, list_ + index + n, sizeof(void*) * static_cast<size_t>(count_ - index - n));
  count_ -= n;
}

void* TArrayList::Get(int32_t index) const {
  if (index < 0 || index >= count_) Fail(kListIndexError, index);
  return list_[index];
}

void TArrayList::Put(int32_t index, void* item) {
  if (index < 0 || index >= count_) Fail(kListIndexError, index);
  list_[index] = item;
}

int32_t TArrayList::IndexOf(void* item) const {
  for (int32_t i = 0; i < count_; ++i)
    if (list_[i] == item) return i;
  return -1;
}

// Removes just the first occurrence, compared by pointer, and returns the index it had, or -1 when
// absent.
int32_t TArrayList::Remove(void* item) {
  const int32_t index = IndexOf(item);
  if (index >= 0) Delete(index);
  return index;
}

void TArrayList::SetCapacity(int32_t n) {
  if (n < count_ || n >= kMaxListSize) Fail(kListCapacityError, n);
  if (n == capacity_) return;
  if (n == 0) {
    std::free(list_);
    list_ = nullptr;
  } else {
    // The result goes into a separate variable because a failed realloc leaves the old block
    // valid; list_ still owns it when bad_alloc is thrown.
    void* grown = std::realloc(list_, sizeof(void*) * static_cast<size_t>(n));
    if (grown == nullptr) throw std::bad_alloc();
    list_ = static_cast<void**>(grown);
  }
  capacity_ = n;
}

void TArrayList::SetCount(int32_t n) {
  if (n < 0 || n >= kMaxListSize) Fail(kListCountError, n);
  if (n > capacity_) SetCapacity(n);
  if (n > count_) {
    // Slots added by raising the count read as null, not as leftovers of deleted items.
    std::memset(static_cast<void*>(list_ + count_), 0, sizeof(void*) * static_cast<size_t>(n - count_));
    count_ = n;
  } else {
    while (count_ > n) Delete(count_ - 1);
  }
}

void TArrayList::Sort(TCompare compare) {
  if (count_ > 1) QuickSort(0, count_ - 1, compare);
}

void TArrayList::QuickSort(int32_t left, int32_t right, TCompare compare) {
  while (left < right) {
    int32_t i = left, j = right;
    // The pivot is held by value, since the swaps may move its slot. Sorting 3, 1, 2 takes 1 as
    // pivot and gives 1, 3, 2 after the first pass, with i at 1 and j at 0.
    void* pivot = list_[left + (right - left) / 2];
    do {
      while (compare(list_[i], pivot) < 0) ++i;
      while (compare(list_[j], pivot) > 0) --j;
      if (i <= j) {
        std::swap(list_[i], list_[j]);
        ++i;
        --j;
      }
    } while (i <= j);
    // The left part is sorted by recursion and the right part by looping with a new left bound.
    // Equal items may change their relative order.
    if (left < j) QuickSort(left, j, compare);
    left = i;
  }
}

int32_t TArrayList::BinarySearch(void* key, TCompare compare) const {
  return qm::BinarySearch(key, list_, count_, compare);
}

int32_t TArrayList::AddSorted(void* item, TCompare compare, bool allowDuplicates) {
  bool found = false;
  const int32_t index = FindSortedPosition(item, list_, count_, found, compare);
  // A refused duplicate leaves the list unchanged, and the returned index alone does not tell
  // whether the item was inserted.
  if (found && !allowDuplicates) return index;
  Insert(index, item);
  return index;
}

}  // namespace qm
