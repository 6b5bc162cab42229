/*
 * Ties a listener's registration to an object's lifetime, looking the store up through storeOf_
 * instead of trusting the remembered pointer.
 */
#include "ide/mainform/StoreListening.h"

#include <utility>

namespace qm {

// store_ is filled by calling the member storeOf_, so storeOf_ must stay declared before it.
TStoreListening::TStoreListening(TStoreOf storeOf, TNotifyEvent event)
    : storeOf_(std::move(storeOf)), event_(event), store_(storeOf_()) {
  if (store_) store_->AddNotifyEvent(event_);
}

TStoreListening::~TStoreListening() {
  if (store_ && storeOf_() == store_) store_->RemoveNotifyEvent(event_);
}

}  // namespace qm
