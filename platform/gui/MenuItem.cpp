// Menu items, the QActions that show them, and their links to actions.
#include "platform/gui/MenuItem.h"

#include <QAction>
#include <QMenu>
#include <QPointer>

#include <algorithm>

#include "platform/gui/Action.h"
#include "platform/gui/ActionLink.h"
#include "platform/gui/Application.h"
#include "platform/gui/HintParts.h"
#include "platform/gui/ImageList.h"
#include "platform/gui/Menu.h"
#include "platform/gui/ShortCutDisplay.h"

namespace qm {

namespace {

QString ToQString(std::string_view text) { return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size())); }

}  // namespace

class TMenuItem::TLink : public TActionLink {
public:
  explicit TLink(TMenuItem& item) : item_(item) {}
  void ActionChanged() override { item_.ActionChanged(); }
  bool ClientShowing() const override { return item_.Showing(); }

private:
  TMenuItem& item_;
};

TMenuItem::TMenuItem(TComponent* owner) : TComponent(owner), qtAction_(std::make_unique<QAction>()) {
  QObject::connect(qtAction_.get(), &QAction::triggered, qtAction_.get(), [this] { Triggered(); });
  ShowOnQAction();
}

TMenuItem::TMenuItem(TMenu& menu) : menu_(&menu) {}

TMenuItem::~TMenuItem() {
  if (parent_) parent_->Remove(this);
  while (!items_.empty()) delete items_.back();  // each takes itself out
  link_.reset();
  // The QAction lets go of the submenu before either goes.
  if (qtAction_) qtAction_->setMenu(static_cast<QMenu*>(nullptr));
  qtAction_.reset();
  submenu_.reset();
}

int TMenuItem::IndexOf(const TMenuItem* item) const {
  const auto found = std::find(items_.begin(), items_.end(), item);
  return found == items_.end() ? -1 : static_cast<int>(found - items_.begin());
}

void TMenuItem::Insert(int index, TMenuItem* item) {
  // A menu's root item hangs nowhere, and an item cannot hang under itself.
  if (!item || item->menu_) return;
  for (const TMenuItem* above = this; above; above = above->parent_)
    if (above == item) return;
  if (item->parent_) item->parent_->Remove(item);
  index = std::clamp(index, 0, Count());
  items_.insert(items_.begin() + index, item);
  item->parent_ = this;
  if (!menu_) MakeSubmenu();
  if (QWidget* widget = ItemsWidget()) {
    QAction* before = index + 1 < Count() ? items_[static_cast<size_t>(index) + 1]->qtAction_.get() : nullptr;
    widget->insertAction(before, item->qtAction_.get());
  }
  // Its pictures now come from this menu's image list.
  item->RefreshImages();
}

void TMenuItem::Remove(TMenuItem* item) {
  const auto found = std::find(items_.begin(), items_.end(), item);
  if (found == items_.end()) return;
  if (QWidget* widget = ItemsWidget()) widget->removeAction(item->qtAction_.get());
  items_.erase(found);
  item->parent_ = nullptr;
  // Without items the entry is a plain one again. The submenu itself stays: it may be the one
  // whose opening is being handled (a history list rebuilt on opening).
  if (items_.empty() && qtAction_) qtAction_->setMenu(static_cast<QMenu*>(nullptr));
}

void TMenuItem::Clear() {
  while (!items_.empty()) delete items_.back();
}

void TMenuItem::SetCaption(const std::string& caption) {
  caption_ = caption;
  ShowOnQAction();
}

void TMenuItem::SetChecked(bool checked) {
  checked_ = checked;
  ShowOnQAction();
}

void TMenuItem::SetEnabled(bool enabled) {
  enabled_ = enabled;
  ShowOnQAction();
}

void TMenuItem::SetVisible(bool visible) {
  visible_ = visible;
  ShowOnQAction();
}

void TMenuItem::SetHint(const std::string& hint) {
  hint_ = hint;
  ShowOnQAction();
}

void TMenuItem::SetImageIndex(int32_t index) {
  imageIndex_ = index;
  ShowOnQAction();
}

void TMenuItem::SetShortCut(TShortCut shortCut) {
  shortCut_ = shortCut;
  ShowOnQAction();
}

TBasicAction* TMenuItem::Action() const { return link_ ? link_->Action() : nullptr; }

void TMenuItem::SetAction(TBasicAction* action) {
  if (!action) {
    link_.reset();
    return;
  }
  if (!link_) link_ = std::make_unique<TLink>(*this);
  link_->SetAction(action);
}

void TMenuItem::ActionChanged() {
  const auto* action = dynamic_cast<const TCustomAction*>(Action());
  if (!action) return;
  caption_ = action->Caption();
  hint_ = action->Hint();
  imageIndex_ = action->ImageIndex();
  shortCut_ = action->ShortCut();
  checked_ = action->Checked();
  enabled_ = action->Enabled();
  visible_ = action->Visible();
  ShowOnQAction();
}

void TMenuItem::Click() {
  if (!enabled_) return;
  TBasicAction* action = Action();
  if (OnClick && action && !(OnClick == action->OnExecute))
    OnClick(this);
  else if (action)
    link_->Execute();
  else if (OnClick)
    OnClick(this);
}

void TMenuItem::InitiateActions() {
  // By index: an update may change the items (a history list rebuilds them).
  for (size_t i = 0; i < items_.size(); ++i)
    if (items_[i]->link_) items_[i]->link_->Update();
}

void TMenuItem::SubmenuOpening() {
  InitiateActions();
  Click();
}

TMenu* TMenuItem::GetParentMenu() const {
  const TMenuItem* item = this;
  while (item->parent_) item = item->parent_;
  return item->menu_;
}

bool TMenuItem::Showing() const {
  if (!visible_ || !parent_) return false;
  const QWidget* widget = parent_->ItemsWidget();
  return widget && widget->isVisible();
}

void TMenuItem::RefreshImages() {
  ShowOnQAction();
  for (TMenuItem* item : items_) item->RefreshImages();
}

QWidget* TMenuItem::ItemsWidget() const { return menu_ ? menu_->Widget() : submenu_.get(); }

void TMenuItem::MakeSubmenu() {
  if (!submenu_) {
    submenu_ = std::make_unique<QMenu>();
    QObject::connect(submenu_.get(), &QMenu::aboutToShow, submenu_.get(), [this] {
      // A signal handler is a boundary: the user hears what failed, the menu still opens.
      try {
        SubmenuOpening();
      } catch (...) {
        Application().HandleException();
      }
    });
  }
  qtAction_->setMenu(submenu_.get());
}

void TMenuItem::Triggered() {
  const QPointer<QAction> alive(qtAction_.get());
  try {
    Click();
  } catch (...) {
    Application().HandleException();
  }
  // Qt flips a checkable entry by itself; what shows is the item's own state. The command may
  // have freed the item (and its QAction) meanwhile.
  if (alive) ShowOnQAction();
}

void TMenuItem::ShowOnQAction() {
  QAction* action = qtAction_.get();
  if (!action) return;
  action->setSeparator(IsLine());
  QString text = ToQString(caption_);
  const QString keys = ShortCutDisplayText(shortCut_);
  // Qt's menus draw what follows a tab as the shortcut column.
  if (!keys.isEmpty()) text += u'\t' + keys;
  // Some styles draw a separator that has a text as a titled section.
  action->setText(IsLine() ? QString() : text);
  action->setToolTip(ToQString(GetShortHint(hint_)));
  action->setStatusTip(ToQString(GetLongHint(hint_)));
  action->setCheckable(checked_);
  action->setChecked(checked_);
  action->setEnabled(enabled_);
  action->setVisible(visible_);
  const TMenu* menu = GetParentMenu();
  const QIcon icon = menu && menu->Images() ? menu->Images()->Icon(imageIndex_) : QIcon();
  if (icon.cacheKey() != action->icon().cacheKey()) action->setIcon(icon);
}

}  // namespace qm
