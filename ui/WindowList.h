// The list of the program's document windows at the end of a menu: one numbered, checkable
// item per window up to a count, and one item that opens a dialog listing them all when there
// are more.
#pragma once

#include <functional>
#include <vector>

#include <QDialog>
#include <QMetaObject>
#include <QPointer>
#include <QString>

#include "platform/gui/Action.h"
#include "platform/rtl/Component.h"

class QListWidget;
class QPushButton;
class QWidget;

namespace qm {

class TMenuItem;
class TWindowList;

class TWinListAction : public TAction {
public:
  explicit TWinListAction(TWindowList* list);
  // The window's place 1 to MaxCount, or 0 for the item that opens the dialog.
  int Number = 0;
  QPointer<QWidget> Form;
  TWindowList* List = nullptr;

  // The caption "&N caption" (the caption's own "&" doubled).
  void ShowCaption();
  // The caption, checked for the active window.
  bool Update() override;
  // Tells the list's OnClick: the window, or null for the dialog's item.
  bool Execute() override;
};

class TWindowList : public TComponent {
public:
  static constexpr int kMinCount = 1;
  static constexpr int kMaxCount = 9;
  static constexpr int kDialogMinWidth = 380;
  static constexpr int kDialogMinHeight = 240;

  explicit TWindowList(TComponent* owner = nullptr);
  // Frees the items, then the actions.
  ~TWindowList() override;

  // A window listed already stays where it is.
  void AddWindow(QWidget* window);
  void RemoveWindow(QWidget* window);
  const std::vector<QWidget*>& Windows() const { return windows_; }

  // 1 to 9; a value outside is brought inside.
  int MaxCount() const { return maxCount_; }
  void SetMaxCount(int count);
  TMenuItem* WindowMenu() const { return windowMenu_; }
  void SetWindowMenu(TMenuItem* menu);

  // The items now in the menu, in order (the separator before them excluded).
  std::vector<TMenuItem*> ShownItems() const;
  TWinListAction* ItemAction(int index) const;

  // The dialog's choice, or null when cancelled or nothing was chosen.
  QWidget* ShowWindowDialog();
  int DialogWidth = kDialogMinWidth;
  int DialogHeight = kDialogMinHeight;

  // form is null for the item that asks for the dialog.
  std::function<void(TWindowList& sender, QWidget* form)> OnClick;
  std::function<void(TWindowList& sender, TMenuItem& item)> OnNotifyMenu;
  std::function<QWidget*(TWindowList& sender)> OnQueryActive;

  // The window OnQueryActive answers; null without a handler.
  QWidget* QueryActive();

protected:
  void Notification(TComponent* component, TOperation operation) override;

private:
  void Rebuild();
  void TakeItemsOut();
  void Forget(QWidget* window);

  std::vector<QWidget*> windows_;
  std::vector<QMetaObject::Connection> watches_;
  std::vector<TMenuItem*> items_;
  std::vector<TWinListAction*> actions_;
  TMenuItem* separator_ = nullptr;
  TMenuItem* windowMenu_ = nullptr;
  int maxCount_ = kMaxCount;
};

// The window-selection dialog: the list of every window with OK and Cancel below it.
class TWinListDialog : public QDialog {
public:
  explicit TWinListDialog(QWidget* parent = nullptr);
  QListWidget& ListBox() const { return *listBox_; }
  QPushButton& OKButton() const { return *okButton_; }
  QPushButton& CancelButton() const { return *cancelButton_; }

protected:
  void resizeEvent(QResizeEvent* event) override;

private:
  QPushButton* okButton_;
  QPushButton* cancelButton_;
  QListWidget* listBox_;
};

// The caption as a menu shows it literally: each "&" doubled.
QString MenuLiteral(const QString& caption);

}  // namespace qm
