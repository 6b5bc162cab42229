// Tests of the pooled queue: order, rotation, least-recently-used moves, removal and a full pool.
#include "foundation/PopupQueue.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <deque>
#include <random>
#include <string>
#include <vector>

#include "platform/rtl/Exception.h"
#include "tests/foundation/PointerItems.h"

namespace qm {
namespace {

using test::P;

// The queued data from head to tail.
std::vector<intptr_t> Contents(const TPopupQueue& queue) {
  std::vector<intptr_t> values;
  // Follows the Next links up to null, so a node that is wrongly linked or left out changes the
  // result.
  for (const TPopupQueue::TNode* node = queue.Head(); node; node = node->Next)
    values.push_back(reinterpret_cast<intptr_t>(node->Data));
  return values;
}

// Returns the error's text, or a marker that equals no expected message when the push goes
// through.
std::string PushError(TPopupQueue& queue) {
  try {
    queue.Push(P(99));
  } catch (const EListError& error) {
    return error.what();
  }
  return "(no error)";
}

TEST(PopupQueue, PopsInTheOrderPushed) {
  TPopupQueue queue;
  // A new queue has no nodes to give out, so the capacity has to be set before the first Push.
  queue.SetCapacity(4);
  for (intptr_t i = 1; i <= 3; ++i) queue.Push(P(i));
  EXPECT_EQ(Contents(queue), (std::vector<intptr_t>{1, 2, 3}));
  EXPECT_EQ(queue.Peek(), P(1));
  queue.Pop();
  EXPECT_EQ(queue.Peek(), P(2));
  queue.Pop();
  queue.Pop();
  EXPECT_EQ(queue.Peek(), nullptr);
  queue.Pop();  // nothing to do on an empty queue
  EXPECT_EQ(queue.Head(), nullptr);
  EXPECT_EQ(queue.Tail(), nullptr);
  queue.CheckInvariants();
}

// A single node is head and tail at once, and rotating it must leave both of its links null and
// not point it at itself.
TEST(PopupQueue, RotateMovesTheHeadToTheTail) {
  TPopupQueue queue;
  queue.SetCapacity(3);
  queue.Rotate();  // empty: nothing happens
  TPopupQueue::TNode* only = queue.Push(P(1));
  queue.Rotate();
  EXPECT_EQ(queue.Head(), only);
  EXPECT_EQ(queue.Tail(), only);
  EXPECT_EQ(only->Prev, nullptr);
  EXPECT_EQ(only->Next, nullptr);
  queue.Push(P(2));
  queue.Push(P(3));
  // The queue 1, 2, 3 becomes 2, 3, 1: the node itself moves, and no free node is needed although
  // the queue is full.
  queue.Rotate();
  EXPECT_EQ(Contents(queue), (std::vector<intptr_t>{2, 3, 1}));
  queue.CheckInvariants();
}

// From a, b, c the use of a gives b, c, a, and the use of c gives b, a, c; using c again changes
// nothing. So b, never used after its push, stands at the head.
TEST(PopupQueue, MoveToTailOnEveryUseLeavesTheLeastRecentlyUsedAtTheHead) {
  TPopupQueue queue;
  queue.SetCapacity(3);
  TPopupQueue::TNode* a = queue.Push(P('a'));
  TPopupQueue::TNode* b = queue.Push(P('b'));
  TPopupQueue::TNode* c = queue.Push(P('c'));
  queue.MoveToTail(a);
  queue.MoveToTail(c);
  queue.MoveToTail(c);  // already the tail
  EXPECT_EQ(Contents(queue), (std::vector<intptr_t>{'b', 'a', 'c'}));
  queue.CheckInvariants();
  // Evicting the least recently used frees a node for the next entry.
  EXPECT_EQ(queue.Peek(), b->Data);
  queue.Pop();
  queue.Push(P('d'));
  EXPECT_EQ(Contents(queue), (std::vector<intptr_t>{'a', 'c', 'd'}));
  queue.CheckInvariants();
}

// The head, the middle and the tail each need different links mended, so each row removes one of
// them from a fresh queue of 1, 2, 3.
TEST(PopupQueue, RemoveUnlinksANodeWhereverItStands) {
  struct Row {
    const char* name;
    int victim;
    std::vector<intptr_t> left;
  };
  for (const Row& row : {Row{"head", 0, {2, 3}}, Row{"middle", 1, {1, 3}}, Row{"tail", 2, {1, 2}}}) {
    SCOPED_TRACE(row.name);
    TPopupQueue queue;
    queue.SetCapacity(3);
    std::vector<TPopupQueue::TNode*> nodes;
    for (intptr_t i = 1; i <= 3; ++i) nodes.push_back(queue.Push(P(i)));
    // The pointer returned by Push names the node to remove; the data plays no part in finding it.
    queue.Remove(nodes[static_cast<size_t>(row.victim)]);
    EXPECT_EQ(Contents(queue), row.left);
    queue.CheckInvariants();
    queue.Push(P(4));  // the removed node is free again
    queue.CheckInvariants();
  }
}

// A queue that was never sized behaves like one of capacity 0. The number in the message is the
// capacity in force, or the refused one for a negative request.
TEST(PopupQueue, PushWithoutAFreeNodeRaisesTheCapacityError) {
  TPopupQueue unsized;
  EXPECT_EQ(PushError(unsized), "リストの容量が超えました (0)");

  TPopupQueue empty;
  empty.SetCapacity(0);
  EXPECT_EQ(PushError(empty), "リストの容量が超えました (0)");

  TPopupQueue full;
  full.SetCapacity(2);
  full.Push(P(1));
  full.Push(P(2));
  EXPECT_EQ(PushError(full), "リストの容量が超えました (2)");
  // The failed push must leave the queue as it was, without the 99.
  EXPECT_EQ(Contents(full), (std::vector<intptr_t>{1, 2}));
  full.CheckInvariants();

  TPopupQueue negative;
  try {
    negative.SetCapacity(-1);
    FAIL() << "a negative capacity was accepted";
  } catch (const EListError& error) {
    EXPECT_STREQ(error.what(), "リストの容量が超えました (-1)");
  }
}

// Reset empties the queue but keeps its capacity, so two more pushes fit; SetCapacity also drops
// what was queued.
TEST(PopupQueue, ResetAndSetCapacityFreeEveryNode) {
  TPopupQueue queue;
  queue.SetCapacity(2);
  queue.Push(P(1));
  queue.Push(P(2));
  queue.Reset();
  EXPECT_EQ(queue.Head(), nullptr);
  queue.Push(P(3));
  queue.Push(P(4));
  EXPECT_EQ(Contents(queue), (std::vector<intptr_t>{3, 4}));
  queue.SetCapacity(3);
  EXPECT_EQ(queue.Peek(), nullptr);
  // The first item is 0, a null Data pointer, which still takes up a node like any other.
  for (intptr_t i = 0; i < 3; ++i) queue.Push(P(i));
  queue.CheckInvariants();
}

// Runs 4000 steps on the queue and on a deque of the same node pointers, and compares the two
// after each step. The fixed seed gives the same sequence on every run, so the step number in a
// failure is enough to find it again.
TEST(PopupQueue, RandomOperationsAgreeWithADequeModel) {
  constexpr int32_t kCapacity = 6;
  TPopupQueue queue;
  queue.SetCapacity(kCapacity);
  std::deque<TPopupQueue::TNode*> model;
  std::mt19937 random(11);
  intptr_t next = 1;
  for (int step = 0; step < 4000; ++step) {
    SCOPED_TRACE("step " + std::to_string(step));
    // 0 to 2 push, 3 pops, 4 removes, 5 rotates, and 6 and 7 move to the tail. Pushes come up more
    // often than the two that take nodes out, so the queue also gets full and the error case is
    // reached.
    const int roll = static_cast<int>(random() % 8);
    // An empty model gives 0 to avoid a remainder by zero; pick is then not used.
    const size_t pick = model.empty() ? 0 : random() % model.size();
    if (roll <= 2) {
      if (model.size() == kCapacity)
        EXPECT_THROW(queue.Push(P(next)), EListError);
      else
        model.push_back(queue.Push(P(next++)));
    } else if (model.empty()) {
      // On an empty queue both calls have to do nothing, which the comparison below confirms.
      queue.Pop();
      queue.Rotate();
    } else if (roll == 3) {
      queue.Pop();
      model.pop_front();
    } else if (roll == 4) {
      queue.Remove(model[pick]);
      model.erase(model.begin() + static_cast<ptrdiff_t>(pick));
    } else if (roll == 5) {
      queue.Rotate();
      // Puts the model's first entry last, the same move that Rotate makes.
      std::rotate(model.begin(), model.begin() + 1, model.end());
    } else {
      TPopupQueue::TNode* node = model[pick];
      queue.MoveToTail(node);
      model.erase(model.begin() + static_cast<ptrdiff_t>(pick));
      model.push_back(node);
    }
    queue.CheckInvariants();
    std::vector<intptr_t> expected;
    for (TPopupQueue::TNode* node : model) expected.push_back(reinterpret_cast<intptr_t>(node->Data));
    ASSERT_EQ(Contents(queue), expected);
    // Compares node pointers, so the tail must be the very node expected and not just one with
    // equal data.
    ASSERT_EQ(queue.Tail(), model.empty() ? nullptr : model.back());
  }
}

}  // namespace
}  // namespace qm
