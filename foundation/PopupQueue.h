// A doubly linked queue of data pointers over a preallocated node pool; with MoveToTail on every
// use, the head is the least recently used entry.
#pragma once

#include <cstdint>
#include <memory>

#include "platform/rtl/Object.h"

namespace qm {

class TPopupQueue : public TObject {
public:
  struct TNode {
    TNode* Prev;  // towards the head; the link of the free list while the node is free
    TNode* Next;  // towards the tail
    void* Data;
  };

  // The pool is empty until SetCapacity.
  TPopupQueue() = default;
  // Deleted so the nodes handed out keep one owner.
  TPopupQueue(const TPopupQueue&) = delete;
  TPopupQueue& operator=(const TPopupQueue&) = delete;

  // Replaces the pool with n free nodes; n < 0 raises the list capacity error.
  void SetCapacity(int32_t n);
  // Empties the queue and frees every node.
  void Reset();
  // Appends data at the tail; raises the list capacity error when every node is queued.
  TNode* Push(void* data);
  // Drops the head; nothing on an empty queue.
  void Pop();
  // The head's data, or nullptr when empty.
  void* Peek() const { return head_ ? head_->Data : nullptr; }
  // Unlinks a queued node and frees it.
  void Remove(TNode* node);
  // Moves the head to the tail.
  void Rotate();
  void MoveToTail(TNode* node);

  TNode* Head() const { return head_; }
  TNode* Tail() const { return tail_; }
  int32_t Capacity() const { return capacity_; }

  // Raises EListError naming the first broken rule: links that disagree, or queued and free
  // nodes that do not add up to the capacity.
  void CheckInvariants() const;

private:
  void Unlink(TNode* node);
  void Append(TNode* node);
  void Free(TNode* node);

  TNode* head_ = nullptr;
  TNode* tail_ = nullptr;
  TNode* freeList_ = nullptr;
  std::unique_ptr<TNode[]> pool_;
  int32_t capacity_ = 0;
};

}  // namespace qm
