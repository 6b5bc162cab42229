// The breakpoint window: every breakpoint of the debugger in the order the user gave them, where
// they are added, edited, enabled, deleted, reordered and jumped to. Breakpoints of a file open
// in a source page carry a marker there; the window keeps breakpoint, marker and page in step,
// and is the source pages' debugger site: their number-column clicks come here.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "ide/debugwin/BreakPointRows.h"
#include "ide/pages/PageDebugSite.h"
#include "ui/BaseToolWindow.h"

class QFont;

namespace qm {

class TActionList;
class TBreakPointListModel;
class TBreakPointSetDialog;
class TEditorFrame;
class TNfListView;
class TPerlModuleManager;
class TPopupMenu;

class TBreakPointWindow : public TBaseToolWindow, public TPageDebugSite {
public:
  // The list it shows and the open files its breakpoints are marked in (none: no pages).
  TBreakPointWindow(TComponent* owner, TBreakPointList& list, TPerlModuleManager* modules);
  ~TBreakPointWindow() override;

  void SetListFont(const QFont& font) override;

  // A breakpoint at line of fileName, with the condition of templ when given; a marker given
  // carries it from now on. loadedLine: the line the running script knows, 0 for none.
  TBreakPoint* AddBreakPoint(const std::string& fileName, int32_t line, const TBreakPoint* templ, TMarker* marker,
                             int32_t loadedLine = 0);
  // Deletes it, through its marker when it has one.
  void DeleteBreakPointWithMarker(TBreakPoint* breakPoint);
  void DeleteAllBreakPoints();
  // "BreakPoint_Add": the dialog, preset with the active source page's file and caret line.
  void AddByDialog() { AddExecute(nullptr); }
  // The dialog's add and edit once the user pressed OK.
  TBreakPoint* AddFromDialog(const TBreakPointSetDialog& dialog);
  void EditFromDialog(TBreakPoint* breakPoint, const TBreakPointSetDialog& dialog);
  // The rows' sort by a column header click: each click turns the direction, whatever the column.
  void SortByColumn(int32_t column);
  // The selected row one up (-1) or down (+1).
  bool MoveSelected(int32_t step);

  // -1 when no row is selected.
  int32_t Selected() const;
  void Select(int32_t row);
  TBreakPoint* SelectedBreakPoint() const { return rows_.At(Selected()); }
  const TBreakPointRows& Rows() const { return rows_; }
  TBreakPointList& List() const { return list_; }

  void LoadState(TStoreReader& reader) override;
  void SaveState(TStoreWriter& writer) override;

  // The debugger site of the source pages.
  bool SessionActive() const override { return IsSessionActive && IsSessionActive(); }
  bool SessionPaused() const override { return IsSessionPaused && IsSessionPaused(); }
  bool ScriptLoaded(const std::string& fileName) const override {
    return IsScriptLoaded && IsScriptLoaded(fileName);
  }
  TBreakPointList* BreakPoints() override { return &list_; }
  TBreakPoint* AddBreakPoint(const std::string& fileName, int32_t line, TMarker* marker, int32_t loadedLine) override;
  void DeleteBreakPoint(TBreakPoint* breakPoint) override;
  void ReleaseMarker(TBreakPoint* breakPoint) override;
  std::unique_ptr<TMMLinker> LinkBreakPointFile(const std::string& fileName) override;

  // What the session says; unset: no session.
  std::function<bool()> IsSessionActive;
  std::function<bool()> IsSessionPaused;
  std::function<bool(const std::string& fileName)> IsScriptLoaded;
  // The source page of the active editor window; unset or null: none.
  std::function<TEditorFrame*()> ActiveSourcePage;
  // Shows the dialog; true for OK. Unset: modally.
  std::function<bool(TBreakPointSetDialog& dialog)> RunDialog;

  TNfListView& ListView() const { return *view_; }
  TActionList& Actions() const { return *actions_; }
  TPopupMenu& PopupMenu() const { return *popupMenu_; }

protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

private:
  void CreateCommands();
  // The open source page of the file, or null.
  TEditorFrame* SourcePage(const std::string& fileName) const;
  void RepaintPage(const std::string& fileName) const;
  bool ShowDialog(TBreakPointSetDialog& dialog);
  void ListChanged(TObject* sender);
  void ListNotified(TObject* sender, TListNotifyKind kind, void* item);
  void RowsChanged(TBreakPoint* selected);
  void SetAllEnabled(bool value);
  void UpdateActions();

  void AddExecute(TObject* sender);
  void DeleteExecute(TObject* sender);
  void ToggleEnableExecute(TObject* sender);
  void ToggleEnableUpdate(TObject* sender);
  void DeleteAllExecute(TObject* sender);
  void DisableAllExecute(TObject* sender);
  void EnableAllExecute(TObject* sender);
  void JumpExecute(TObject* sender);
  void EditExecute(TObject* sender);
  void SelectedUpdate(TObject* sender);
  void RowsExistUpdate(TObject* sender);

  TBreakPointList& list_;
  TPerlModuleManager* modules_;
  TBreakPointRows rows_;
  bool sortAscending_ = false;
  TBreakPointListModel* model_;
  TNfListView* view_;
  TActionList* actions_;
  TPopupMenu* popupMenu_;
  // Shared with the calls queued from other threads, which find it expired once the window is gone.
  std::shared_ptr<char> life_ = std::make_shared<char>();
};

}  // namespace qm
