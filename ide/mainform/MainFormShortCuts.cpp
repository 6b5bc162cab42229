// The key bindings: the commands' shortcuts run through MultiShortCut1, the editor's own
// commands through the key map that every editor page uses.
#include "ide/mainform/MainForm.h"

#include <algorithm>
#include <iterator>
#include <set>
#include <vector>

#include "editor/control/FuncCode.h"
#include "ide/GlobalObjects.h"
#include "ide/actions/ShortCutCommands.h"
#include "platform/gui/Action.h"
#include "platform/gui/ActionList.h"
#include "ui/MultiShortCut.h"
#include "ui/ShortCutMapper.h"

namespace qm {
namespace {

// Where the mapper's shortcuts go: to the action's bindings (its first shortcut also shown
// beside its menu items), or into the key map for an editor command without action.
class TShortCutSink {
public:
  TShortCutSink(TMultiShortCut& commands, TKeyControler* keys) : commands_(commands), keys_(keys) {}

  void Give(TObject* target, int32_t code, TShortCut shortCut) {
    if (auto* action = dynamic_cast<TCustomAction*>(target)) {
      if (shortCut == 0) {
        action->SetShortCut(0);
        return;
      }
      commands_.AddShortCut(shortCut, action);
      if (action->ShortCut() == 0) action->SetShortCut(shortCut);
      return;
    }
    if (keys_ && shortCut != 0) keys_->SetFuncCode(shortCut, code);
  }

private:
  TMultiShortCut& commands_;
  TKeyControler* keys_;
};

// The editor's codes a key may run: the ones the shortcut settings offer, and the page
// switches that a stored map may bind although the settings do not list them.
std::vector<int32_t> EditorCodes() {
  std::vector<int32_t> codes(static_cast<size_t>(kFuncCodeListCount));
  codes.resize(static_cast<size_t>(std::clamp(GetFuncCodeList(codes.data()), 0, kFuncCodeListCount)));
  for (const TFuncCode extra : {TFuncCode::PageLeft, TFuncCode::PageRight})
    if (std::find(codes.begin(), codes.end(), FuncCodeValue(extra)) == codes.end())
      codes.push_back(FuncCodeValue(extra));
  return codes;
}

}  // namespace

void TMainForm::ApplyShortCuts() {
  multiShortCut1_->Clear();
  if (KeyControler) KeyControler->Clear();

  TShortCutSink sink(*multiShortCut1_, KeyControler.get());
  TShortCutMapper mapper;
  mapper.OnShortCut = TShortCutMapEvent::Of<&TShortCutSink::Give>(&sink);
  std::set<int32_t> actionCodes;
  for (int i = 0; i < actionList1_->ActionCount(); ++i) {
    auto* action = dynamic_cast<TCustomAction*>(actionList1_->Action(i));
    if (!action || action->Tag() == -1) continue;
    const int32_t code = ShortCutCodeOfCommand(action->Tag());
    mapper.AddTarget(action, code);
    actionCodes.insert(code);
  }
  for (const int32_t code : EditorCodes())
    if (!actionCodes.contains(code)) mapper.AddTarget(nullptr, code);

  // Every command starts without a shortcut; then the stored map, which is the default one
  // until the user stores another.
  mapper.ClearShortCuts();
  if (IDEConfig) mapper.Apply(IDEConfig->ShortCuts());
}

void TMainForm::ApplyKeyMapToEditors() {
  if (!links_.EditorWindows || !KeyControler) return;
  const std::vector<QWidget*> windows = EditorWindows();
  for (auto window = windows.rbegin(); window != windows.rend(); ++window)
    links_.EditorWindows->ApplyKeyMap(*window, *KeyControler);
}

}  // namespace qm
