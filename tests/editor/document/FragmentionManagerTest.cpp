// Tests of the free-region manager of the text file and the slot manager of the block file.
#include "editor/document/FragmentionManager.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <vector>

#include "editor/document/DLFragmentionManager.h"

namespace qm {
namespace {

using TEntry = TFragmentionManager::TEntry;
// The shift is done in 64 bits, so products such as 3 * kGB, which exceed 32 bits, keep their
// value.
constexpr int64_t kGB = int64_t{1} << 30;

// A manager that handed out [0, end) and got back the given regions, in order.
TFragmentionManager WithFree(int64_t end, const std::vector<TEntry>& returned) {
  TFragmentionManager manager;
  // The first request on an empty manager starts at 0 and moves LastOffset to end, so the regions
  // returned next lie in space that was handed out. EXPECT is used because ASSERT cannot stand in
  // a function that returns a value.
  EXPECT_EQ(manager.GetNewOffset(end), 0);
  for (const TEntry& entry : returned) manager.FreeBlock(entry.Offset, entry.Size);
  manager.CheckInvariants();
  return manager;
}

// Two regions merge when one ends where the other starts: 10 + 5 = 15 joins [10,15) and [15,20).
// In the gap case the unit at 10 is still in use, so [0,10) and [11,20) stay apart. A second
// return of a known offset is ignored without an error, whatever its size.
TEST(FragmentionManager, ReturnedNeighboursMergeIntoOneEntryInAnyOrder) {
  struct Case {
    const char* name;
    std::vector<TEntry> returned;
    std::vector<TEntry> expected;
  };
  const Case cases[] = {
      {"left then right", {{10, 5}, {15, 5}}, {{10, 10}}},
      {"right then left", {{15, 5}, {10, 5}}, {{10, 10}}},
      {"middle last joins both", {{0, 10}, {20, 10}, {10, 10}}, {{0, 30}}},
      {"a gap keeps two entries", {{0, 10}, {11, 9}}, {{0, 10}, {11, 9}}},
      {"same offset again counts once", {{10, 5}, {10, 5}}, {{10, 5}}},
      {"same offset with another size changes nothing", {{10, 5}, {10, 8}}, {{10, 5}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(WithFree(100, c.returned).Entries(), c.expected);
  }
}

// A size of 6 takes [0,8), the smallest region that holds it, from the front and leaves {6, 2}. A
// size of 9 fits only [20,30) and leaves {29, 1}. A size of 11 fits nowhere, so LastOffset grows
// from 100 to 111 and the free entries stay.
TEST(FragmentionManager, TakesAnExactFitElseTheSmallestRegionThatFitsElseNewSpace) {
  struct Case {
    const char* name;
    int64_t size;
    int64_t offset;
    std::vector<TEntry> left;
    int64_t lastOffset;
  };
  // Free: [0,8) [20,30) [40,44) of 100.
  const Case cases[] = {
      {"exact fit beats an earlier larger one", 4, 40, {{0, 8}, {20, 10}}, 100},
      {"best fit keeps the rest free", 6, 0, {{6, 2}, {20, 10}, {40, 4}}, 100},
      {"best fit skips what is too small", 9, 20, {{0, 8}, {29, 1}, {40, 4}}, 100},
      {"nothing fits: new space at the end", 11, 100, {{0, 8}, {20, 10}, {40, 4}}, 111},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Each case starts from a fresh manager, since a request changes the free list.
    TFragmentionManager manager = WithFree(100, {{0, 8}, {20, 10}, {40, 4}});
    EXPECT_EQ(manager.GetNewOffset(c.size), c.offset);
    EXPECT_EQ(manager.Entries(), c.left);
    EXPECT_EQ(manager.LastOffset(), c.lastOffset);
    manager.CheckInvariants();
  }
}

TEST(FragmentionManager, OffsetsAndSizesGoPastFourGigabytes) {
  TFragmentionManager manager;
  EXPECT_EQ(manager.GetNewOffset(3 * kGB), 0);
  EXPECT_EQ(manager.GetNewOffset(3 * kGB), 3 * kGB);
  EXPECT_EQ(manager.LastOffset(), 6 * kGB);
  manager.FreeBlock(3 * kGB, 3 * kGB);
  EXPECT_EQ(manager.GetNewOffset(2 * kGB + 1), 3 * kGB);
  // The free region ran from 3 to 6 GB. Taking 2 GB + 1 from its front leaves a start of 5 GB + 1,
  // and the end stays at 6 GB.
  EXPECT_EQ(manager.Entries(), (std::vector<TEntry>{{5 * kGB + 1, kGB - 1}}));
}

TEST(FragmentionManager, RefusesWithTheFixedMessageAndChangesNothing) {
  TFragmentionManager manager = WithFree(100, {{10, 10}});
  const std::vector<TEntry> before = manager.Entries();
  struct Case {
    const char* name;
    int64_t offset;
    int64_t size;
    const char* message;
  };
  // With [10,20) free and LastOffset 100, the first case would end at 105. The one at 15 starts
  // inside the free entry, and the one at 5 reaches 25 and so encloses it.
  const Case frees[] = {
      {"past LastOffset", 95, 10, "TFragmentionManager.FreeBlock Offset=95 Size=10 FLastOffset=100"},
      {"negative offset", -1, 2, "TFragmentionManager.FreeBlock Offset=-1 Size=2 FLastOffset=100"},
      {"overlapping a free entry", 15, 10, "TFragmentionManager.FreeBlock Offset=15 Size=10 FLastOffset=100"},
      {"covering a free entry", 5, 20, "TFragmentionManager.FreeBlock Offset=5 Size=20 FLastOffset=100"},
  };
  for (const Case& c : frees) {
    SCOPED_TRACE(c.name);
    try {
      manager.FreeBlock(c.offset, c.size);
      // Reached only if FreeBlock did not throw. It marks the test as failed but lets the other
      // cases run.
      ADD_FAILURE() << "no error";
    } catch (const EFragmentionManagerError& error) {
      EXPECT_STREQ(error.what(), c.message);
    }
    // All cases share one manager, so this also shows that no earlier refusal left a trace.
    EXPECT_EQ(manager.Entries(), before);
  }

  TFragmentionManager full;
  // This leaves 10 units below the int64_t maximum, so a request for 11 would pass it by one and
  // must be refused before the sum overflows.
  full.GetNewOffset(std::numeric_limits<int64_t>::max() - 10);
  try {
    full.GetNewOffset(11);
    ADD_FAILURE() << "no error";
  } catch (const EFragmentionManagerError& error) {
    EXPECT_STREQ(error.what(), "TFragmentionManager.GetNewOffset");
  }
  EXPECT_EQ(full.LastOffset(), std::numeric_limits<int64_t>::max() - 10);
  EXPECT_THROW(full.GetNewOffset(-1), EFragmentionManagerError);
}

TEST(FragmentionManager, ClearForgetsEverything) {
  TFragmentionManager manager = WithFree(100, {{10, 10}});
  manager.Clear();
  EXPECT_EQ(manager.Count(), 0);
  EXPECT_EQ(manager.LastOffset(), 0);
  EXPECT_EQ(manager.GetNewOffset(10), 0);
}

TEST(DLFragmentionManager, HandsOutTheLowestFreeSlotFirstAndCountsEachOnce) {
  TDLFragmentionManager slots;
  // The default slot size is 5120, so the first four slots start at 0, 5120, 10240 and 15360.
  for (int64_t i = 0; i < 4; ++i) EXPECT_EQ(slots.GetSlot(), i * 5120);
  slots.FreeSlot(3 * 5120);
  slots.FreeSlot(1 * 5120);
  // Slot 1 is freed twice but counted once. Otherwise it would be handed out to two owners.
  slots.FreeSlot(1 * 5120);
  EXPECT_EQ(slots.Count(), 2);
  EXPECT_EQ(slots.GetSlot(), 1 * 5120);
  EXPECT_EQ(slots.GetSlot(), 3 * 5120);
  // Both freed slots are in use again, so this one comes from new space after the first four.
  EXPECT_EQ(slots.GetSlot(), 4 * 5120);
  slots.CheckInvariants();
}

TEST(DLFragmentionManager, RefusesAnOffsetThatIsNoSlotHandedOut) {
  TDLFragmentionManager slots(20);
  slots.GetSlot();
  slots.GetSlot();
  // With a slot size of 20 the slots handed out are 0 and 20. -20 lies before the first, 10 is no
  // multiple of 20, and 40 is the next slot, not handed out yet.
  for (int64_t offset : {int64_t{-20}, int64_t{10}, int64_t{40}}) {
    SCOPED_TRACE(offset);
    EXPECT_THROW(slots.FreeSlot(offset), EFragmentionManagerError);
  }
  EXPECT_EQ(slots.Count(), 0);
  slots.Clear();
  EXPECT_EQ(slots.GetSlot(), 0);
}

}  // namespace
}  // namespace qm
