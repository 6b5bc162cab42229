/*
 * Ties the environment variables to the generic property list and adds two wizard actions to its
 * tool buttons. The name wizard returns names that AddNames merges into variables_, while the
 * server wizard is handed variables_ and changes it directly. Both first ask PrepareStoreChange
 * and give up when it refuses.
 */
#include "ide/runset/EnvFrame.h"

#include <QStyle>

#include "foundation/LineHistory.h"
#include "ide/GlobalHistory.h"
#include "ide/envsrv/EnvSrvWizard.h"
#include "ide/runset/EnvWizardDialog.h"
#include "platform/gui/Action.h"

namespace qm {

namespace {

const TPropListFrameTexts kEnvTexts{"EnvAdd",    "環境変数の追加(&A)", "EnvDel",
                                 "環境変数の削除(&D)", "EnvDelAll", "すべての環境変数を削除(&C)"};

}  // namespace

TEnvFrame::TEnvFrame(QWidget* parent, TEnvVariables& variables)
    : TPropListFrame(parent, variables, EnvVariablesHistory.get(), EnvValuesHistory.get(), kEnvTexts),
      variables_(variables) {
  setObjectName("EnvFrame");
  using E = TMethod<void(TObject*)>;
  wizardAction_ = &CreateFrameAction("EnvWizard", "環境変数追加 Wizard(&W)...", E::Of<&TEnvFrame::WizardExecute>(this),
                                     E::Of<&TEnvFrame::ShowingUpdate>(this));
  serverWizardAction_ = &CreateFrameAction("EnvSrvWiz", "サーバーから取得", E::Of<&TEnvFrame::ServerWizardExecute>(this),
                                           E::Of<&TEnvFrame::ShowingUpdate>(this));
  AddToolButton(*wizardAction_, style()->standardIcon(QStyle::SP_FileDialogListView));
  AddToolButton(*serverWizardAction_, style()->standardIcon(QStyle::SP_DriveNetIcon));
  // Comes after both wizard actions and their buttons exist.
  FinishCreation();
}

void TEnvFrame::GetRow(int32_t index, TPropItem& item) const {
  TPropListFrame::GetRow(index, item);
  item.Value = variables_.Values(index);
}

void TEnvFrame::StoreValue(int32_t index, const std::string& value) {
  variables_.SetValue(index, value);
  if (ValueHistory()) ValueHistory()->Add(value);
}

void TEnvFrame::AddNames(const std::vector<std::string>& names) {
  variables_.BeginUpdate();
  try {
    // A name already present keeps its value: with PATH_INFO defined, the names PATH_INFO and
    // QUERY_STRING add only QUERY_STRING.
    for (const std::string& name : names)
      if (variables_.IndexOf(name) < 0) variables_.Add(name, "");
  } catch (...) {
    variables_.EndUpdate();
    throw;
  }
  variables_.EndUpdate();
}

void TEnvFrame::ShowingUpdate(TObject* sender) {
  // The run-settings window hides the frames of unselected tabs, so the wizards are enabled only
  // while this frame's tab is up. A sender that is no TCustomAction is ignored.
  if (auto* action = dynamic_cast<TCustomAction*>(sender)) action->SetEnabled(isVisible());
}

void TEnvFrame::WizardExecute(TObject*) {
  // Asked before the dialog opens, so a refusal costs the user no choices.
  if (!PrepareStoreChange()) return;
  TEnvWizardDialog dialog(nullptr, window());
  if (dialog.ShowModal() != TModalResult::mrOk) return;
  // OK with nothing selected gives an empty list, and no variable is added.
  AddNames(dialog.ChosenNames());
}

void TEnvFrame::ServerWizardExecute(TObject*) {
  if (!PrepareStoreChange()) return;
  // The wizard merges what it fetched by itself, in one change the list follows.
  RunEnvSrvWizard(window(), variables_);
}

}  // namespace qm
