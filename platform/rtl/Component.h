// Components: objects with an owner that frees them, a name by which the owner finds them, and
// free notification, by which a component hears that another one it refers to is being destroyed.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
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

  const std::string& Name() const { return name_; }
  void SetName(std::string name) { name_ = std::move(name); }
  // A word for the component's user (the IDE keeps command codes in its actions' tags).
  int32_t Tag() const { return tag_; }
  void SetTag(int32_t tag) { tag_ = tag; }
  // The first owned component of that name, compared without regard to ASCII case; null for
  // an empty name or none.
  TComponent* FindComponent(std::string_view name) const;

  // other hears Notification(this, Remove) when this is destroyed, and the reverse.
  void FreeNotification(TComponent* other);
  void RemoveFreeNotification(TComponent* other);

protected:
  virtual void Notification(TComponent* /*component*/, TOperation /*operation*/) {}

private:
  void InsertComponent(TComponent* component);
  void RemoveComponent(TComponent* component);

  TComponent* owner_ = nullptr;
  std::string name_;
  int32_t tag_ = 0;
  std::vector<TComponent*> components_;
  std::vector<TComponent*> partners_;
};

}  // namespace qm
