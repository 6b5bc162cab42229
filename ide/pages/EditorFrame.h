// The page of a file or a new script. A Perl script (by its extension) is highlighted and keeps a
// code tree of its packages, variables and subroutines for the code explorer. The line-number
// column shows breakpoints, the execution line and the line a message jumped to; a click on a
// number sets or removes a breakpoint. While a debug session runs, the page follows the lines of
// the script as loaded through every edit, so that the debugger's line numbers still meet the
// statements they name.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "editor/document/MOXDef.h"
#include "ide/pages/BaseEditorFrame.h"
#include "perl/explorer/NodeExpandSaver.h"
#include "perl/highlight/PerlParserPackage.h"

namespace qm {

class TBreakPoint;
class TCodeTreeView;
class TMarker;
class TMarkerList;
class TMMLinker;
class TPackageList;
class TEditorFrame;

// A line mark of the whole program: the page and the row it marks; row -1 for none.
struct TSourceLineMark {
  TEditorFrame* Page = nullptr;
  int32_t Row = -1;
};

// The execution line of the debugged script, and the line reached from a message.
const TSourceLineMark& CurrentLine();
const TSourceLineMark& JumpLine();

// The marks drawn in the line-number column, and the palette entries of their rows.
inline constexpr int32_t kMarkJumpLine = 251;
inline constexpr int32_t kMarkExecutionLine = 252;
inline constexpr int32_t kMarkBreakPoint = 253;
inline constexpr int32_t kMarkDisabledBreakPoint = 254;
inline constexpr int32_t kMarkUnreachableBreakPoint = 255;

// What one row shows in the line-number column.
struct TSourceRowMarks {
  int32_t Mark = 0;  // 0 for none
  bool Current = false;
  bool BreakPoint = false;
  bool Executable = false;
};

class TEditorFrame : public TBaseEditorFrame {
public:
  explicit TEditorFrame(QWidget* parent = nullptr);
  // Lets go of its breakpoints and markers before the editor holding them goes.
  ~TEditorFrame() override;

  void SetPerlMode(bool value) override;
  // Perl mode when the page's name has one of the Perl extensions; a new script's generated
  // name counts.
  void DetectMode() override;
  void ApplyOptions() override;
  // Without a window yet: a new one when each file opens in its own window and no restore
  // chooses one, else the window new pages go to. Links the file's breakpoints.
  void Attached(const std::string& name) override;
  void ApplyEnvironment() override;
  // Shows its tree in the code explorer.
  void Activated() override;

  TPerlParserPackage& ParserPackage() { return parserPackage_; }

  // The code tree.
  TCodeTreeView& CodeTree() const { return *codeTree_; }
  bool TreeDirty() const { return treeDirty_; }
  // The tree is rebuilt once the user paused, when the code explorer shows it.
  void ScheduleTree();
  // Rebuilds the tree now when it needs it.
  void RefreshTree();
  // Caret to the place of the tree's selected node; false without one.
  bool JumpToSelectedNode();

  // Breakpoints. Lines are 1-based logical lines.
  // Sets a breakpoint on the line; 0 for a line outside the document or none added.
  TBreakPoint* AddBreakPointAtLine(int32_t line);
  // A marker on the line carries the breakpoint from now on.
  void LinkBreakPoint(TBreakPoint* breakPoint, int32_t line);
  // The breakpoints stay, without their markers.
  void ReleaseBreakPoints();
  // The number-column click on row: removes the row's breakpoint, or sets one.
  void ToggleBreakPoint(int32_t row);
  // The breakpoint whose marker is on row, or null.
  TBreakPoint* BreakPointAtRow(int32_t row);
  // The marker that carries the breakpoint on this page, or null.
  TMarker* BreakPointMarker(const TBreakPoint* breakPoint) const;
  // Removes the breakpoint's marker; the breakpoint goes with it.
  bool DeleteBreakPointMarker(const TBreakPoint* breakPoint);
  // Removes the breakpoint's marker and keeps the breakpoint, without a marker.
  bool DetachBreakPointMarker(const TBreakPoint* breakPoint);
  // The logical line that line of the script as loaded is on now; -1 when it is on none.
  int32_t MappedLine(int32_t line);
  // Draws the number column's marks again.
  void RepaintMarks() { Repaint(); }

  void GetCaretPosition(std::string& fileName, int32_t& line);
  // The selected text when a stream selection lies within one row, else empty.
  std::u16string GetSelectedLineText();
  // Caret to the marker's row, shown and focused.
  void ShowMarker(TMarker* marker);

  // Line tracking: only while a debug session is active.
  void BeginLineTracking();
  void EndLineTracking();
  bool LineTracking() const { return lineTracking_; }
  // The row that line of the script as loaded is on now: while tracking, where its marker
  // went, -1 once its line was deleted; without tracking, the row the logical line starts.
  int32_t MapLine(int32_t line);
  bool ScriptLoaded() const { return scriptLoaded_; }
  void SetScriptLoaded(bool value);

  // What the number column shows at row.
  TSourceRowMarks RowMarks(int32_t row);

  static void ShowDebugLine(TEditorFrame* page, int32_t line);
  static void ClearDebugLine();
  static void ShowJumpLine(TEditorFrame* page, int32_t row);
  // Clears the jump line when page holds it, or wherever it is for null.
  static void ClearJumpLine(TEditorFrame* page);

  // The expression a variable hint shows for the word at pos; empty for none.
  std::u16string HintExpressionAt(TLinePosition pos);
  // The same, with the variable's range.
  std::u16string HintExpressionAt(TLinePosition pos, TLinePosition& start, TLinePosition& end);
  // The word context help looks up: the stream selection, else the word at the caret.
  std::u16string HelpWord();
  // Opens the help page of the word at the caret when the option asks for context help, else
  // the help index. False when there is no page to open.
  bool ContextHelp();

private:
  struct TMarkerRecord {
    enum TKind : int32_t { mkBreakPoint = 0, mkTracking = 1 };
    TKind Kind = mkBreakPoint;
    TBreakPoint* BreakPoint = nullptr;
    int32_t Line = 0;  // tracking: the line as loaded
    TEditorFrame* Page = nullptr;
    TMarker* Marker = nullptr;
  };

  void BindEditorEvents();
  TMarkerList& Markers();
  TMarker* NewMarker(int32_t row, TMarkerRecord::TKind kind);
  TMarkerRecord* RecordOf(TMarker* marker) const;
  static void MarkerMoved(void* data, TMarker& marker);
  static void MarkerDeleted(void* data, TMarker& marker);
  void DeleteOwnMarkers();
  // The tracking marker on row, or null.
  TMarkerRecord* TrackingAt(int32_t row);
  TMarkerRecord* BreakPointRecordAt(int32_t row);
  int32_t RowOfLine(int32_t line);
  int32_t LineOfRow(int32_t row);
  void MoveCaretToRow(int32_t row);
  void Repaint();
  // After an edit the execution line marks the row its statement moved to; the caret stays.
  void FollowDebugLine();
  void ReleaseAnalysis();
  void ShowTreeInExplorer();

  // Editor events.
  void EndUpdate(TObject* sender);
  void CaretMoved(TObject* sender);
  void NumClick(TObject* sender, int32_t index);
  void BeginDraw(TObject* sender, TMOXView& view, int32_t index, int32_t count);
  void DrawRow(TObject* sender, TMOXView& view, const TMOXDrawParam& param);
  void Hint(TObject* sender, TMOXView& view, THintInfo& info, bool& canShow);

  TPerlParserPackage parserPackage_;
  // Keeps the breakpoints with the file when the page saves it under another name.
  std::unique_ptr<TMMLinker> breakPointLinker_;
  bool lineTracking_ = false;
  // (line as loaded, its tracking marker), by line.
  std::vector<std::pair<int32_t, TMarker*>> trackingList_;
  std::unordered_map<TMarker*, std::unique_ptr<TMarkerRecord>> records_;
  bool treeDirty_ = true;
  std::unique_ptr<TPackageList> analysis_;
  bool scriptLoaded_ = false;
  TCodeTreeView* codeTree_;
  TNodeExpandSaver expandSaver_;
  // The row the next drawn row is.
  int32_t drawRow_ = 0;
  // The line the execution line was last shown for.
  int32_t debugLine_ = 0;
  // Set while the page moves its caret to show a mark, which must not clear it.
  bool showingMark_ = false;
};

}  // namespace qm
