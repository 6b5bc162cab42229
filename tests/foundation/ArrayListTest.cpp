/*
 * Exercises the pointer list and the sorting helpers for plain arrays and vectors. Small integers
 * stored as pointers stand in for objects, and the tests compare the whole contents after groups
 * of edits, so a misplaced item shows up at once. Ordered operations take a comparison function,
 * and the list has to be sorted by that same function before a search or a sorted add.
 */
#include "foundation/ArrayList.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <algorithm>
#include <random>
#include <vector>

#include "foundation/SortHelpers.h"
#include "tests/foundation/PointerItems.h"

namespace qm {
namespace {

using test::P;
using test::V;

// Returns the sign of the comparison rather than a difference, which could overflow for distant
// values.
int CompareValues(void* a, void* b) { return V(a) < V(b) ? -1 : V(a) > V(b) ? 1 : 0; }

std::vector<intptr_t> Contents(const TArrayList& list) {
  std::vector<intptr_t> values;
  for (int32_t i = 0; i < list.Count(); ++i) values.push_back(V(list.Get(i)));
  return values;
}

TEST(ArrayList, InsertDeleteAndRangesKeepTheOrder) {
  TArrayList list;
  for (intptr_t i = 1; i <= 5; ++i) list.Add(P(i));
  list.Insert(0, P(0));
  list.Insert(6, P(6));
  list.Delete(3);
  EXPECT_EQ(Contents(list), (std::vector<intptr_t>{0, 1, 2, 4, 5, 6}));
  // The opened slots hold null, read back as 0, and the items from index 2 on move up by two.
  list.InsertRange(2, 2);
  EXPECT_EQ(Contents(list), (std::vector<intptr_t>{0, 1, 0, 0, 2, 4, 5, 6}));
  list.DeleteRange(2, 2);
  EXPECT_EQ(Contents(list), (std::vector<intptr_t>{0, 1, 2, 4, 5, 6}));
  // Remove returns the index where the item was found, and -1 once it is gone.
  EXPECT_EQ(list.Remove(P(4)), 3);
  EXPECT_EQ(list.Remove(P(4)), -1);
  list.SetCount(2);
  EXPECT_EQ(Contents(list), (std::vector<intptr_t>{0, 1}));
  // Growing again gives a null slot, so the value 2 cut off by the smaller count does not come
  // back.
  list.SetCount(3);
  EXPECT_EQ(Contents(list), (std::vector<intptr_t>{0, 1, 0}));
}

TEST(ArrayList, GrowsByDeltaAndInsertRangeReservesDeltaBeyond) {
  TArrayList list;
  list.Add(P(1));
  EXPECT_EQ(list.Capacity(), 16);
  // The new capacity covers the one existing item, the 20 new slots and another 16 spare.
  list.InsertRange(0, 20);
  EXPECT_EQ(list.Capacity(), 1 + 20 + 16);
  list.Clear();
  EXPECT_EQ(list.Count(), 0);
  EXPECT_EQ(list.Capacity(), 0);
}

TEST(ArrayList, BadIndexesCountsAndCapacitiesRaiseTheListError) {
  TArrayList list;
  list.Add(P(1));
  EXPECT_THROW(list.Get(1), EListError);
  EXPECT_THROW(list.Insert(2, P(0)), EListError);
  EXPECT_THROW(list.Delete(-1), EListError);
  EXPECT_THROW(list.DeleteRange(0, 2), EListError);
  // An empty range is an error too, both here and for insertion.
  EXPECT_THROW(list.DeleteRange(0, 0), EListError);
  EXPECT_THROW(list.InsertRange(0, 0), EListError);
  // The capacity may not fall below the count, which is 1 here, and the maximum list size itself
  // is already too large.
  EXPECT_THROW(list.SetCapacity(0), EListError);
  EXPECT_THROW(list.SetCapacity(TArrayList::kMaxListSize), EListError);
  EXPECT_THROW(list.SetCount(-1), EListError);
  // One slot short of the limit already: the range would run past the largest array.
  EXPECT_THROW(list.InsertRange(1, TArrayList::kMaxListSize - 1), EListError);
  // None of the refused calls may have changed the list.
  EXPECT_EQ(list.Count(), 1);
  try {
    // The message has to carry the offending index, here 7.
    list.Get(7);
    FAIL();
  } catch (const EListError& error) {
    EXPECT_STREQ(error.what(), "リストのインデックスが範囲を超えています (7)");
  }
}

TEST(ArrayList, SortAgreesWithTheStandardSortOnRandomData) {
  // The fixed seed gives the same data on every run. Values stay below 50, so the list of 1000 is
  // certain to hold duplicates, and the small sizes cover the empty and single-item cases.
  std::mt19937 random(7);
  for (int size : {0, 1, 2, 17, 1000}) {
    SCOPED_TRACE(size);
    TArrayList list;
    std::vector<intptr_t> expected;
    for (int i = 0; i < size; ++i) {
      const intptr_t value = static_cast<intptr_t>(random() % 50);
      list.Add(P(value));
      expected.push_back(value);
    }
    list.Sort(CompareValues);
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(Contents(list), expected);
  }
}

TEST(ArrayList, SortedAddHonoursTheDuplicateRule) {
  TArrayList list;
  for (intptr_t value : {5, 1, 3}) list.AddSorted(P(value), CompareValues, false);
  EXPECT_EQ(Contents(list), (std::vector<intptr_t>{1, 3, 5}));
  // With duplicates refused, the call returns the index of the equal item already there and the
  // count stays at 3. With them allowed, the new 3 goes in at index 1 and pushes 5 to index 3.
  EXPECT_EQ(list.AddSorted(P(3), CompareValues, false), 1);
  EXPECT_EQ(list.Count(), 3);
  EXPECT_EQ(list.AddSorted(P(3), CompareValues, true), 1);
  EXPECT_EQ(list.Count(), 4);
  EXPECT_EQ(list.BinarySearch(P(5), CompareValues), 3);
  EXPECT_EQ(list.BinarySearch(P(4), CompareValues), -1);
}

TEST(SortHelpers, EmptyArraysFindNothingAndInsertAtZero) {
  // The array holds a value but is passed with a length of 0. Reading it would place the key 3
  // after the 0, at position 1.
  const int values[1] = {0};
  auto compare = [](int item, int key) { return item - key; };
  EXPECT_EQ(BinarySearch(3, values, 0, compare), -1);
  // Starts as true so that the check fails if the function leaves the flag unwritten.
  bool found = true;
  EXPECT_EQ(FindSortedPosition(3, values, 0, found, compare), 0);
  EXPECT_FALSE(found);
  std::vector<int> list;
  EXPECT_EQ(SortedInsert(4, list, compare, false), 0);
  EXPECT_EQ(SortedInsert(2, list, compare, false), 0);
  // The list is {2, 4} by now, so the repeated 4 is reported at index 1 and not inserted.
  EXPECT_EQ(SortedInsert(4, list, compare, false), 1);
  EXPECT_EQ(list, (std::vector<int>{2, 4}));
}

}  // namespace
}  // namespace qm
