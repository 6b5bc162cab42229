// The source page's code tree: scheduled with the code explorer, rebuilt from an analysis of the
// document, and the jump to a node's place.
#include <algorithm>

#include "editor/control/MOXView.h"
#include "editor/document/MOXDocument.h"
#include "editor/window/MOXWindowEx.h"
#include "ide/GlobalObjects.h"
#include "ide/pages/CodeExplore.h"
#include "ide/pages/CodeTreeView.h"
#include "ide/pages/EditorFrame.h"
#include "ide/pages/EditorWindow.h"
#include "perl/explorer/CodeLineSource.h"
#include "perl/explorer/PerlCodeExplore.h"
#include "perl/explorer/SymbolModel.h"

namespace qm {
namespace {

// The document's rows as the analysis reads them.
class TDocumentCodeLines : public TCodeLineSource {
public:
  explicit TDocumentCodeLines(TMOXDocument& document) : document_(document) {}
  int32_t RowCount() const override { return document_.LineCount(); }
  // The view points into the document's own text, so it must not be used after the document
  // changes. A row without text reads as empty.
  std::u16string_view RowText(int32_t row) const override {
    const TLineRecord* record = document_.GetLine(row);
    if (!record || !record->Text) return {};
    return {record->Text, record->Length};
  }
  TLineEndKind RowEnd(int32_t row) const override {
    const TLineRecord* record = document_.GetLineRecord(row);
    // A row without a record reads as the end of the document.
    return record ? record->EndKind : kEndOfDocument;
  }

private:
  TMOXDocument& document_;
};

// One analysis for every page: the pages rebuild one at a time on the GUI thread.
TQnCodeExplore& Explore() {
  static TQnCodeExplore explore;
  return explore;
}

TCodeTreeOptions TreeOptions() {
  TCodeTreeOptions options;
  // Without environment options the defaults of TCodeTreeOptions hold.
  if (EnvironmentOption) {
    options.ShowVariable = EnvironmentOption->ShowVariable;
    options.ShowSetVariable = EnvironmentOption->ShowSetVariable;
    options.ShowSub = EnvironmentOption->ShowSub;
  }
  return options;
}

}  // namespace

void TEditorFrame::ReleaseAnalysis() {
  // The list goes back to the shared analysis instead of being deleted here; analysis_ is empty
  // afterwards, so a second call does nothing.
  if (analysis_) Explore().ReleasePackageList(std::move(analysis_));
}

void TEditorFrame::ScheduleTree() {
  if (!PerlMode() || !treeDirty_) return;
  TCodeExplore* explorer = CodeExplore();
  if (!explorer) return;
  if (explorer->CurrentTree() != codeTree_) {
    // Built when the page comes to the front; until then it shows nothing stale.
    codeTree_->clear();
    return;
  }
  // The explorer has one refresh callback, so it is pointed at this page again. It holds the bare
  // page pointer and must not be called after the page is gone.
  explorer->OnRefresh = [this] { RefreshTree(); };
  explorer->StartIdle();
}

void TEditorFrame::RefreshTree() {
  if (!treeDirty_) return;
  treeDirty_ = false;
  ReleaseAnalysis();
  // Outside Perl mode analysis_ stays empty, and Rebuild gets null.
  if (PerlMode()) {
    const TDocumentCodeLines lines(MOXWindowEx1().Config().Kernel().Document());
    analysis_ = Explore().Analyze(lines);
  }
  TCodeTreeWidgetNodes nodes(*codeTree_);
  // The expanded nodes are noted before Rebuild replaces them and restored through a fresh node
  // view afterwards.
  expandSaver_.Save(nodes);
  codeTree_->Rebuild(analysis_.get(), TreeOptions());
  if (analysis_ && Explore().LeftRowsOut()) codeTree_->AddNote(QString::fromUtf8(kCodeTreeRowsLeftOut));
  TCodeTreeWidgetNodes rebuilt(*codeTree_);
  expandSaver_.Restore(rebuilt);
}

void TEditorFrame::ShowTreeInExplorer() {
  TCodeExplore* explorer = CodeExplore();
  if (!explorer || explorer->CurrentTree() == codeTree_) return;
  explorer->SetCurrentTree(codeTree_);
  explorer->OnRefresh = [this] { RefreshTree(); };
  // Must follow SetCurrentTree: for a tree that is not current, ScheduleTree clears it instead of
  // starting the idle wait.
  ScheduleTree();
}

bool TEditorFrame::JumpToSelectedNode() {
  TCodeTreePlace place;
  if (!codeTree_->SelectedPlace(place)) return false;
  TMOXView* view = MOXWindowEx1().GetActiveView();
  if (!view) return false;
  TMOXDocument& document = MOXWindowEx1().Config().Kernel().Document();
  // The place comes from the last analysis, and the text may be shorter by now: row 120 in a
  // document of 100 rows becomes 99. The inner max keeps the upper bound at 0 for an empty
  // document, as std::clamp needs.
  TLinePosition pos{std::clamp(place.Row, 0, std::max(document.LineCount() - 1, 0)), place.Column};
  document.ClampPosition(pos);
  if (place.Sub) {
    // A subroutine's declaration opens the view.
    TKernelOptions& options = MOXWindowEx1().Config().Kernel().Options;
    // Switched off while the caret and the top row are set separately, then put back to the user's
    // choice.
    const bool sync = options.SyncScrollCursor;
    options.SyncScrollCursor = false;
    view->Controler().MoveCaretTo(pos, false);
    view->SetTopRow(pos.Index);
    options.SyncScrollCursor = sync;
  } else {
    view->Controler().MoveCaretTo(pos, false);
    view->ScrollToCaret();
  }
  ShowPage(true);
  if (TEditorWindow* window = Window()) {
    window->raise();
    window->activateWindow();
  }
  FocusEditor();
  return true;
}

}  // namespace qm
