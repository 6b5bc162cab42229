// The edit commands on the editor.
#include "ui/EditorActionHandler.h"

#include <QWidget>

#include "editor/control/MOXSelectionInfo.h"
#include "editor/window/MOXPane.h"
#include "editor/window/MOXWindow.h"
#include "platform/gui/Clipboard.h"
#include "ui/MeAction.h"

namespace qm {

namespace {

// Climbs from the pane's parent to the nearest enclosing window; null when no ancestor is one.
TMOXWindow* WindowOf(const TMOXPane& pane) {
  for (QWidget* widget = pane.parentWidget(); widget; widget = widget->parentWidget())
    if (auto* window = dynamic_cast<TMOXWindow*>(widget)) return window;
  return nullptr;
}

// Any selection mode other than None counts, whatever the extent of the selection.
bool HasSelection(TMOXView& view) {
  TMOXSelectionInfo info;
  view.GetSelection(info);
  return info.Mode != TSelectionMode::None;
}

// The answers come from different places: the selection from the view, undo and redo from the
// window's kernel, the character count from its document. That is why both window and view are
// passed.
void Update(TMeAction& action, TMOXWindow& window, TMOXView& view, TMeEditCode code) {
  switch (code) {
    case TMeEditCode::Copy:
    case TMeEditCode::Cut:
    case TMeEditCode::Delete:
      action.SetEnabled(HasSelection(view));
      break;
    case TMeEditCode::Paste:
      action.SetEnabled(ClipboardHoldsText());
      break;
    case TMeEditCode::Redo:
      action.SetEnabled(window.Kernel().CanRedo());
      break;
    case TMeEditCode::SelAll:
      action.SetEnabled(window.Doc().GetCharCount() > 0);
      break;
    case TMeEditCode::Undo:
      action.SetEnabled(window.Kernel().CanUndo());
      break;
  }
}

// Hands each command straight to the view, without repeating the tests made in Update.
void Execute(TMOXView& view, TMeEditCode code) {
  switch (code) {
    case TMeEditCode::Copy:
      view.CopyToClipboard();
      break;
    case TMeEditCode::Cut:
      view.CutToClipboard();
      break;
    case TMeEditCode::Delete:
      view.DeleteSelection();
      break;
    case TMeEditCode::Paste:
      view.PasteFromClipboard();
      break;
    case TMeEditCode::Redo:
      view.Redo();
      break;
    case TMeEditCode::SelAll:
      view.SelectAll();
      break;
    case TMeEditCode::Undo:
      view.Undo();
      break;
  }
}

}  // namespace

bool EditorActionHandler(TMeAction& action, QObject* target, TMeHandlerMode mode, TMeEditCode code) {
  // A null target gives a null pane, so Handles answers false for it.
  auto* pane = dynamic_cast<TMOXPane*>(target);
  if (mode == TMeHandlerMode::Handles) return pane != nullptr;
  // Each step passes a null on, so the one test of view below covers a target that is no pane, a
  // pane outside a window and a window without an active view.
  TMOXWindow* window = pane ? WindowOf(*pane) : nullptr;
  TMOXView* view = window ? window->GetActiveView() : nullptr;
  if (!view) {
    action.SetEnabled(false);
    return false;
  }
  if (mode == TMeHandlerMode::Update)
    Update(action, *window, *view, code);
  else
    Execute(*view, code);
  return true;
}

}  // namespace qm
