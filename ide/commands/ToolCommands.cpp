/*
 * Carries out the shortcut, page switching and help commands. The shortcut command edits a
 * catalogue owned by its dialog and copies it to the configuration only on OK. The page commands
 * first step inside the active editor window and, at its edge, search the MDI children in creation
 * order for the next editor window, wrapping round at the ends of the list. That search works on a
 * plain list and a predicate, so it needs no main window.
 */
#include "ide/commands/ToolCommands.h"

#include <algorithm>
#include <iterator>

#include <QMdiArea>
#include <QMdiSubWindow>

#include "ide/GlobalObjects.h"
#include "ide/actions/CommandProcs.h"
#include "ide/actions/ShortCutCommands.h"
#include "ide/commands/CommandTargets.h"
#include "ide/commands/PageHelpers.h"
#include "ide/dialogs/AboutDialog.h"
#include "ide/mainform/MainForm.h"
#include "ide/pages/EditorWindow.h"
#include "ui/ApplicationHelp.h"
#include "ui/ShortCutDialog.h"

namespace qm {

namespace {

// The main window's ".map" buttons reach the dialog's catalogue through this while it shows.
class TShortCutDialogAdapter : public TShortCutDialogLink {
public:
  // Keeps only a reference, so the adapter must not outlive the dialog; ShortCutExecute declares
  // it after the dialog, which destroys it first.
  explicit TShortCutDialogAdapter(TShortCutDialog& dialog) : dialog_(dialog) {}
  TShortCutData Data() const override {
    TShortCutData data;
    dialog_.Manager().SaveToData(data);
    return data;
  }
  void SetData(const TShortCutData& data) override { dialog_.Manager().LoadFromData(data); }

private:
  TShortCutDialog& dialog_;
};

void ShortCutExecute(TObject* /*sender*/) {
  if (!MainForm || !IDEConfig) return;
  TShortCutDialog dialog;
  TShortCutManager& manager = dialog.Manager();
  // The catalogue is built afresh for every run and goes with the dialog.
  RegisterShortCutCommands(manager);
  // The saved shortcuts are laid over the commands just registered, so the registration has to
  // come first.
  manager.LoadFromData(IDEConfig->ShortCuts());
  dialog.OnLoadFile = TShortCutDialog::TNotifyEvent::Of<&TMainForm::ShortCutDialog1LoadFile>(MainForm);
  dialog.OnSaveFile = TShortCutDialog::TNotifyEvent::Of<&TMainForm::ShortCutDialog1SaveFile>(MainForm);
  TShortCutDialogAdapter adapter(dialog);
  // The adapter is a local object, so the earlier link is put back on the normal way out and on an
  // exception; otherwise the main window would keep a pointer to a destroyed adapter.
  TShortCutDialogLink* const before = MainForm->Links().ShortCutDialog;
  MainForm->Links().ShortCutDialog = &adapter;
  bool confirmed = false;
  try {
    confirmed = dialog.Execute();
  } catch (...) {
    MainForm->Links().ShortCutDialog = before;
    throw;
  }
  MainForm->Links().ShortCutDialog = before;
  // The user's edits went to the dialog's own manager, so a cancel has nothing to undo.
  if (!confirmed) return;
  // The configuration is updated before the main window applies it, as neither Apply call is
  // handed the new data.
  manager.SaveToData(IDEConfig->ShortCuts());
  MainForm->ApplyShortCuts();
  MainForm->ApplyKeyMapToEditors();
}

bool IsEditorWindow(const QWidget* window) { return dynamic_cast<const TEditorWindow*>(window) != nullptr; }

// The MDI children in the order the window bar lists them: the order they were made in.
std::vector<QWidget*> WindowBarOrder() {
  std::vector<QWidget*> windows;
  if (!MainForm || !MainForm->MDIArea()) return windows;
  // Creation order stays the same when another window is activated; stacking order would change
  // with each step and upset the walk through the windows.
  for (QMdiSubWindow* frame : MainForm->MDIArea()->subWindowList(QMdiArea::CreationOrder))
    if (QWidget* child = frame->widget()) windows.push_back(child);
  return windows;
}

// The -1 for a window without an active page fails the range tests of both callers, which then go
// on to another window.
int ActivePageIndex(const TEditorWindow& window) {
  TBaseEditorFrame* page = window.ActiveFrame();
  return page ? window.IndexOfPage(page) : -1;
}

// A null target is fine, since the cast then gives null too. MainForm is used unchecked, so
// callers must have tested it.
void ShowWindowPage(QWidget* target, bool last) {
  auto* window = dynamic_cast<TEditorWindow*>(target);
  if (!window || window->PageCount() == 0) return;
  MainForm->WindowList1Click(window);
  window->ShowPage(window->Pages(last ? window->PageCount() - 1 : 0), true);
}

void TabPrevExecute(TObject* /*sender*/) {
  if (!MainForm) return;
  TEditorWindow* active = ActiveChildEditorWindow();
  // With the second page active the index is 1 and page 0 is shown; at index 0 the search moves to
  // the previous editor window and shows its last page.
  if (active && ActivePageIndex(*active) > 0) {
    active->ShowPage(active->Pages(ActivePageIndex(*active) - 1), true);
    return;
  }
  ShowWindowPage(PreviousEditorWindow(WindowBarOrder(), ActiveMDIChild(), IsEditorWindow), true);
}

void TabNextExecute(TObject* /*sender*/) {
  if (!MainForm) return;
  TEditorWindow* active = ActiveChildEditorWindow();
  if (active) {
    const int index = ActivePageIndex(*active);
    // With three pages, index 1 leads to page 2, but index 2 is not below 2, so the next editor
    // window's first page is shown. A lone editor window is found again itself and so wraps to its
    // own first page.
    if (index >= 0 && index < active->PageCount() - 1) {
      active->ShowPage(active->Pages(index + 1), true);
      return;
    }
  }
  ShowWindowPage(NextEditorWindow(WindowBarOrder(), ActiveMDIChild(), IsEditorWindow), false);
}

// Pages are counted over all editor windows, as two windows with one page each can be switched
// between as well.
void TabUpdate(TObject* sender) {
  int pages = 0;
  if (MainForm)
    for (QWidget* window : MainForm->EditorWindows())
      if (auto* editor = dynamic_cast<TEditorWindow*>(window)) pages += editor->PageCount();
  SetSenderEnabled(sender, pages >= 2);
}

void ShowHelpExecute(TObject* /*sender*/) { ShowHelpContext(0); }

void AboutExecute(TObject* /*sender*/) {
  TAboutDialog dialog(MainForm);
  dialog.ShowModal();
}

}  // namespace

QWidget* PreviousEditorWindow(const std::vector<QWidget*>& windows, const QWidget* active,
                              bool (*isEditor)(const QWidget*)) {
  const auto own = std::find(windows.begin(), windows.end(), active);
  const auto count = static_cast<int>(windows.size());
  // Without the active window in the list the search starts at the last entry.
  const int start = own == windows.end() ? count : static_cast<int>(std::distance(windows.begin(), own));
  // Walks down from the entry before start, then from the end back to start itself. For editor,
  // tool, editor with entry 0 active, the first loop does not run and the second finds entry 2.
  // With start equal to count, the first loop covers the whole list and the second does not run.
  for (int i = start - 1; i >= 0; --i)
    if (isEditor(windows[static_cast<size_t>(i)])) return windows[static_cast<size_t>(i)];
  for (int i = count - 1; i >= start && i >= 0; --i)
    if (isEditor(windows[static_cast<size_t>(i)])) return windows[static_cast<size_t>(i)];
  return nullptr;
}

QWidget* NextEditorWindow(const std::vector<QWidget*>& windows, const QWidget* active,
                          bool (*isEditor)(const QWidget*)) {
  const auto own = std::find(windows.begin(), windows.end(), active);
  const auto count = static_cast<int>(windows.size());
  // Without the active window in the list the search starts at the first entry.
  const int start = own == windows.end() ? -1 : static_cast<int>(std::distance(windows.begin(), own));
  // Mirrors the search above: up to the end, then from 0 to start inclusive. With entry 2 of 3
  // active, the first loop ends at once and the second begins at entry 0. A start of -1 leaves
  // everything to the first loop.
  for (int i = start + 1; i < count; ++i)
    if (isEditor(windows[static_cast<size_t>(i)])) return windows[static_cast<size_t>(i)];
  for (int i = 0; i <= start; ++i)
    if (isEditor(windows[static_cast<size_t>(i)])) return windows[static_cast<size_t>(i)];
  return nullptr;
}

void RegisterToolCommands() {
  SetCommandProcs("Tool_ShortCut", ShortCutExecute, nullptr);
  SetCommandProcs("Window_TabPrev", TabPrevExecute, TabUpdate);
  SetCommandProcs("Window_TabNext", TabNextExecute, TabUpdate);
  SetCommandProcs("Help_ShowHelp", ShowHelpExecute, nullptr);
  SetCommandProcs("Help_About", AboutExecute, nullptr);
}

}  // namespace qm
