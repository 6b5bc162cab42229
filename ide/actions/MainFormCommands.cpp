// The main window as the commands see it.
#include "ide/actions/MainFormCommands.h"

namespace qm {
namespace {

TMainFormCommands* mainForm = nullptr;

}  // namespace

TMainFormCommands* MainFormCommands() { return mainForm; }
void SetMainFormCommands(TMainFormCommands* form) { mainForm = form; }

}  // namespace qm
