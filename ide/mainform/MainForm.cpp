#include "ide/mainform/MainForm.h"

#include <QMdiArea>

#include "ide/actions/MainFormCommands.h"

namespace qm {

TMainForm* MainForm = nullptr;
TBaseToolWindow* CodeExploreWindow = nullptr;
TBaseToolWindow* MessageWindow = nullptr;
TBaseToolWindow* ProjectWindow = nullptr;
TBaseToolWindow* WatchWindow = nullptr;
TBaseToolWindow* BreakPointWindow = nullptr;
TBaseToolWindow* CGICueWindow = nullptr;
TBaseToolWindow* WinBarWindow = nullptr;

TMainForm::TMainForm(TComponent* owner) : TStationForm(owner) {}

TMainForm::~TMainForm() = default;

void TMainForm::DoCreate() { TStationForm::DoCreate(); }

void TMainForm::DoClose(TCloseAction& action) { action = TCloseAction::Free; }

void TMainForm::resizeEvent(QResizeEvent* event) { TStationForm::resizeEvent(event); }

void TMainForm::dragEnterEvent(QDragEnterEvent* event) { TStationForm::dragEnterEvent(event); }

void TMainForm::dropEvent(QDropEvent* event) { TStationForm::dropEvent(event); }

void TMainForm::CreateComponents() {}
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
