#include "ide/mainform/MainForm.h"

#include <QMdiArea>
#include <QMenuBar>

#include "editor/window/MOXFinder.h"
#include "foundation/HistoryManager.h"
#include "ide/actions/MainFormCommands.h"
#include "platform/gui/ActionList.h"
#include "platform/gui/ImageList.h"
#include "platform/gui/MainMenu.h"
#include "platform/gui/PopupMenu.h"
#include "ui/EditorStatusBar.h"
#include "ui/LtAction.h"
#include "ui/MOXDialog.h"
#include "ui/MultiShortCut.h"

namespace qm {

TMainForm* MainForm = nullptr;
TBaseToolWindow* CodeExploreWindow = nullptr;
TBaseToolWindow* MessageWindow = nullptr;
TBaseToolWindow* ProjectWindow = nullptr;
TBaseToolWindow* WatchWindow = nullptr;
TBaseToolWindow* BreakPointWindow = nullptr;
TBaseToolWindow* CGICueWindow = nullptr;
TBaseToolWindow* WinBarWindow = nullptr;

TMainForm::TMainForm(TComponent* owner) : TStationForm(owner) { CreateComponents(); }

TMainForm::~TMainForm() = default;

void TMainForm::DoCreate() { TStationForm::DoCreate(); }

void TMainForm::DoClose(TCloseAction& action) { action = TCloseAction::Free; }

void TMainForm::resizeEvent(QResizeEvent* event) { TStationForm::resizeEvent(event); }

void TMainForm::dragEnterEvent(QDragEnterEvent* event) { TStationForm::dragEnterEvent(event); }

void TMainForm::dropEvent(QDropEvent* event) { TStationForm::dropEvent(event); }

namespace {

template <class Component>
Component* Named(Component* component, const char* name) {
  component->SetName(name);
  return component;
}

QWidget* BarStandIn(QWidget* parent, const char* name) {
  auto* bar = new QWidget(parent);
  bar->setObjectName(name);
  bar->setFixedSize(0, 0);
  return bar;
}

}  // namespace

// What the form's layout holds before its creation hook runs: every component, empty.
void TMainForm::CreateComponents() {
  setObjectName("MainForm");
  SetName("MainForm");
  masterImageList_ = Named(new TImageList(this), "MasterImageList");
  masterDisabledImageList_ = Named(new TImageList(this), "MasterDisabledImageList");
  mainMenu1_ = Named(new TMainMenu(this), "MainMenu1");
  mainMenu1_->SetImages(masterImageList_);
  mainMenu1_->MenuBar()->setParent(this);
  actionList1_ = Named(new TActionList(this), "ActionList1");
  editorActionList_ = Named(new TActionList(this), "EditorActionList");
  actionList2_ = Named(new TActionList(this), "ActionList2");
  statusAction_ = Named(new TLtAction(this), "StatusAction");
  statusAction_->SetActionList(actionList2_);
  editorPopupMenu_ = Named(new TPopupMenu(this), "EditorPopupMenu");
  toolBarPopupMenu_ = Named(new TPopupMenu(this), "ToolBarPopupMenu");
  fileHistoryPopupMenu_ = Named(new TPopupMenu(this), "FileHistoryPopupMenu");
  dbgTargetPopupMenu_ = Named(new TPopupMenu(this), "DbgTargetPopupMenu");
  runParamPopupMenu_ = Named(new TPopupMenu(this), "RunParamPopupMenu");
  for (TPopupMenu* menu : {editorPopupMenu_, toolBarPopupMenu_, fileHistoryPopupMenu_, dbgTargetPopupMenu_,
                           runParamPopupMenu_})
    menu->SetImages(masterImageList_);
  openFileHistoryManager_ = Named(new THistoryManager(this), "OpenFileHistoryManager");
  toolBarManager_ = Named(new THistoryManager(this), "ToolBarManager");
  debugTargetManager_ = Named(new THistoryManager(this), "DebugTargetManager");
  runParamManager_ = Named(new THistoryManager(this), "RunParamManager");
  moxOpenDialog1_ = Named(new TMOXOpenDialog(this), "MOXOpenDialog1");
  moxSaveDialog1_ = Named(new TMOXSaveDialog(this), "MOXSaveDialog1");
  coolOpenDialog1_ = Named(new TCoolOpenDialog(this), "CoolOpenDialog1");
  coolSaveDialog1_ = Named(new TCoolSaveDialog(this), "CoolSaveDialog1");
  moxFinder1_ = Named(new TMOXFinder(this), "MOXFinder1");
  multiShortCut1_ = Named(new TMultiShortCut(this), "MultiShortCut1");

  static constexpr const char* kControlBarNames[] = {"XControlBar1", "XControlBar2", "XControlBar3", "XControlBar4"};
  static constexpr const char* kDockBarNames[] = {"CoolDockBar1", "CoolDockBar2", "CoolDockBar3", "CoolDockBar4"};
  for (size_t bar = 0; bar < xControlBars_.size(); ++bar) {
    xControlBars_[bar] = BarStandIn(this, kControlBarNames[bar]);
    coolDockBars_[bar] = BarStandIn(this, kDockBarNames[bar]);
  }
  mdiArea_ = new QMdiArea(this);
  mdiArea_->setObjectName("MDIClient");
  editorStatusBar_ = new TEditorStatusBar(this);
  editorStatusBar_->setObjectName("EditorStatusBar");
  editorStatusBar_->SetAction(statusAction_);
}
void TMainForm::CreateToolWindows() {}
void TMainForm::LoadWindowPlacement() {}
void TMainForm::LoadFindSettings() {}
void TMainForm::AlignBars() {}
void TMainForm::ApplyEnvironmentOption() {}
QWidget* TMainForm::GetEditorWindow(bool /*create*/) { return nullptr; }
void TMainForm::OpenDroppedFiles(std::vector<std::string> /*names*/) {}

TActionList* TMainForm::MainActionList() { return actionList1_; }
TCustomHistoryManager* TMainForm::OpenFileHistoryManager() { return nullptr; }
TCustomHistoryManager* TMainForm::ToolBarManager() { return nullptr; }
int TMainForm::ToolBarCount() { return 0; }
bool TMainForm::ToolBarVisible(int /*index*/) { return false; }
void TMainForm::AddCharCodeMenu(TMenuItem& /*item*/) {}

std::string TMainForm::MainWindowName() const { return "MainForm"; }
void TMainForm::LoadToolWindowState(TToolWindowKind /*window*/, TStoreReader& /*reader*/) {}
void TMainForm::SaveToolWindowState(TToolWindowKind /*window*/, TStoreWriter& /*writer*/) {}
std::string TMainForm::DockBarName(int bar) const { return "CoolDockBar" + std::to_string(bar + 1); }
std::string TMainForm::DockLayout(int bar) { return dockLayouts_.at(static_cast<size_t>(bar)); }
void TMainForm::LoadDockLayout(int bar, const std::string& bytes) { dockLayouts_.at(static_cast<size_t>(bar)) = bytes; }

}  // namespace qm
