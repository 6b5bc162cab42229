// The code tree: filled from one analysis of the script, by the options of the environment.
#include "ide/pages/CodeTreeView.h"

#include <vector>

#include <QKeyEvent>
#include <QMouseEvent>
#include <QStyle>

#include "perl/explorer/SymbolModel.h"

namespace qm {
namespace {

// Turns a symbol analysis into tree nodes and tells where a node leads. Rebuild empties the tree
// and has AddPackage build each package with a group for variables and one for subroutines,
// removing nodes that end up without children. Picture numbers and places are stored on the items
// under these roles, so CodeTreeImage and CodeTreePlace need only the item and not the analysis.
// Mouse and keyboard handling settles the selection and then calls OnJump, whose receiver can ask
// SelectedPlace for the target.
enum TCodeTreeRole : int {
  kImageRole = Qt::UserRole,
  kHasPlaceRole,
  kRowRole,
  kColumnRole,
  kSubRole,
};

// The pictures of the nodes, made once for a rebuild and shared by every node that shows one:
// the style makes a new icon, with images of its own, on every request.
class TCodeTreeIcons {
public:
  explicit TCodeTreeIcons(const QWidget& tree) {
    QStyle* style = tree.style();
    icons_[ctiPackage] = style->standardIcon(QStyle::SP_DirIcon);
    icons_[ctiGroup] = style->standardIcon(QStyle::SP_DirOpenIcon);
    icons_[ctiAssignment] = style->standardIcon(QStyle::SP_ArrowRight);
    icons_[ctiUse] = style->standardIcon(QStyle::SP_FileIcon);
    icons_[ctiSub] = style->standardIcon(QStyle::SP_FileDialogDetailedView);
  }
  // A number outside the table gives an empty icon, so the -1 that CodeTreeImage returns for a
  // node without a picture is accepted here.
  QIcon Of(int32_t image) const { return image >= 0 && image < kCount ? icons_[image] : QIcon(); }

private:
  // ctiSub has to stay the highest picture number, since it sizes the table: 4 + 1 = 5 icons.
  static constexpr int32_t kCount = ctiSub + 1;
  QIcon icons_[kCount];
};

void SetImage(const TCodeTreeIcons& icons, QTreeWidgetItem& item, int32_t image) {
  item.setData(0, kImageRole, image);
  item.setIcon(0, icons.Of(image));
}

void SetPlace(QTreeWidgetItem& item, const TSymbolInfo& info, bool sub) {
  item.setData(0, kHasPlaceRole, true);
  item.setData(0, kRowRole, info.Row);
  item.setData(0, kColumnRole, info.Column);
  item.setData(0, kSubRole, sub);
}

// Another node's picture and place.
void TakeFrom(const TCodeTreeIcons& icons, QTreeWidgetItem& item, const QTreeWidgetItem& from) {
  SetImage(icons, item, CodeTreeImage(from));
  for (int role : {kHasPlaceRole, kRowRole, kColumnRole, kSubRole}) item.setData(0, role, from.data(0, role));
}

QTreeWidgetItem* NewNode(QTreeWidgetItem* parent, const QString& text) {
  auto* item = new QTreeWidgetItem(parent);
  item->setText(0, text);
  return item;
}

// ShowVariable lets every occurrence through whatever ShowSetVariable says; with ShowSetVariable
// alone, only assignments pass.
bool Shown(const TVarInfo& info, const TCodeTreeOptions& options) {
  return options.ShowVariable || (info.Kind == TVarInfo::kAssigned && options.ShowSetVariable);
}

// One variable under its group: a node per shown occurrence when it has several, the
// occurrence itself when only one is shown; nothing when none is.
void AddVariable(const TCodeTreeIcons& icons, QTreeWidgetItem& group, const TVarSymbol& var, const TCodeTreeOptions& options) {
  const QString name = QString::fromStdString(var.GetName());
  // For a variable assigned in row 2 and used in rows 5 and 9, both options on give a node with
  // three children, itself leading to row 2. With ShowSetVariable alone one child is left, so it
  // is folded into its parent and a single leaf for row 2 remains.
  if (var.InfoCount() >= 2) {
    QTreeWidgetItem* node = NewNode(&group, name);
    for (const TVarInfo& info : var.Infos) {
      if (!Shown(info, options)) continue;
      QTreeWidgetItem* child = NewNode(node, name);
      SetImage(icons, *child, info.Kind == TVarInfo::kAssigned ? ctiAssignment : ctiUse);
      SetPlace(*child, info, false);
    }
    if (node->childCount() == 0) {
      delete node;
      return;
    }
    // The copy has to come before the only child is deleted, because the node takes its picture
    // and place from it.
    TakeFrom(icons, *node, *node->child(0));
    if (node->childCount() == 1) delete node->takeChild(0);
    return;
  }
  if (var.InfoCount() == 1 && Shown(var.Infos.front(), options)) {
    const TVarInfo& info = var.Infos.front();
    QTreeWidgetItem* node = NewNode(&group, name);
    SetImage(icons, *node, info.Kind == TVarInfo::kAssigned ? ctiAssignment : ctiUse);
    SetPlace(*node, info, false);
  }
}

void AddPackage(QTreeWidget& tree, const TCodeTreeIcons& icons, const TPackage& package,
                const TCodeTreeOptions& options) {
  if (package.Vars.Count() == 0 && package.Subs.Count() == 0) return;
  auto* node = new QTreeWidgetItem(&tree);
  node->setText(0, QString::fromStdString(package.GetName()));
  SetImage(icons, *node, ctiPackage);
  if (package.Vars.Count() > 0 && (options.ShowVariable || options.ShowSetVariable)) {
    QTreeWidgetItem* group = NewNode(node, QString::fromUtf8(kCodeTreeVariables));
    SetImage(icons, *group, ctiGroup);
    for (int32_t i = 0; i < package.Vars.Count(); ++i) AddVariable(icons, *group, package.Vars.Items(i), options);
    // The options may have hidden every occurrence, for example when only assignments are listed
    // and the package has none. Deleting the item also takes it out of its parent.
    if (group->childCount() == 0) delete group;
  }
  if (package.Subs.Count() > 0 && options.ShowSub) {
    QTreeWidgetItem* group = NewNode(node, QString::fromUtf8(kCodeTreeSubs));
    SetImage(icons, *group, ctiGroup);
    for (int32_t i = 0; i < package.Subs.Count(); ++i) {
      const TSubSymbol& sub = package.Subs.Items(i);
      // A subroutine without an occurrence has no place to lead to, and front() below needs at
      // least one.
      if (sub.InfoCount() == 0) continue;
      const QString name = QString::fromStdString(sub.GetName());
      QTreeWidgetItem* subNode = NewNode(group, name);
      SetImage(icons, *subNode, ctiSub);
      SetPlace(*subNode, sub.Infos.front(), true);
      // Unlike a variable's node, this one already has the first occurrence's place. With two
      // declarations it gets two children, the first of them repeating the node's own place.
      if (sub.InfoCount() > 1) {
        for (const TSubInfo& info : sub.Infos) {
          QTreeWidgetItem* child = NewNode(subNode, name);
          SetImage(icons, *child, ctiSub);
          SetPlace(*child, info, true);
        }
      }
    }
    if (group->childCount() == 0) delete group;
  }
  // Reached with no children when, say, the package has only variables and only subroutines are to
  // be shown.
  if (node->childCount() == 0) delete tree.takeTopLevelItem(tree.indexOfTopLevelItem(node));
}

}  // namespace

// Each call adds a new wrapper to nodes_. A deque keeps references to its elements valid as it
// grows at the end, so nodes handed out earlier stay usable; the items they refer to must not be
// deleted meanwhile.
TCodeTreeNode& TCodeTreeWidgetNodes::Item(int32_t index) { return Wrap(*tree_.topLevelItem(index)); }

int32_t CodeTreeImage(const QTreeWidgetItem& item) {
  const QVariant image = item.data(0, kImageRole);
  // An unset role has to be told apart here, since toInt() would turn it into 0, which is
  // ctiPackage.
  return image.isValid() ? image.toInt() : -1;
}

bool CodeTreePlace(const QTreeWidgetItem& item, TCodeTreePlace& place) {
  // Packages, groups and notes never get this role, and an unset value reads as false. The
  // caller's place is then left unchanged.
  if (!item.data(0, kHasPlaceRole).toBool()) return false;
  place.Row = item.data(0, kRowRole).toInt();
  place.Column = item.data(0, kColumnRole).toInt();
  place.Sub = item.data(0, kSubRole).toBool();
  return true;
}

TCodeTreeView::TCodeTreeView(QWidget* parent) : TNfTreeView(parent) {
  setHeaderHidden(true);
  // Lets the view take one row's height for all instead of measuring each, which helps with long
  // trees; it relies on rows being equally high.
  setUniformRowHeights(true);
  setSelectionMode(QAbstractItemView::SingleSelection);
  setEditTriggers(QAbstractItemView::NoEditTriggers);
  // A double click jumps; only the expand button opens and closes a node.
  setExpandsOnDoubleClick(false);
}

void TCodeTreeView::Rebuild(const TPackageList* packages, const TCodeTreeOptions& options) {
  setUpdatesEnabled(false);
  // Deletes all items, so item pointers, selection and expansion from before do not survive. Notes
  // go too, which is why AddNote belongs after a rebuild.
  clear();
  const bool any = options.ShowVariable || options.ShowSetVariable || options.ShowSub;
  if (packages && any) {
    const TCodeTreeIcons icons(*this);
    for (int32_t i = 0; i < packages->Count(); ++i) AddPackage(*this, icons, packages->Items(i), options);
  }
  setUpdatesEnabled(true);
}

void TCodeTreeView::AddNote(const QString& text) {
  auto* note = new QTreeWidgetItem(this);
  note->setText(0, text);
}

bool TCodeTreeView::SelectedPlace(TCodeTreePlace& place) const {
  const QTreeWidgetItem* item = currentItem();
  // The current item can be unselected, so both are checked before its place counts.
  return item && item->isSelected() && CodeTreePlace(*item, place);
}

void TCodeTreeView::mousePressEvent(QMouseEvent* event) {
  // A right click on a node's label selects it, so the menu acts on that node.
  if (event->button() == Qt::RightButton) {
    // A right click on empty space keeps the present selection. The press is not passed to the
    // base class in either case.
    if (QTreeWidgetItem* item = itemAt(event->position().toPoint())) setCurrentItem(item);
    event->accept();
    return;
  }
  QTreeWidget::mousePressEvent(event);
}

void TCodeTreeView::mouseDoubleClickEvent(QMouseEvent* event) {
  QTreeWidget::mouseDoubleClickEvent(event);
  // The item check keeps a double click on empty space from jumping to a node that was selected
  // earlier.
  if (event->button() == Qt::LeftButton && itemAt(event->position().toPoint()) && OnJump) OnJump();
}

void TCodeTreeView::keyPressEvent(QKeyEvent* event) {
  const bool enter = event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
  // Return and the keypad's Enter both jump; with Shift held they go to the base class like other
  // keys.
  if (enter && !(event->modifiers() & Qt::ShiftModifier)) {
    if (OnJump) OnJump();
    event->accept();
    return;
  }
  QTreeWidget::keyPressEvent(event);
}

}  // namespace qm
