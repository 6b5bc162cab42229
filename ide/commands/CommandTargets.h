// What the edit, find and page commands work on: the editor pane that has the keyboard focus
// and its window, and the active MDI child when it is an editor window, with its active page.
#pragma once

class QWidget;

namespace qm {

class TBaseEditorFrame;
class TEditorWindow;
class TMOXPane;
class TMOXWindow;
class TObject;

// The focused control when it is an editor pane, else null.
TMOXPane* FocusedEditorPane();
// The editor control a pane belongs to.
TMOXWindow* EditorOfPane(const TMOXPane& pane);
// The main window's active MDI child when it is an editor window, else null.
TEditorWindow* ActiveChildEditorWindow();
// Its active page, or null.
TBaseEditorFrame* ActiveChildPage();
// Sets an action's Enabled; senders that are no actions are left alone.
void SetSenderEnabled(TObject* sender, bool enabled);
void SetSenderChecked(TObject* sender, bool checked);

}  // namespace qm
