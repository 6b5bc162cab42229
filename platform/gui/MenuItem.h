// One item of a menu: a caption ("-" makes a separator), its own items (which make it the
// parent of a submenu), the action it shows and runs, and the QAction through which Qt shows it.
// A submenu about to open updates the actions of its items and then clicks its parent item.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/gui/KeyCodes.h"
#include "platform/rtl/Component.h"
#include "platform/rtl/Method.h"

class QAction;
class QMenu;
class QWidget;

namespace qm {

class TBasicAction;
class TMenu;

class TMenuItem : public TComponent {
public:
  using TNotifyEvent = TMethod<void(TObject* sender)>;

  explicit TMenuItem(TComponent* owner = nullptr);
  // Leaves its parent and frees its own items.
  ~TMenuItem() override;

  // The items under this one, in order.
  int Count() const { return static_cast<int>(items_.size()); }
  TMenuItem* Item(int index) const { return items_[static_cast<size_t>(index)]; }
  int IndexOf(const TMenuItem* item) const;
  TMenuItem* Parent() const { return parent_; }
  // The position among its parent's items; -1 without a parent.
  int MenuIndex() const { return parent_ ? parent_->IndexOf(this) : -1; }
  // Takes the item out of the parent it had, then puts it here (index clamped to the ends).
  void Add(TMenuItem* item) { Insert(Count(), item); }
  void Insert(int index, TMenuItem* item);
  // The item stays alive, without a parent.
  void Remove(TMenuItem* item);
  // Frees every item under this one.
  void Clear();

  const std::string& Caption() const { return caption_; }
  void SetCaption(const std::string& caption);
  bool IsLine() const { return caption_ == "-"; }
  bool Checked() const { return checked_; }
  void SetChecked(bool checked);
  bool Enabled() const { return enabled_; }
  void SetEnabled(bool enabled);
  bool Visible() const { return visible_; }
  void SetVisible(bool visible);
  const std::string& Hint() const { return hint_; }
  void SetHint(const std::string& hint);
  // A picture of the menu's image list; -1 for none.
  int32_t ImageIndex() const { return imageIndex_; }
  void SetImageIndex(int32_t index);
  // Shown beside the caption; never given to Qt's shortcuts (the IDE's key hook runs it).
  TShortCut ShortCut() const { return shortCut_; }
  void SetShortCut(TShortCut shortCut);

  // While linked, the item shows the action's caption, hint, picture, shortcut and states.
  TBasicAction* Action() const;
  void SetAction(TBasicAction* action);

  TNotifyEvent OnClick;
  // When enabled: OnClick when it is set and differs from the action's OnExecute, otherwise
  // the action's execution, otherwise OnClick.
  virtual void Click();
  // Updates the actions of the items under this one.
  void InitiateActions();
  // The submenu is about to open: its items' actions update, then this item is clicked.
  void SubmenuOpening();

  // The menu whose root item this item hangs under; null while it hangs nowhere.
  TMenu* GetParentMenu() const;
  // Whether the user can see the item: visible, in a menu bar or a menu on screen.
  bool Showing() const;
  // What Qt shows of the item; null for a menu's root item.
  QAction* QtAction() const { return qtAction_.get(); }
  // Null while the item has no items.
  QMenu* Submenu() const { return submenu_.get(); }

  // The root item's menu changed its image list.
  void RefreshImages();

private:
  friend class TMenu;
  class TLink;

  // A menu's root item: its items show in the menu's own widget.
  explicit TMenuItem(TMenu& menu);
  // The widget that shows the items under this one: the menu's for the root, else the submenu.
  QWidget* ItemsWidget() const;
  void MakeSubmenu();
  void DropSubmenu();
  void ActionChanged();
  void ShowOnQAction();
  void Triggered();

  TMenu* menu_ = nullptr;  // the root item's menu
  TMenuItem* parent_ = nullptr;
  std::vector<TMenuItem*> items_;
  std::unique_ptr<TLink> link_;
  std::unique_ptr<QAction> qtAction_;
  std::unique_ptr<QMenu> submenu_;
  std::string caption_;
  std::string hint_;
  int32_t imageIndex_ = -1;
  TShortCut shortCut_ = 0;
  bool checked_ = false;
  bool enabled_ = true;
  bool visible_ = true;
};

}  // namespace qm
