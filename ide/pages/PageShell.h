// What the editor pages and windows ask of the main window: its close flags, its status bar,
// its save dialog, its picture list and the window a new page goes to. Until one is set the
// pages show nothing there and a page without a window stays without one.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "foundation/CharCode.h"

class QMenu;

namespace qm {

class TEditorStatusBar;
class TEditorWindow;
class TImageList;

// The save dialog's settings going in, and the name and code chosen coming out.
struct TSaveNameRequest {
  std::string Title;
  std::string Filter;
  std::string InitialDir;
  int32_t FilterIndex = 0;
  std::string FileName;
  TCharCode Code = TCharCode::ccUnknown;
};

class TPageShell {
public:
  virtual ~TPageShell() = default;
  // A project closing after it saved its files closes their windows without asking.
  virtual bool CloseWithoutQuestions() const = 0;
  // A refused close ends a close of all windows.
  virtual void StopClosingAll() = 0;
  // The status bar when window is the active editor window, else null.
  virtual TEditorStatusBar* StatusBarFor(const TEditorWindow& window) = 0;
  // Shows the save dialog with its character-code row; false when cancelled.
  virtual bool AskSaveName(TSaveNameRequest& request) = 0;
  virtual TImageList* TabImages() = 0;
  // The window that restoring a desktop or project targets; -1 for none.
  virtual int32_t TargetWindowTag() const = 0;
  // A new, shown editor window.
  virtual TEditorWindow* NewEditorWindow() = 0;
  // The editor window new pages go to, made when there is none.
  virtual TEditorWindow* TargetEditorWindow() = 0;
  // Restoring a desktop chooses by tag the window each page goes to.
  virtual void SetTargetWindowTag(int32_t /*tag*/) {}
  // The editor window with the target tag (any but the output window for -1), never made.
  virtual TEditorWindow* FindTargetEditorWindow() { return nullptr; }
  // The editor windows in their order among the main window's children.
  virtual std::vector<TEditorWindow*> EditorWindows() { return {}; }
  // The menu a right click in a page opens; null for none.
  virtual QMenu* EditorPopupMenu() { return nullptr; }
};

TPageShell* PageShell();
void SetPageShell(TPageShell* shell);

}  // namespace qm
