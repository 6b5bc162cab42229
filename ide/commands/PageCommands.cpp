/*
 * Acts on whatever page is active at the moment a command runs: each handler looks the page up
 * again, so no page pointer is kept between an update and the execute that follows it. Two lookups
 * decide what a command accepts, any page or only a source page, and the update handlers use the
 * same ones to enable the menu items. A new debug target or a changed write protection also
 * refreshes the project's file images, which show the state of the files.
 */
#include "ide/commands/PageCommands.h"

#include <algorithm>

#include "foundation/CharCode.h"
#include "foundation/LineHistory.h"
#include "ide/GlobalHistory.h"
#include "ide/GlobalObjects.h"
#include "ide/actions/CommandProcs.h"
#include "ide/actions/QnMenuItem.h"
#include "ide/commands/CommandTargets.h"
#include "ide/mainform/MainForm.h"
#include "ide/pages/EditorFrame.h"
#include "ide/pages/EditorWindow.h"
#include "ide/pages/LogFrame.h"
#include "ide/pages/PageShell.h"
#include "platform/gui/MenuItem.h"

namespace qm {

namespace {

TEditorFrame* ActiveSourcePage() { return dynamic_cast<TEditorFrame*>(ActiveChildPage()); }

void RefreshProjectImages() {
  if (MainForm && MainForm->Links().Project) MainForm->Links().Project->RefreshFileImages();
}

void PageUpdate(TObject* sender) { SetSenderEnabled(sender, ActiveChildPage() != nullptr); }

void SourcePageUpdate(TObject* sender) { SetSenderEnabled(sender, ActiveSourcePage() != nullptr); }

void ClosePageExecute(TObject* /*sender*/) {
  TBaseEditorFrame* page = ActiveChildPage();
  // QuerySave is asked first; if it says no, CanClose is not asked and the page stays.
  if (!page || !page->QuerySave() || !page->CanClose()) return;
  // It leaves its window, which goes with its last page.
  delete page;
}

void OpenOtherWindowExecute(TObject* /*sender*/) {
  TEditorWindow* window = ActiveChildEditorWindow();
  TBaseEditorFrame* page = window ? window->ActiveFrame() : nullptr;
  // A lone page stays where it is, as moving it would only swap one window for another. The new
  // window is made after these checks, so a refusal leaves no empty window behind.
  if (!page || window->PageCount() < 2 || !PageShell()) return;
  TEditorWindow* other = PageShell()->NewEditorWindow();
  if (!other) return;
  window->RemovePage(page);
  other->AddPageFirst(page);
  other->ShowPage(page, true);
}

void OpenOtherWindowUpdate(TObject* sender) {
  TEditorWindow* window = ActiveChildEditorWindow();
  SetSenderEnabled(sender, window && window->PageCount() > 1);
}

void SetDebugTargetExecute(TObject* /*sender*/) {
  TEditorFrame* page = ActiveSourcePage();
  if (!page) return;
  // The target is a file name, so an unnamed page must be saved first; when that save returns
  // false the old target stays.
  if (!page->HasFileName() && !page->Save(false)) return;
  const std::string target = page->GetFileName();
  if (DebugOption) DebugOption->SetTarget(target);
  if (DebugTargetHistory) DebugTargetHistory->Add(target);
  RefreshProjectImages();
}

void WriteProtectExecute(TObject* /*sender*/) {
  TEditorFrame* page = ActiveSourcePage();
  if (!page) return;
  page->SetWriteProtect(!page->IsWriteProtected());
  RefreshProjectImages();
}

void WriteProtectUpdate(TObject* sender) {
  TEditorFrame* page = ActiveSourcePage();
  SetSenderEnabled(sender, page != nullptr);
  SetSenderChecked(sender, page && page->IsWriteProtected());
}

// The code submenu runs this twice: as it opens (the clicked item is the submenu's parent) to
// check the page's code, and when one of its items, tagged with its code, is chosen.
void CharCodeExecute(TObject* /*sender*/) {
  TMenuItem* item = ClickedMenuItem();
  TBaseEditorFrame* page = ActiveChildPage();
  if (!item || !page) return;
  if (item->Count() > 0) {
    // Code 0 is shown as the first item.
    const int32_t code = std::max(static_cast<int32_t>(page->SaveCharCode()), 1);
    // Sets every item, not just the matching one, so a check mark left from another page goes
    // away.
    for (int i = 0; i < item->Count(); ++i) item->Item(i)->SetChecked(item->Item(i)->Tag() == code);
    return;
  }
  const int32_t tag = item->Tag();
  // Keeps the cast below within the known codes; tag 0 is ignored too.
  if (tag < 1 || tag >= kCharCodeCount) return;
  const auto code = static_cast<TCharCode>(tag);
  if (auto* output = dynamic_cast<TLogFrame*>(page))
    output->SetOutputCharCode(code);
  else
    page->SetSaveCharCode(code);
}

}  // namespace

void RegisterPageCommands() {
  SetCommandProcs("Editor_ClosePage", ClosePageExecute, PageUpdate);
  SetCommandProcs("Editor_OpenOtherWindow", OpenOtherWindowExecute, OpenOtherWindowUpdate);
  SetCommandProcs("Editor_SetDebugTarget", SetDebugTargetExecute, SourcePageUpdate);
  SetCommandProcs("Editor_WriteProtect", WriteProtectExecute, WriteProtectUpdate);
  SetCommandProcs("Editor_CharCode", CharCodeExecute, PageUpdate);
}

}  // namespace qm
