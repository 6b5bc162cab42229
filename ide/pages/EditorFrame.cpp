// The source page's life: its Perl mode, its placement into a window, its events.
#include "ide/pages/EditorFrame.h"

#include <QKeySequence>
#include <QShortcut>

#include "debug/session/BreakPointList.h"
#include "editor/control/MOXView.h"
#include "editor/window/MOXWindowEx.h"
#include "ide/GlobalObjects.h"
#include "ide/pages/CodeExplore.h"
#include "ide/pages/CodeTreeView.h"
#include "ide/pages/EditorWindow.h"
#include "ide/pages/ModuleManager.h"
#include "ide/pages/PageDebugSite.h"
#include "ide/pages/PageShell.h"
#include "ide/pages/PageVariableHint.h"
#include "perl/explorer/SymbolModel.h"
#include "platform/gui/HintInfo.h"

namespace qm {

TEditorFrame::TEditorFrame(QWidget* parent) : TBaseEditorFrame(parent), codeTree_(new TCodeTreeView()) {
  codeTree_->setObjectName("CodeTree");
  codeTree_->hide();
  codeTree_->OnJump = [this] { JumpToSelectedNode(); };
  BindEditorEvents();
  // F1 in any of the page's panes.
  auto* help = new QShortcut(QKeySequence(Qt::Key_F1), &MOXWindowEx1(), nullptr, nullptr, Qt::WidgetWithChildrenShortcut);
  QObject::connect(help, &QShortcut::activated, this, [this] { ContextHelp(); });
  // The base applied its options before the parser package was there to take the colours.
  ApplyOptions();
}

TEditorFrame::~TEditorFrame() {
  if (TCodeExplore* explorer = CodeExplore(); explorer && explorer->CurrentTree() == codeTree_) {
    explorer->SetCurrentTree(nullptr);
    explorer->OnRefresh = nullptr;
  }
  breakPointLinker_.reset();
  // The markers' handlers write to the tracking list and the breakpoints: they go while both
  // still exist, before the editor holding the markers.
  ReleaseBreakPoints();
  EndLineTracking();
  DeleteOwnMarkers();
  MOXWindowEx1().SetParserPackage(nullptr);
  MOXWindowEx1().SetTokenAnalyzer(nullptr);
  parserPackage_.OnChange = {};
  codeTree_->setUpdatesEnabled(false);
  codeTree_->clear();
  delete codeTree_;
  codeTree_ = nullptr;
  ReleaseAnalysis();
  if (CurrentLine().Page == this) ClearDebugLine();
  ClearJumpLine(this);
}

void TEditorFrame::BindEditorEvents() {
  TMOXWindowEx& w = MOXWindowEx1();
  w.OnEndUpdate = TNotifyEvent::Of<&TEditorFrame::EndUpdate>(this);
  w.OnCaretNotify = TNotifyEvent::Of<&TEditorFrame::CaretMoved>(this);
  w.OnNumClick = TMOXNumClickEvent::Of<&TEditorFrame::NumClick>(this);
  // A click on the marks beside a line number sets or removes the line's breakpoint.
  w.Config().Kernel().Options.EnableNumClick = true;
  w.OnBeginDraw = TMOXWinBeginDrawEvent::Of<&TEditorFrame::BeginDraw>(this);
  w.OnDraw = TMOXWinDrawEvent::Of<&TEditorFrame::DrawRow>(this);
  w.OnHint = TMOXWinHintEvent::Of<&TEditorFrame::Hint>(this);
}

void TEditorFrame::SetPerlMode(bool value) {
  TBaseEditorFrame::SetPerlMode(value);
  TMOXWindowEx& w = MOXWindowEx1();
  if (value) {
    if (w.Config().Kernel().ParserPackage() != &parserPackage_) {
      w.SetParserPackage(&parserPackage_);
      w.SetTokenAnalyzer(&parserPackage_.TokenAnalyzer());
    }
    treeDirty_ = true;
    ScheduleTree();
    return;
  }
  if (w.Config().Kernel().ParserPackage() == &parserPackage_) {
    w.SetParserPackage(nullptr);
    w.SetTokenAnalyzer(nullptr);
  }
  codeTree_->clear();
  ReleaseAnalysis();
}

void TEditorFrame::DetectMode() { SetPerlMode(IsPerlFileName(GetFileName())); }

void TEditorFrame::ApplyOptions() {
  if (EditorOption) EditorOption->Apply(MOXWindowEx1(), NumberDraw());
  if (ColorOption) ColorOption->Apply(MOXWindowEx1(), &parserPackage_, NumberDraw());
}

void TEditorFrame::ApplyEnvironment() {
  TBaseEditorFrame::ApplyEnvironment();
  // The tree's options may have changed. Null during the base's construction.
  if (!codeTree_) return;
  treeDirty_ = true;
  ScheduleTree();
}

void TEditorFrame::Attached(const std::string& name) {
  MOXDocManager1().SetNewDocTitle(name);
  TPageDebugSite* site = PageDebugSite();
  if (site && site->ScriptLoaded(name)) {
    scriptLoaded_ = true;
    BeginLineTracking();
  }
  if (site && site->BreakPoints()) {
    BeginLineTracking();
    // Copied first: linking may move a breakpoint onto the line its marker found.
    std::vector<std::pair<TBreakPoint*, int32_t>> found;
    site->BreakPoints()->ForEachInFile(name, [&](TBreakPoint& point) { found.emplace_back(&point, point.GetLine()); });
    for (const auto& [point, line] : found) LinkBreakPoint(point, line);
    Repaint();
    breakPointLinker_ = site->LinkBreakPointFile(name);
  }
  DetectMode();
  TPageShell* shell = PageShell();
  if (Window() || !shell) return;
  const bool ownWindow = EnvironmentOption && EnvironmentOption->NewWindow && shell->TargetWindowTag() == -1;
  TEditorWindow* window = ownWindow ? shell->NewEditorWindow() : shell->TargetEditorWindow();
  if (window) window->AddPage(this);
}

void TEditorFrame::Activated() { ShowTreeInExplorer(); }

void TEditorFrame::EndUpdate(TObject*) {
  treeDirty_ = true;
  ScheduleTree();
  if (CurrentLine().Page == this) FollowDebugLine();
}

void TEditorFrame::CaretMoved(TObject*) {
  UpdateStatus();
  if (!showingMark_ && JumpLine().Page == this) ClearJumpLine(this);
  if (TCodeExplore* explorer = CodeExplore()) explorer->Touch();
}

void TEditorFrame::NumClick(TObject*, int32_t index) { ToggleBreakPoint(index); }

// A Perl page shows, over its text, only the value of the variable under the pointer, and only
// while the script is stopped (or when started to try the hints). The hint sits under the word.
void TEditorFrame::Hint(TObject*, TMOXView& view, THintInfo& info, bool& canShow) {
  if (!PerlMode()) return;
  canShow = false;
  TPageVariableHint* hints = PageVariableHint();
  if (!hints || !hints->Available()) return;
  TLinePosition pos;
  if (!view.PointToPos(info.CursorPos.x(), info.CursorPos.y(), true, pos)) return;
  TLinePosition start, end;
  const std::u16string expression = HintExpressionAt(pos, start, end);
  if (expression.empty()) return;
  TPaneRect word;
  if (view.PosToRect(start, end, word)) {
    // The pane's origin on the screen, from where the pointer is in both.
    const QPoint origin = info.HintPos - QPoint(0, kHintBelowPointer) - info.CursorPos;
    info.CursorRect = QRect(QPoint(word.Left, word.Top), QPoint(word.Right - 1, word.Bottom - 1));
    info.HintPos = origin + QPoint(word.Left, word.Bottom);
  }
  canShow = hints->Prepare(expression, info);
}

}  // namespace qm
