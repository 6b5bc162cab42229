#include "ide/commands/CheckCommands.h"

#include "ide/actions/CommandProcs.h"
#include "ide/commands/CheckSyntax.h"
#include "ide/commands/CommandTargets.h"
#include "ide/pages/EditorFrame.h"
#include "ide/pages/EditorWindow.h"

namespace qm {

namespace {

// perl reads the file: what the page shows must be on disk first.
void CheckExecute(TObject* /*sender*/) {
  auto* page = dynamic_cast<TEditorFrame*>(ActiveChildPage());
  if (!page) return;
  if ((!page->HasFileName() || page->IsModified()) && !page->Save(false)) return;
  CheckSyntax(page->GetFileName());
}

void CheckUpdate(TObject* sender) { SetSenderEnabled(sender, ActiveChildEditorWindow() != nullptr); }

}  // namespace

void RegisterCheckCommands() { SetCommandProcs("Debug_Check", CheckExecute, CheckUpdate); }

}  // namespace qm
