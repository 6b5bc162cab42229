// Menus: the root item, the widget that shows it and the image list.
#include "platform/gui/Menu.h"

#include "platform/gui/ImageList.h"

namespace qm {

TMenu::TMenu(TComponent* owner, QWidget* widget)
    : TComponent(owner), widget_(widget), items_(new TMenuItem(*this)) {}

TMenu::~TMenu() {
  items_.reset();
  delete widget_.data();
}

void TMenu::SetImages(TImageList* images) {
  if (images == images_) return;
  if (images_) RemoveFreeNotification(images_);
  images_ = images;
  if (images_) FreeNotification(images_);
  items_->RefreshImages();
}

void TMenu::Notification(TComponent* component, TOperation operation) {
  if (operation != TOperation::Remove || component != images_) return;
  images_ = nullptr;
  items_->RefreshImages();
}

}  // namespace qm
