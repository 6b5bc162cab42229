// One update pass over the IDE's 77 commands while the main menu and the editor's pop-up menu
// show them, beside the peer: QAction::setEnabled on as many plain QActions in a QMenu, the
// least any update pass that reaches Qt can cost. Each pass turns every standard command's
// enabled state over, so that every pass reaches the menus' QActions; a steady pass, in which
// nothing changes (the common idle case), is measured too.
#include <QAction>
#include <QApplication>
#include <QMenu>

#include <cstdio>
#include <memory>
#include <vector>

#include "bench/common/RunStats.h"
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

}  // namespace
}  // namespace qm

int main(int argc, char** argv) {
  using namespace qm;
  using namespace qm::bench;
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication application(argc, argv);
  CommandWorld toggling(Toggle);
  CommandWorld steady(Keep);
  QMenu menu;
  std::vector<QAction*> plain;
  for (int i = 0; i < 77; ++i) plain.push_back(menu.addAction(QStringLiteral("コマンド %1").arg(i)));
  const std::vector<TRunStats> times = RunInterleaved({
      TBatchTimer([&] {
        for (TContainedAction* action : toggling.actions) action->Update();
      }),
      TBatchTimer([&] {
        for (TContainedAction* action : steady.actions) action->Update();
      }),
      TBatchTimer([&] {
        for (QAction* action : plain) action->setEnabled(!action->isEnabled());
      }),
  });
  std::printf("one update pass over the %zu commands shown in the main menu and the editor's pop-up menu\n",
              toggling.actions.size());
  PrintRunNote();
  std::printf("%-56s %s\n", "update pass, every command turned over", FormatSeconds(times[0], "us", 1e6).c_str());
  std::printf("%-56s %s\n", "update pass, nothing changing", FormatSeconds(times[1], "us", 1e6).c_str());
  std::printf("%-56s %s\n", "peer: QAction::setEnabled on 77 plain actions in a QMenu", FormatSeconds(times[2], "us", 1e6).c_str());
  std::printf("turned over / peer: %.2fx, steady / peer: %.2fx\n", MedianRatio(times[0], times[2]),
              MedianRatio(times[1], times[2]));
  return 0;
}
