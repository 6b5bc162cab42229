// Fetching a web server's environment into the emulated one, for the environment editor.
#pragma once

class QWidget;

namespace qm {

class TEnvVariables;

// Runs the wizard over owner; true when a reply was fetched, parsed and merged into env. A merge
// that took request variables (REQUEST_METHOD and the like) names them: they replace the request's.
bool RunEnvSrvWizard(QWidget* owner, TEnvVariables& env);

}  // namespace qm
