// Components: objects with an owner that frees them, and free notification, by which a
// component hears that another one it refers to is being destroyed.
#pragma once

#include <cstddef>
#include <vector>

#include "platform/rtl/Object.h"

namespace qm {

enum class TOperation { Insert, Remove };

class TComponent : public TObject {
public:
  explicit TComponent(TComponent* owner = nullptr);
  // Tells every partner, then frees the owned components, newest first.
  ~TComponent() override;
  // Deleted so ownership and partner lists stay one-to-one.
  TComponent(const TComponent&) = delete;
  TComponent& operator=(const TComponent&) = delete;

  TComponent* Owner() const { return owner_; }
  int ComponentCount() const { return static_cast<int>(components_.size()); }
  TComponent* Component(int index) const { return components_[static_cast<size_t>(index)]; }

  // other hears Notification(this, Remove) when this is destroyed, and the reverse.
  void FreeNotification(TComponent* other);
  void RemoveFreeNotification(TComponent* other);

protected:
  virtual void Notification(TComponent* /*component*/, TOperation /*operation*/) {}

private:
  void InsertComponent(TComponent* component);
  void RemoveComponent(TComponent* component);

  TComponent* owner_ = nullptr;
  std::vector<TComponent*> components_;
  std::vector<TComponent*> partners_;
};

}  // namespace qm
