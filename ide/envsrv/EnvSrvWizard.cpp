#include "ide/envsrv/EnvSrvWizard.h"

#include "debug/cgi/EnvMerge.h"
#include "ide/GlobalObjects.h"
#include "ide/envsrv/EnvSrvWizDialog.h"

namespace qm {

bool RunEnvSrvWizard(QWidget* owner, TEnvVariables& env) {
  // Without the program's option (a window made on its own) the settings last for this run.
  static TEnvSrvOption spare;
  TEnvSrvOption& option = EnvSrvOption ? *EnvSrvOption : spare;
  TEnvSrvWizDialog dialog(option, nullptr, owner);
  if (dialog.ShowModal() != TModalResult::mrOk) return false;
  MergeEnvironment(env, dialog.Result(), option.MargOption);
  return true;
}

}  // namespace qm
