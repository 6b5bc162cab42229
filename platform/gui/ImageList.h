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

  // The size every picture of the list is drawn at.
  int Width() const { return width_; }
  int Height() const { return height_; }
  void SetSize(int width, int height) {
    width_ = width;
    height_ = height;
  }

private:
  std::vector<QIcon> icons_;
  int width_ = 16;
  int height_ = 16;
};

}  // namespace qm
