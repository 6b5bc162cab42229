// A doubly linked queue of data pointers over a preallocated node pool.
#include "foundation/PopupQueue.h"

#include <string>

#include "foundation/ArrayList.h"
#include "platform/rtl/Exception.h"

namespace qm {

void TPopupQueue::SetCapacity(int32_t n) {
  if (n < 0) throw EListError::Fmt(kListCapacityError, n);
  // The new pool is allocated before the old one goes, so a failed allocation leaves the queue as
  // it was. Replacing the pool invalidates the node pointers handed out earlier. capacity_ must be
  // set before Reset, which walks that many nodes.
  pool_ = n > 0 ? std::make_unique<TNode[]>(static_cast<size_t>(n)) : nullptr;
  capacity_ = n;
  Reset();
}

void TPopupQueue::Reset() {
  head_ = tail_ = nullptr;
  freeList_ = nullptr;
  // Node 0 ends the free list and the last node heads it, so nodes are handed out from the top.
  for (int32_t i = 0; i < capacity_; ++i) Free(&pool_[i]);
}

TPopupQueue::TNode* TPopupQueue::Push(void* data) {
  if (freeList_ == nullptr) throw EListError::Fmt(kListCapacityError, capacity_);
  // The free list is a stack linked through Prev: with a capacity of 3 the first Push takes node
  // 2, and the node freed last is reused first.
  TNode* node = freeList_;
  freeList_ = node->Prev;
  node->Data = data;
  Append(node);
  return node;
}

void TPopupQueue::Pop() {
  if (head_) Remove(head_);
}

// The node must be queued here: on a free node, Prev is a free-list link and unlinking would mix
// the two lists.
void TPopupQueue::Remove(TNode* node) {
  Unlink(node);
  Free(node);
}

void TPopupQueue::Rotate() {
  if (head_) MoveToTail(head_);
}

void TPopupQueue::MoveToTail(TNode* node) {
  if (node == tail_) return;
  Unlink(node);
  Append(node);
}

// A missing neighbour means the node is at that end, so head_ or tail_ takes the link instead. The
// node's own links stay stale until Append or Free overwrites them.
void TPopupQueue::Unlink(TNode* node) {
  (node->Prev ? node->Prev->Next : head_) = node->Next;
  (node->Next ? node->Next->Prev : tail_) = node->Prev;
}

void TPopupQueue::Append(TNode* node) {
  node->Prev = tail_;
  node->Next = nullptr;
  (tail_ ? tail_->Next : head_) = node;
  tail_ = node;
}

void TPopupQueue::Free(TNode* node) {
  node->Prev = freeList_;
  node->Next = nullptr;
  node->Data = nullptr;
  freeList_ = node;
}

void TPopupQueue::CheckInvariants() const {
  auto fail = [](const char* rule) { throw EListError(std::string("PopupQueue: ") + rule); };
  auto inPool = [this](const TNode* node) { return node >= pool_.get() && node < pool_.get() + capacity_; };
  int64_t queued = 0;
  const TNode* previous = nullptr;
  for (const TNode* node = head_; node; node = node->Next) {
    if (!inPool(node)) fail("A queued node lies outside the pool.");
    if (node->Prev != previous) fail("A node's Prev is not the node before it.");
    if (++queued > capacity_) fail("The queue holds more nodes than the pool.");
    previous = node;
  }
  if (tail_ != previous) fail("Tail is not the last node.");
  int64_t freeNodes = 0;
  for (const TNode* node = freeList_; node; node = node->Prev) {
    if (!inPool(node)) fail("A free node lies outside the pool.");
    // The count also ends the walk when the free list loops back on itself.
    if (++freeNodes > capacity_) fail("The free list holds more nodes than the pool.");
  }
  if (queued + freeNodes != capacity_) fail("Queued and free nodes do not add up to the capacity.");
}

}  // namespace qm
