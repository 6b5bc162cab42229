// The tool, window and help commands: the shortcut settings, switching to the previous or next
// editor page across the editor windows, the help pages and the about dialog.
#pragma once

#include <vector>

class QWidget;

namespace qm {

void RegisterToolCommands();

// The page switching of "Window_TabPrev" and "Window_TabNext" over windows, the window bar's
// order; isEditor tells editor windows apart. The editor window whose last (previous) or first
// (next) page comes next, searching round from active and coming back to active itself at the
// end; null when there is no editor window.
QWidget* PreviousEditorWindow(const std::vector<QWidget*>& windows, const QWidget* active,
                              bool (*isEditor)(const QWidget*));
QWidget* NextEditorWindow(const std::vector<QWidget*>& windows, const QWidget* active,
                          bool (*isEditor)(const QWidget*));

}  // namespace qm
