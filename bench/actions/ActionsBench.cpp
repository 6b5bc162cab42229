// One update pass over the IDE's 77 commands while the main menu and the editor's pop-up menu
// show them, beside the peer: QAction::setEnabled on as many plain QActions in a QMenu, the
// least any update pass that reaches Qt can cost. Each pass turns every standard command's
// enabled state over, so that every pass reaches the menus' QActions; a steady pass, in which
// nothing changes (the common idle case), is measured too.
#include <benchmark/benchmark.h>

#include <QAction>
#include <QApplication>
#include <QMenu>

#include <memory>
#include <vector>

#include "ide/actions/CommandTable.h"
#include "ide/actions/MainFormCommands.h"
#include "ide/actions/MenuDefinitions.h"
#include "ide/actions/MenuFile.h"
#include "platform/gui/MainMenu.h"
#include "platform/gui/PopupMenu.h"
#include "tests/ide/support/StandInCommandForm.h"

namespace qm {
namespace {

void Toggle(TObject* sender) {
  auto* action = static_cast<TCustomAction*>(sender);
  action->SetEnabled(!action->Enabled());
}

void Keep(TObject*) {}

// The main window's command lists and both menus, loaded from the shipped files.
class CommandWorld : public test::TStandInCommandForm {
public:
  explicit CommandWorld(TActionProc update) {
    LoadMainMenu(mainMenu->Items());
    TActionList* const lists[] = {editorList};
    LoadMenuFileEx(editorMenu->Items(), "Editor.mcf", lists);
    for (TActionList* list : {mainList, editorList})
      for (int i = 0; i < list->ActionCount(); ++i) {
        actions.push_back(list->Action(i));
        if (auto* standard = dynamic_cast<TQnStdAction*>(list->Action(i))) standard->UpdateProc = update;
      }
  }

  // The menus go before the commands they show.
  std::unique_ptr<TComponent> menus = std::make_unique<TComponent>();
  TMainMenu* mainMenu = new TMainMenu(menus.get());
  TPopupMenu* editorMenu = new TPopupMenu(menus.get());
  std::vector<TContainedAction*> actions;
};

void UpdatePassOverTheCommandsAndTheirMenuItems(benchmark::State& state) {
  CommandWorld world(Toggle);
  for (auto _ : state)
    for (TContainedAction* action : world.actions) action->Update();
  state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(world.actions.size()));
  state.counters["commands"] = static_cast<double>(world.actions.size());
}
BENCHMARK(UpdatePassOverTheCommandsAndTheirMenuItems);

void SteadyUpdatePassOverTheCommands(benchmark::State& state) {
  CommandWorld world(Keep);
  for (auto _ : state)
    for (TContainedAction* action : world.actions) action->Update();
  state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(world.actions.size()));
}
BENCHMARK(SteadyUpdatePassOverTheCommands);

void PeerQActionSetEnabledOnAsManyPlainActions(benchmark::State& state) {
  QMenu menu;
  std::vector<QAction*> actions;
  for (int i = 0; i < 77; ++i) actions.push_back(menu.addAction(QStringLiteral("コマンド %1").arg(i)));
  for (auto _ : state)
    for (QAction* action : actions) action->setEnabled(!action->isEnabled());
  state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(actions.size()));
}
BENCHMARK(PeerQActionSetEnabledOnAsManyPlainActions);

}  // namespace
}  // namespace qm

int main(int argc, char** argv) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication application(argc, argv);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
