// The form that edits a shortcut catalogue's bindings: a category, a command of it, its
// description and shortcuts; a key combination captured and added, shortcuts deleted, cleared
// and reordered; the map loaded from or saved to a file through the owner. Every edit goes
// straight into the manager; the dialog component undoes them when the form is cancelled.
#pragma once

#include <functional>

#include "ui/ModalChildForm.h"

class QComboBox;
class QGroupBox;
class QLabel;
class QPushButton;
class QTreeWidget;

namespace qm {

class TKCEdit;
class TSCCategory;
class TSCCommand;
class TShortCutManager;

inline constexpr char kShortCutDialogTitle[] = "ショートカット設定";

class TShortCutManagerDialog : public TModalChildForm {
public:
  explicit TShortCutManagerDialog(TComponent* owner = nullptr, QWidget* parent = nullptr);

  // Lists the manager's categories and selects the first.
  void SetManager(TShortCutManager* manager);
  TShortCutManager* Manager() const { return manager_; }
  TSCCategory* CurrentCategory() const { return category_; }
  TSCCommand* CurrentCommand() const { return command_; }

  // Lists the current command's shortcuts again, after a map was loaded into the manager.
  void RefreshShortCuts();
  // Enables the buttons for the present selection and key.
  void UpdateActions();

  // The file buttons work only while these are set.
  std::function<void()> OnLoadFile;
  std::function<void()> OnSaveFile;

  QLabel* Label1 = nullptr;
  QComboBox* ComboBox1 = nullptr;  // categories
  QLabel* Label2 = nullptr;
  QTreeWidget* TreeView1 = nullptr;  // commands of the category
  QLabel* Label3 = nullptr;
  TKCEdit* KCEdit1 = nullptr;  // the new shortcut
  QLabel* Label4 = nullptr;
  QTreeWidget* TreeView2 = nullptr;  // shortcuts of the command
  QGroupBox* GroupBox1 = nullptr;
  QLabel* Label5 = nullptr;  // the description
  QPushButton* AddButton = nullptr;
  QPushButton* DeleteButton = nullptr;
  QPushButton* ClearButton = nullptr;
  QPushButton* UpButton = nullptr;
  QPushButton* DownButton = nullptr;
  QPushButton* LoadFileButton = nullptr;
  QPushButton* SaveFileButton = nullptr;
  QPushButton* Button5 = nullptr;  // OK
  QPushButton* Button6 = nullptr;  // cancel
  QPushButton* HelpButton = nullptr;

private:
  void SelectCategory(int index);
  void SelectCommand(int index);
  int SelectedShortCut() const;
  void SelectShortCut(int index);
  void Add();
  void Delete();
  void Clear();
  void Move(int by);

  TShortCutManager* manager_ = nullptr;
  TSCCategory* category_ = nullptr;
  TSCCommand* command_ = nullptr;
};

}  // namespace qm
