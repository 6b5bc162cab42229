// What the main menu and the pop-up menus share: the root item whose items they show in their
// widget, and the image list their items take pictures from.
#pragma once

#include <memory>

#include <QPointer>
#include <QWidget>

#include "platform/gui/MenuItem.h"
#include "platform/rtl/Component.h"

namespace qm {

class TImageList;

class TMenu : public TComponent {
public:
  // Frees the items, then the widget unless someone else already did.
  ~TMenu() override;

  TMenuItem& Items() { return *items_; }
  // Not owned; it is dropped when it is freed.
  TImageList* Images() const { return images_; }
  void SetImages(TImageList* images);
  // The widget that shows the root items.
  QWidget* Widget() const { return widget_; }

protected:
  // Takes the widget; a form may place it, and whoever frees it first wins.
  TMenu(TComponent* owner, QWidget* widget);
  void Notification(TComponent* component, TOperation operation) override;

private:
  QPointer<QWidget> widget_;
  std::unique_ptr<TMenuItem> items_;
  TImageList* images_ = nullptr;
};

}  // namespace qm
