// The window of the toolbar-customise dialog: a page of toolbars (show, add, delete, empty,
// restore, defaults) and a page of commands by category, dragged from the list onto a toolbar
// or added to the selected one. Modeless and above the other windows; closing frees it.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include <QPoint>

#include "platform/gui/Form.h"

class QLabel;
class QListWidget;
class QListWidgetItem;
class QPushButton;
class QTabWidget;

namespace qm {

class TContainedAction;
class TToolBarCustomizeDialog;

struct TCommandCategory {
  std::vector<TContainedAction*> Actions;
  std::string Name;
};

inline constexpr const char* kAllCommandsCategory = "すべてのコマンド";
// How far a press in the command list must move before it drags a command.
inline constexpr int kCommandDragDistance = 4;

// Builds the categories of the commands: one per category name in the list (names compared
// exactly; commands without one only under all commands), sorted by name, then
// kAllCommandsCategory with every command, sorted by caption; both without regard to case.
std::vector<TCommandCategory> CommandCategories(const std::vector<TContainedAction*>& actions);

class TToolBarCustomizeForm : public TForm {
public:
  TToolBarCustomizeForm(TToolBarCustomizeDialog& dialog, QWidget* ownerWindow);

  int32_t HelpContext() const { return helpContext_; }
  void SetHelpContext(int32_t context);
  // Fills the pages and shows the form without waiting for it.
  void Open();
  void UpdateChecks();
  const std::vector<TCommandCategory>& Categories() const { return categories_; }
  int CurrentCategory() const { return currentCategory_; }
  void ShowCategory(int index);

  QTabWidget* PageControl1 = nullptr;
  QWidget* TabSheet1 = nullptr;
  QWidget* TabSheet2 = nullptr;
  QLabel* Label1 = nullptr;
  QListWidget* CheckListBox1 = nullptr;
  QPushButton* Button3 = nullptr;
  QPushButton* Button4 = nullptr;
  QPushButton* Button7 = nullptr;
  QPushButton* Button5 = nullptr;
  QPushButton* Button6 = nullptr;
  QLabel* Label2 = nullptr;
  QListWidget* ListBox1 = nullptr;
  QLabel* Label3 = nullptr;
  QListWidget* ListView1 = nullptr;
  QLabel* Label4 = nullptr;
  QPushButton* Button8 = nullptr;
  QPushButton* Button1 = nullptr;
  QPushButton* Button2 = nullptr;

  // The buttons' commands.
  void Button3Click();
  void DeleteActionExecute();
  void ClearActionExecute();
  void RestoreActionExecute();
  void DefaultActionExecute();
  void HelpActionExecute();
  void AddBtnActionExecute();
  // Enables the buttons for what is selected.
  void UpdateActions();

protected:
  bool eventFilter(QObject* watched, QEvent* event) override;
  // Esc closes the form as 閉じる does: it is no dialog that would do so by itself.
  void keyPressEvent(QKeyEvent* event) override;

private:
  void BuildWindow();
  void FillToolBarPage();
  void CheckListBox1ClickCheck(QListWidgetItem* item);
  // The command of the selected command line; null for the separator line or none.
  TContainedAction* SelectedCommand(bool& selected) const;

  TToolBarCustomizeDialog& dialog_;
  std::vector<TCommandCategory> categories_;
  int currentCategory_ = -1;
  QPoint pressPoint_;
  bool pressed_ = false;
  bool filling_ = false;
  int32_t helpContext_ = 0;
};

}  // namespace qm
