// The markers of one row of a marker list, newest first.
#include "editor/control/MarkerItem.h"

namespace qm {

TMarkerItem::~TMarkerItem() {
  // Unlinks one marker at a time, so a long chain is not freed by deep recursion.
  while (head_) head_ = std::move(head_->next_);
}

TMarker* TMarkerItem::NextMarker() {
  TMarker* marker = cursor_;
  if (marker) cursor_ = marker->next_.get();
  return marker;
}

TMarker* TMarkerItem::Add() {
  std::unique_ptr<TMarker> marker(new TMarker(this));
  marker->next_ = std::move(head_);
  head_ = std::move(marker);
  ++count_;
  return head_.get();
}

std::unique_ptr<TMarker> TMarkerItem::Unlink(TMarker* marker) {
  std::unique_ptr<TMarker>* link = &head_;
  while (*link && link->get() != marker) link = &(*link)->next_;
  if (!*link) return nullptr;
  if (cursor_ == marker) cursor_ = marker->next_.get();
  std::unique_ptr<TMarker> unlinked = std::move(*link);
  *link = std::move(unlinked->next_);
  --count_;
  return unlinked;
}

}  // namespace qm
