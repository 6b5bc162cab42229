// The code explorer: a tool window showing the code tree of the active source page, rebuilt
// once the user paused editing, and jumping to what a node names.
#pragma once

#include <cstdint>
#include <functional>

#include <QPointer>
#include <QTreeWidget>

#include "ui/BaseToolWindow.h"

class QFont;
class QVBoxLayout;

namespace qm {

class TActionList;
class TPopupMenu;

class TCodeExplore : public TBaseToolWindow {
public:
  // The pause after the last edit or caret move before the current tree is rebuilt.
  static constexpr uint32_t kIdleDelayMs = 500;

  explicit TCodeExplore(TComponent* owner = nullptr);
  // The pages keep their trees: they leave the window before it goes.
  ~TCodeExplore() override;

  QWidget& Panel1() const { return *panel1_; }
  // Shown while no source page's tree is current.
  QTreeWidget& DummyTreeView() const { return *dummyTreeView_; }
  QTreeWidget* CurrentTree() const { return currentTree_ ? currentTree_.data() : dummyTreeView_; }
  // Shows tree, sized to the window with the window's font and colours, in place of the
  // current one; null brings back the dummy tree.
  void SetCurrentTree(QTreeWidget* tree);

  // The refresh of the page whose tree is current; empty for none.
  std::function<void()> OnRefresh;
  // An edit or caret move: a pending refresh waits again for the full pause.
  void Touch();
  // The current tree needs rebuilding: the refresh runs after the pause.
  void StartIdle();
  bool IdlePending() const;

  void ApplyFont(const QFont& font);
  void SetListFont(const QFont& font) override { ApplyFont(font); }

  TActionList& Actions() const { return *actions_; }
  TPopupMenu& PopupMenu() const { return *popupMenu_; }

protected:
  bool event(QEvent* event) override;

private:
  void CreateCommands();
  void IdleElapsed();
  void JmpExecute(TObject* sender);
  void JmpUpdate(TObject* sender);

  QWidget* panel1_;
  QVBoxLayout* panelLayout_;
  QTreeWidget* dummyTreeView_;
  QPointer<QTreeWidget> currentTree_;
  TActionList* actions_;
  TPopupMenu* popupMenu_;
};

// The code explorer while it exists, else null.
TCodeExplore* CodeExplore();

}  // namespace qm
