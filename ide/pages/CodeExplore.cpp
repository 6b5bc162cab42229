// The code explorer's window: its trees, its idle refresh and its commands.
#include "ide/pages/CodeExplore.h"

#include <array>
#include <exception>
#include <span>

#include <QApplication>
#include <QPalette>
#include <QTreeWidget>
#include <QVBoxLayout>

#include "ide/GlobalObjects.h"
#include "ide/ToolListLook.h"
#include "ide/actions/ActionCreation.h"
#include "ide/actions/MenuFile.h"
#include "ide/pages/CodeTreeView.h"
#include "platform/gui/ActionList.h"
#include "platform/gui/Color.h"
#include "platform/gui/Message.h"
#include "platform/gui/PopupMenu.h"
#include "platform/gui/WindowTimer.h"
#include "ui/LtAction.h"

namespace qm {
namespace {

// Shows one code tree at a time in a panel, with a dummy tree standing in when no page has given
// one. A page passes its tree to SetCurrentTree and its rebuild to OnRefresh. StartIdle arms a
// timer, Touch pushes back a timer that is already running, and the WM_TIMER message reaches
// event, which has IdleElapsed run the refresh. The popup menu and the jump command act on
// whichever tree is current at that moment.
constexpr char kCategory[] = "CodeExplore";
constexpr uint32_t kIdleTimerId = 1;

TCodeExplore* codeExplore = nullptr;

}  // namespace

TCodeExplore* CodeExplore() { return codeExplore; }

TCodeExplore::TCodeExplore(TComponent* owner)
    : TBaseToolWindow(owner),
      panel1_(new QWidget(this)),
      panelLayout_(new QVBoxLayout(panel1_)),
      dummyTreeView_(new QTreeWidget(panel1_)),
      actions_(new TActionList(this)),
      popupMenu_(new TPopupMenu(this)) {
  panel1_->setObjectName("Panel1");
  dummyTreeView_->setObjectName("DummyTreeView");
  dummyTreeView_->setHeaderHidden(true);
  panelLayout_->setContentsMargins(0, 0, 0, 0);
  panelLayout_->addWidget(dummyTreeView_);
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->addWidget(panel1_);

  CreateCommands();
  const std::array<TActionList*, 1> lists{actions_};
  LoadMenuFileEx(popupMenu_->Items(), "CodeExplore.mcf", std::span<TActionList* const>(lists));
  // The first window built is the one CodeExplore() returns; a further one leaves it in place, and
  // the destructor clears it only for the registered window.
  if (!codeExplore) codeExplore = this;
}

TCodeExplore::~TCodeExplore() {
  if (codeExplore == this) codeExplore = nullptr;
  KillTimer(this, kIdleTimerId);
  OnRefresh = nullptr;
  // The pages own their trees: they go back to being hidden and parentless.
  for (QTreeWidget* tree : panel1_->findChildren<QTreeWidget*>(Qt::FindDirectChildrenOnly)) {
    if (tree == dummyTreeView_) continue;
    tree->hide();
    // Still a child, the tree would be deleted along with the panel, although its page goes on
    // using it. The dummy tree is skipped above so that it does go with the panel.
    tree->setParent(nullptr);
  }
  currentTree_ = nullptr;
}

void TCodeExplore::CreateCommands() {
  // The current action list is shared state, so the previous one is put back once this window's
  // actions are made.
  TActionList* const previous = CurrentActionList();
  SetCurrentActionList(actions_);
  using E = TBasicAction::TNotifyEvent;
  CreateEventAction("CodeExplore_Jmp", "エディタの表示(&V)", "選択された識別子の位置にジャンプします", kCategory,
                    E::Of<&TCodeExplore::JmpExecute>(this), E::Of<&TCodeExplore::JmpUpdate>(this));
  CreateToolWindowToggles(*this, kCategory);
  SetCurrentActionList(previous);
}

void TCodeExplore::SetCurrentTree(QTreeWidget* tree) {
  if (!tree) tree = dummyTreeView_;
  QTreeWidget* old = CurrentTree();
  if (tree == old) return;
  if (tree->parentWidget() != panel1_) tree->setParent(panel1_);
  tree->setFont(dummyTreeView_->font());
  tree->setPalette(dummyTreeView_->palette());
  // The old tree leaves the layout but stays a hidden child of the panel, so showing it again
  // needs no new parent.
  panelLayout_->removeWidget(old);
  old->hide();
  panelLayout_->addWidget(tree);
  tree->show();
  // Null stands for the dummy tree, which CurrentTree() then returns.
  currentTree_ = tree == dummyTreeView_ ? nullptr : tree;
  if (auto* view = dynamic_cast<TCodeTreeView*>(tree)) {
    view->setContextMenuPolicy(Qt::CustomContextMenu);
    // Once: a tree shown again keeps its one connection.
    QObject::disconnect(view, &QWidget::customContextMenuRequested, this, nullptr);
    QObject::connect(view, &QWidget::customContextMenuRequested, this, [this, view](const QPoint& at) {
      const QPoint global = view->viewport()->mapToGlobal(at);
      popupMenu_->Popup(global.x(), global.y());
    });
  }
}

void TCodeExplore::Touch() {
  // Only a pending refresh is delayed: a caret move with no timer running starts no rebuild.
  if (HasTimer(this, kIdleTimerId)) SetTimer(this, kIdleTimerId, kIdleDelayMs);
}

void TCodeExplore::StartIdle() { SetTimer(this, kIdleTimerId, kIdleDelayMs); }

bool TCodeExplore::IdlePending() const { return HasTimer(const_cast<TCodeExplore*>(this), kIdleTimerId); }

void TCodeExplore::IdleElapsed() {
  // The timer is stopped before the refresh runs, so it fires once per StartIdle, and a timer the
  // refresh itself starts is not killed.
  KillTimer(this, kIdleTimerId);
  if (!OnRefresh) return;
  // A copy: the refresh may hand the window another page's refresh.
  const std::function<void()> refresh = OnRefresh;
  refresh();
}

bool TCodeExplore::event(QEvent* event) {
  if (TMessage* message = MessageOf(event)) {
    if (message->Msg == WM_TIMER && message->WParam == kIdleTimerId) {
      // Qt does not support exceptions leaving an event handler, so they end here.
      try {
        IdleElapsed();
      } catch (const std::exception&) {
        // A rebuild that failed leaves the tree as it was; the next edit tries again.
      }
      return true;
    }
  }
  return TBaseToolWindow::event(event);
}

void TCodeExplore::ApplyFont(const QFont& font) {
  const QPalette palette = ToolListPalette(dummyTreeView_->palette());
  // The search is recursive and includes hidden trees of other pages still in the panel. A tree
  // that arrives later copies the look from the dummy tree.
  for (QTreeWidget* tree : findChildren<QTreeWidget*>()) {
    tree->setFont(font);
    tree->setPalette(palette);
  }
}

void TCodeExplore::JmpExecute(TObject*) {
  auto* tree = dynamic_cast<TCodeTreeView*>(CurrentTree());
  if (tree && tree->OnJump) tree->OnJump();
}

void TCodeExplore::JmpUpdate(TObject* sender) {
  auto* tree = dynamic_cast<TCodeTreeView*>(CurrentTree());
  // Filled only because the call needs it; what counts is whether the selected node leads
  // somewhere.
  TCodeTreePlace place;
  static_cast<TAction*>(sender)->SetEnabled(tree && tree->SelectedPlace(place));
}

}  // namespace qm
