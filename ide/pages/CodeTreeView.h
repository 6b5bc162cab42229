// The code tree of a source page: its packages, with their variables and subroutines, each
// leaf leading to a place in the script. The code explorer shows the tree of the active page.
#pragma once

#include <cstdint>
#include <deque>
#include <functional>

#include <QTreeWidget>

#include "ui/NfTreeView.h"

#include "perl/explorer/CodeTreeNodes.h"

namespace qm {

class TPackageList;

// Which occurrences the tree lists: every use of a variable, its assignments, the subroutines.
struct TCodeTreeOptions {
  bool ShowVariable = true;
  bool ShowSetVariable = true;
  bool ShowSub = true;
};

// The pictures of the nodes.
enum TCodeTreeImage : int32_t {
  ctiPackage = 0,
  ctiGroup = 1,
  ctiAssignment = 2,
  ctiUse = 3,
  ctiSub = 4,
};

// A node's place in the script: its row and column; Sub marks a subroutine's declaration.
struct TCodeTreePlace {
  int32_t Row = 0;
  int32_t Column = 0;
  bool Sub = false;
};

// The texts of the group nodes.
inline constexpr char kCodeTreeVariables[] = "変数";
inline constexpr char kCodeTreeSubs[] = "サブルーチン";
// The last node when the analysis read only the first part of a large script.
inline constexpr char kCodeTreeRowsLeftOut[] = "スクリプトが大きいため、先頭の一部だけを解析しました";

// The node's picture; -1 without one.
int32_t CodeTreeImage(const QTreeWidgetItem& item);
// False for a node that leads nowhere (a package or group).
bool CodeTreePlace(const QTreeWidgetItem& item, TCodeTreePlace& place);

class TCodeTreeView : public TNfTreeView {
public:
  explicit TCodeTreeView(QWidget* parent = nullptr);

  // Empties the tree and fills it from the analysis by the options; none leaves it empty.
  void Rebuild(const TPackageList* packages, const TCodeTreeOptions& options);
  // Appends a node that only tells something: no picture, no place.
  void AddNote(const QString& text);
  // The selected node's place; false without one that leads somewhere.
  bool SelectedPlace(TCodeTreePlace& place) const;

  // Asked to jump to the selected node: a double click on it, or Enter without Shift.
  std::function<void()> OnJump;

protected:
  void mousePressEvent(QMouseEvent* event) override;
  void mouseDoubleClickEvent(QMouseEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
};

// A tree's nodes as the expansion saver walks them; lives no longer than one save or restore.
class TCodeTreeWidgetNodes : public TCodeTreeNodes {
public:
  explicit TCodeTreeWidgetNodes(QTreeWidget& tree) : tree_(tree) {}
  int32_t Count() const override { return tree_.topLevelItemCount(); }
  TCodeTreeNode& Item(int32_t index) override;
  void BeginUpdate() override { tree_.setUpdatesEnabled(false); }
  void EndUpdate() override { tree_.setUpdatesEnabled(true); }

private:
  class TNode : public TCodeTreeNode {
  public:
    TNode(TCodeTreeWidgetNodes& owner, QTreeWidgetItem& item) : owner_(owner), item_(item) {}
    std::string Text() const override { return item_.text(0).toStdString(); }
    bool Expanded() const override { return item_.isExpanded(); }
    void SetExpanded(bool expanded) override { item_.setExpanded(expanded); }
    int32_t ChildCount() const override { return item_.childCount(); }
    TCodeTreeNode& Child(int32_t index) override { return owner_.Wrap(*item_.child(index)); }

  private:
    TCodeTreeWidgetNodes& owner_;
    QTreeWidgetItem& item_;
  };
  TCodeTreeNode& Wrap(QTreeWidgetItem& item) { return nodes_.emplace_back(*this, item); }

  QTreeWidget& tree_;
  std::deque<TNode> nodes_;
};

}  // namespace qm
