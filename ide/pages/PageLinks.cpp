// The module manager and main window the pages reach.
#include "ide/pages/PageModules.h"
#include "ide/pages/PageShell.h"

namespace qm {
namespace {
TPageModules* modules = nullptr;
TPageShell* shell = nullptr;
}  // namespace

TPageModules* PageModules() { return modules; }
void SetPageModules(TPageModules* value) { modules = value; }
TPageShell* PageShell() { return shell; }
void SetPageShell(TPageShell* value) { shell = value; }

}  // namespace qm
