/*
 * Applies indent and comment commands to the editor pane that has the focus. Indenting goes
 * straight to the pane's view, while commenting runs a tool attached to the document inside an
 * update bracket. Each handler looks up the pane again and does nothing without one.
 */
#include "ide/commands/EditLineCommands.h"

#include "editor/window/MOXPane.h"
#include "editor/window/MOXWindow.h"
#include "ide/actions/CommandProcs.h"
#include "ide/commands/CommandTargets.h"
#include "ide/commands/QnEditTool.h"

namespace qm {

namespace {

// Keeps the view still while the lines change and closes the document's bracket also when the
// edit raises.
class TLineToolScope {
public:
  explicit TLineToolScope(TMOXWindow& window)
      : window_(window), lockView_(window.Kernel().Options.LockView) {
    // The old setting was saved in the initializer list, before this line overwrites it, so a view
    // that was already locked stays locked afterwards.
    window_.Kernel().Options.LockView = true;
    window_.Doc().BeginUpdate();
  }
  ~TLineToolScope() {
    window_.Kernel().Options.LockView = lockView_;
    window_.Doc().EndUpdate();
  }
  TLineToolScope(const TLineToolScope&) = delete;
  TLineToolScope& operator=(const TLineToolScope&) = delete;

private:
  TMOXWindow& window_;
  bool lockView_;
};

void RunLineTool(bool comment) {
  TMOXPane* pane = FocusedEditorPane();
  TMOXWindow* window = pane ? EditorOfPane(*pane) : nullptr;
  if (!window) return;
  // Declared before the tool, so it is destroyed after it: the tool is gone by the time EndUpdate
  // closes the bracket.
  TLineToolScope scope(*window);
  TQnEditTool tool(pane->View());
  window->Doc().AttachReader(tool);
  if (comment)
    tool.Comment();
  else
    tool.Uncomment();
}

void PaneUpdate(TObject* sender) { SetSenderEnabled(sender, FocusedEditorPane() != nullptr); }

void IndentExecute(TObject* /*sender*/) {
  if (TMOXPane* pane = FocusedEditorPane()) pane->View().Indent();
}

void UnindentExecute(TObject* /*sender*/) {
  if (TMOXPane* pane = FocusedEditorPane()) pane->View().Unindent();
}

void CommentExecute(TObject* /*sender*/) { RunLineTool(true); }
void UncommentExecute(TObject* /*sender*/) { RunLineTool(false); }

}  // namespace

void RegisterEditLineCommands() {
  SetCommandProcs("Edit_Indent", IndentExecute, PaneUpdate);
  SetCommandProcs("Edit_Unindent", UnindentExecute, PaneUpdate);
  SetCommandProcs("Edit_Comment", CommentExecute, PaneUpdate);
  SetCommandProcs("Edit_Uncomment", UncommentExecute, PaneUpdate);
}

}  // namespace qm
