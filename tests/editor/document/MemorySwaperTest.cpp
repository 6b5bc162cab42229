// Tests of the memory swapper: pieces of one arena, reclaimed half at a time.
#include "editor/document/MemorySwaper.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <algorithm>
#include <cstring>
#include <map>
#include <random>
#include <stdexcept>
#include <vector>

#include "editor/document/FragmentionManager.h"

namespace qm {
namespace {

// Holds pieces like the line store does: the first word of each piece names its holder (a
// number from 1), and the rest is filled with a pattern of that number, checked when the piece
// is called back, so a piece handed out twice at once would show.
class Holders {
public:
  explicit Holders(int64_t arenaSize = 65536, int32_t maxEntries = 1024)
      : swaper(arenaSize, maxEntries, TMemorySwaper::TSwapOutEvent::Of<&Holders::SwapOut>(this)) {}

  uint64_t Take(int64_t size) {
    auto* piece = static_cast<unsigned char*>(swaper.Alloc(size));
    EXPECT_EQ(reinterpret_cast<uintptr_t>(piece) % TMemorySwaper::kGranule, 0u);
    const uint64_t id = ++lastId;
    std::memcpy(piece, &id, sizeof id);
    std::memset(piece + sizeof id, static_cast<int>(id & 0xFF), static_cast<size_t>(size) - sizeof id);
    live[id] = {piece, size};
    return id;
  }

  void SwapOut(void* block) {
    uint64_t id;
    std::memcpy(&id, block, sizeof id);
    if (failAfter == 0) throw std::runtime_error("disk full");
    if (failAfter > 0) --failAfter;
    calledBack.push_back(id);
    if (id == 0) return;
    auto it = live.find(id);
    ASSERT_NE(it, live.end()) << "a piece called back twice";
    ASSERT_EQ(it->second.piece, block);
    for (int64_t i = sizeof id; i < it->second.size; ++i)
      ASSERT_EQ(it->second.piece[i], static_cast<unsigned char>(id & 0xFF)) << "piece " << id << " was overwritten";
    live.erase(it);
    std::memset(block, 0, sizeof id);
  }

  // The holder lets go without waiting for the swapper.
  void LetGo(uint64_t id) {
    std::memset(live.at(id).piece, 0, sizeof id);
    live.erase(id);
  }

  struct Piece {
    unsigned char* piece;
    int64_t size;
  };
  TMemorySwaper swaper;
  std::map<uint64_t, Piece> live;
  std::vector<uint64_t> calledBack;
  uint64_t lastId = 0;
  int failAfter = -1;  // callbacks that succeed before one raises; -1 never
};

std::vector<uint64_t> Ids(uint64_t first, uint64_t last) {
  std::vector<uint64_t> ids;
  for (uint64_t id = first; id <= last; ++id) ids.push_back(id);
  return ids;
}

TEST(MemorySwaper, WithAllEntriesInUseTheNextAllocEvictsTheOldestHalf) {
  Holders h;
  for (int i = 0; i < 1024; ++i) h.Take(64);
  EXPECT_EQ(h.swaper.UsedCount(), 1024);
  EXPECT_EQ(h.swaper.LargestFree(), 0);
  EXPECT_TRUE(h.calledBack.empty());

  const auto* oldest = h.live.at(1).piece;
  h.Take(8);
  EXPECT_EQ(h.calledBack, Ids(1, 512));
  EXPECT_EQ(h.swaper.UsedCount(), 513);
  // The reclaimed half became one free region, which served the new piece.
  EXPECT_EQ(h.live.at(1025).piece, oldest);
  EXPECT_EQ(h.swaper.LargestFree(), 512 * 64 - 8);
  h.swaper.CheckInvariants();
}

TEST(MemorySwaper, ASingleUsedPieceIsEvictedAlone) {
  Holders h(256, 8);
  h.Take(200);
  h.Take(100);
  EXPECT_EQ(h.calledBack, Ids(1, 1));
  h.swaper.CheckInvariants();
}

TEST(MemorySwaper, APieceLargerThanTheArenaIsServedOutsideAndCalledBackBeforeTheNextAlloc) {
  Holders h(1024, 16);
  const uint64_t big = h.Take(5000);
  EXPECT_TRUE(h.swaper.BigInUse());
  EXPECT_FALSE(h.swaper.Owns(h.live.at(big).piece) && h.swaper.BigSize() <= 1024);

  // Not larger than the big block: the same block again, after its holder let go.
  const auto* block = h.live.at(big).piece;
  const uint64_t again = h.Take(3000);
  EXPECT_EQ(h.calledBack, std::vector<uint64_t>{big});
  EXPECT_EQ(h.live.at(again).piece, block);
  EXPECT_EQ(h.swaper.BigSize(), 5000);

  // Any piece of the arena lets the big block go first.
  h.Take(16);
  EXPECT_EQ(h.calledBack, (std::vector<uint64_t>{big, again}));
  EXPECT_FALSE(h.swaper.BigInUse());
  h.swaper.CheckInvariants();
}

TEST(MemorySwaper, AFullTableReclaimsBeforeItWouldSplitAFreeEntry) {
  Holders h(256, 4);
  h.Take(64);
  h.Take(64);
  h.Take(64);  // three used and one free entry fill the table
  EXPECT_EQ(h.swaper.FreeCount() + h.swaper.UsedCount(), 4);
  // Reclaiming the oldest piece leaves two free entries apart, so the table is still full.
  h.Take(8);
  EXPECT_EQ(h.calledBack, Ids(1, 2));
  EXPECT_LE(h.swaper.FreeCount() + h.swaper.UsedCount(), 4);
  h.swaper.CheckInvariants();
}

TEST(MemorySwaper, AFailingCallbackReclaimsOnlyThePiecesLetGoAndPassesTheErrorOn) {
  Holders h(1024, 64);
  for (int i = 0; i < 16; ++i) h.Take(64);
  h.failAfter = 3;
  EXPECT_THROW(h.Take(64), std::runtime_error);
  EXPECT_EQ(h.calledBack, Ids(1, 3));
  EXPECT_EQ(h.swaper.UsedCount(), 13);
  h.swaper.CheckInvariants();

  h.failAfter = -1;
  h.Take(64);
  h.swaper.CheckInvariants();
  for (const auto& [id, piece] : h.live) EXPECT_TRUE(h.swaper.Owns(piece.piece)) << id;
}

// The holder of Holders' pieces, told of each eviction's pieces before they are called back.
struct BatchWatch {
  void Before(void* const* pieces, size_t count) {
    batches.emplace_back();
    for (size_t i = 0; i < count; ++i) {
      uint64_t id;
      std::memcpy(&id, pieces[i], sizeof id);
      batches.back().push_back(id);
    }
    EXPECT_EQ(calledBackBefore.size(), batches.size() - 1);
    calledBackBefore.push_back(holders->calledBack.size());
    if (fail) throw std::runtime_error("disk full");
  }
  Holders* holders = nullptr;
  std::vector<std::vector<uint64_t>> batches;
  std::vector<size_t> calledBackBefore;  // pieces called back when each batch was announced
  bool fail = false;
};

TEST(MemorySwaper, TheBatchEventNamesTheEvictedPiecesBeforeAnyIsCalledBackAndItsFailureReclaimsNothing) {
  Holders h(1024, 64);
  BatchWatch watch;
  watch.holders = &h;
  h.swaper.SetBeforeSwapOut(TMemorySwaper::TBatchEvent::Of<&BatchWatch::Before>(&watch));
  for (int i = 0; i < 16; ++i) h.Take(64);
  h.Take(64);
  ASSERT_EQ(watch.batches.size(), 1u);
  EXPECT_EQ(watch.batches[0], Ids(1, 8));
  EXPECT_EQ(watch.calledBackBefore[0], 0u);
  EXPECT_EQ(h.calledBack, Ids(1, 8));

  watch.fail = true;
  for (int i = 0; i < 7; ++i) h.Take(64);  // the arena is full again
  const int32_t used = h.swaper.UsedCount();
  EXPECT_THROW(h.Take(64), std::runtime_error);
  EXPECT_EQ(h.calledBack, Ids(1, 8)) << "no piece was called back";
  EXPECT_EQ(h.swaper.UsedCount(), used);
  h.swaper.CheckInvariants();

  watch.fail = false;
  h.Take(64);
  EXPECT_EQ(watch.batches.back(), Ids(9, 16));
  EXPECT_EQ(h.calledBack, Ids(1, 16));
  h.swaper.CheckInvariants();
}

TEST(MemorySwaper, ResetFreesEverythingWithoutCallingBack) {
  Holders h(1024, 16);
  h.Take(100);
  h.Take(5000);
  h.swaper.Reset();
  EXPECT_TRUE(h.calledBack.empty());
  EXPECT_EQ(h.swaper.UsedCount(), 0);
  EXPECT_EQ(h.swaper.LargestFree(), 1024);
  EXPECT_FALSE(h.swaper.BigInUse());
}

TEST(MemorySwaper, RefusesSizesOutsideItsRange) {
  Holders h(1024, 16);
  EXPECT_THROW(h.swaper.Alloc(0), EFragmentionManagerError);
  EXPECT_THROW(TMemorySwaper(4, 16, {}), EFragmentionManagerError);
  EXPECT_THROW(TMemorySwaper(1024, 1, {}), EFragmentionManagerError);
}

TEST(MemorySwaper, RandomPiecesNeverOverlapLivePieces) {
  // Arenas of few granules per entry merge their free pieces by walking the arena, the others by
  // sorting them: both ways are taken.
  for (const auto& [arena, entries] : {std::pair<int64_t, int32_t>{65536, 1024}, {512, 6}, {65536, 24}}) {
    SCOPED_TRACE(arena);
    Holders h(arena, entries);
    std::mt19937 random(7);
    for (int step = 0; step < 5000; ++step) {
      const int choice = static_cast<int>(random() % 100);
      if (choice < 10 && !h.live.empty()) {
        h.LetGo(std::next(h.live.begin(), static_cast<long>(random() % h.live.size()))->first);
      } else {
        const int64_t size = choice == 99 ? arena + 1 + static_cast<int64_t>(random() % 100)
                                          : 9 + static_cast<int64_t>(random() % static_cast<uint32_t>(std::min<int64_t>(arena / 4, 300)));
        h.Take(size);
      }
      h.swaper.CheckInvariants();
      if (::testing::Test::HasFatalFailure()) return;
    }
  }
}

}  // namespace
}  // namespace qm
