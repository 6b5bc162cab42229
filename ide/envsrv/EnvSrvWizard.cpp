#include "ide/envsrv/EnvSrvWizard.h"

#include <string>
#include <vector>

#include <QStringList>

#include "debug/cgi/EnvMerge.h"
#include "debug/cgi/RequestVariables.h"
#include "ide/GlobalObjects.h"
#include "ide/envsrv/EnvSrvWizDialog.h"
#include "ide/windows/AppMessageBox.h"
#include "resources/EnvSrvTexts.h"
#include "ui/FormParts.h"

namespace qm {

using forms::Text;

bool RunEnvSrvWizard(QWidget* owner, TEnvVariables& env) {
  // Without the program's option (a window made on its own) the settings last for this run.
  static TEnvSrvOption spare;
  TEnvSrvOption& option = EnvSrvOption ? *EnvSrvOption : spare;
  TEnvSrvWizDialog dialog(option, nullptr, owner);
  if (dialog.ShowModal() != TModalResult::mrOk) return false;
  const std::vector<std::string> taken = RequestVariablesAmong(MergeEnvironment(env, dialog.Result(), option.MargOption));
  // A fetched request variable silently replacing the request's own value would look like a
  // request the emulation got wrong.
  if (!taken.empty()) {
    QStringList names;
    for (const std::string& name : taken) names << QString::fromStdString(name);
    AppMessageBox(Text(kTextEnvSrvOverridesRequest).arg(names.join('\n')).toStdString(), MB_OK | MB_ICONWARNING);
  }
  return true;
}

}  // namespace qm
