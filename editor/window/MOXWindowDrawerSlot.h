// One drawer or analyzer of the editor window: either the window's own default or an object
// its host lent it, which the window never frees.
#pragma once

#include <memory>

namespace qm {

template <class T>
class TMOXWindowDrawerSlot {
public:
  T* Get() const { return current_; }
  bool Owned() const { return owned_ != nullptr; }
  void SetOwned(std::unique_ptr<T> object) {
    current_ = object.get();
    owned_ = std::move(object);
  }
  void SetLent(T* object) {
    owned_.reset();
    current_ = object;
  }
  // The owned object for its disposal, the slot left as it was lent: the caller binds the
  // successor before the old object goes.
  std::unique_ptr<T> Release() { return std::move(owned_); }

private:
  std::unique_ptr<T> owned_;
  T* current_ = nullptr;
};

}  // namespace qm
