// Pictures that menu items and buttons name by index.
#pragma once

#include <vector>

#include <QIcon>

#include "platform/rtl/Component.h"

namespace qm {

class TImageList : public TComponent {
public:
  explicit TImageList(TComponent* owner = nullptr) : TComponent(owner) {}

  int Count() const { return static_cast<int>(icons_.size()); }
  // Returns the new picture's index.
  int Add(const QIcon& icon) {
    icons_.push_back(icon);
    return Count() - 1;
  }
  // A null icon for an index outside the list.
  QIcon Icon(int index) const {
    return index >= 0 && index < Count() ? icons_[static_cast<size_t>(index)] : QIcon();
  }
  void Clear() { icons_.clear(); }

private:
  std::vector<QIcon> icons_;
};

}  // namespace qm
