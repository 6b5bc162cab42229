#include "ide/mainform/ToolWindowKinds.h"

namespace qm {

const char* ToolWindowName(TToolWindowKind /*kind*/) { return ""; }
const char* ToolWindowCaption(TToolWindowKind /*kind*/) { return ""; }
void SetToolWindowMaker(TToolWindowKind /*kind*/, TToolWindowMaker /*maker*/) {}
TBaseToolWindow* MakeToolWindow(TToolWindowKind /*kind*/, TComponent* /*owner*/) { return nullptr; }

}  // namespace qm
