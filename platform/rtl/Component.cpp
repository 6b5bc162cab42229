/*
 * Keeps two relations between components: an owner's list, whose members it deletes, and partner
 * links, held on both sides so that whichever end dies first can tell the other. The destructor
 * settles partners first, then owned components, then its own owner, which hears of arrivals and
 * departures through Notification.
 */
#include "platform/rtl/Component.h"

#include <algorithm>

#include "platform/rtl/AsciiText.h"

namespace qm {

namespace {

void Erase(std::vector<TComponent*>& list, TComponent* item) {
  const auto found = std::find(list.begin(), list.end(), item);
  if (found != list.end()) list.erase(found);
}
}  // namespace

TComponent::TComponent(TComponent* owner) {
  if (owner) owner->InsertComponent(this);
}

TComponent::~TComponent() {
  // A partner may drop others while it hears the notice: take them one at a time.
  while (!partners_.empty()) {
    TComponent* partner = partners_.back();
    partners_.pop_back();
    // Both sides are unlinked before the notice, so a partner destroyed in response does not call
    // back into this object.
    Erase(partner->partners_, this);
    partner->Notification(this, TOperation::Remove);
  }
  while (!components_.empty()) delete components_.back();  // each removes itself from the list
  if (owner_) owner_->RemoveComponent(this);
}

void TComponent::InsertComponent(TComponent* component) {
  component->owner_ = this;
  components_.push_back(component);
  // This runs inside the new component's base constructor, so its derived part and name are not
  // set up when the owner hears of it.
  Notification(component, TOperation::Insert);
}

void TComponent::RemoveComponent(TComponent* component) {
  // The owner is told while the component is still in its list, though the component's derived
  // part is already destroyed.
  Notification(component, TOperation::Remove);
  Erase(components_, component);
  component->owner_ = nullptr;
}

TComponent* TComponent::FindComponent(std::string_view name) const {
  if (name.empty()) return nullptr;
  for (TComponent* component : components_)
    if (SameTextAscii(component->name_, name)) return component;
  return nullptr;
}

void TComponent::FreeNotification(TComponent* other) {
  if (!other || other == this) return;
  if (std::find(partners_.begin(), partners_.end(), other) == partners_.end()) partners_.push_back(other);
  if (std::find(other->partners_.begin(), other->partners_.end(), this) == other->partners_.end())
    other->partners_.push_back(this);
}

void TComponent::RemoveFreeNotification(TComponent* other) {
  if (!other) return;
  Erase(partners_, other);
  Erase(other->partners_, this);
}

}  // namespace qm
