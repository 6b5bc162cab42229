// Pictures that menu items and buttons name by index.
#pragma once

#include <algorithm>
#include <vector>

#include <QIcon>

#include "platform/rtl/Component.h"

namespace qm {

class TImageList;

// Hears every change of a list's pictures or of their size, while registered with it.
class TImageChangeLink {
public:
  virtual ~TImageChangeLink() = default;
  virtual void ImagesChanged(TImageList& images) = 0;
};

class TImageList : public TComponent {
public:
  explicit TImageList(TComponent* owner = nullptr) : TComponent(owner) {}

  // A link registers once; it unregisters before it goes (the list going tells its partners
  // through free notification, not here).
  void RegisterChanges(TImageChangeLink* link) {
    if (std::find(links_.begin(), links_.end(), link) == links_.end()) links_.push_back(link);
  }
  void UnregisterChanges(TImageChangeLink* link) { std::erase(links_, link); }

  int Count() const { return static_cast<int>(icons_.size()); }
  // Returns the new picture's index.
  int Add(const QIcon& icon) {
    icons_.push_back(icon);
    Changed();
    return Count() - 1;
  }
  // A null icon for an index outside the list.
  QIcon Icon(int index) const {
    return index >= 0 && index < Count() ? icons_[static_cast<size_t>(index)] : QIcon();
  }
  void Clear() {
    icons_.clear();
    Changed();
  }

  // The size every picture of the list is drawn at.
  int Width() const { return width_; }
  int Height() const { return height_; }
  void SetSize(int width, int height) {
    if (width == width_ && height == height_) return;
    width_ = width;
    height_ = height;
    Changed();
  }

private:
  void Changed() {
    // A link may unregister itself while it hears the change.
    const std::vector<TImageChangeLink*> links = links_;
    for (TImageChangeLink* link : links)
      if (std::find(links_.begin(), links_.end(), link) != links_.end()) link->ImagesChanged(*this);
  }

  std::vector<TImageChangeLink*> links_;
  std::vector<QIcon> icons_;
  int width_ = 16;
  int height_ = 16;
};

}  // namespace qm
