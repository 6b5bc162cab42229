// The source page's words: the expression of a variable hint and the word of context help.
#include "editor/control/MOXView.h"
#include "editor/document/MOXDocument.h"
#include "editor/window/MOXWindowEx.h"
#include "ide/GlobalObjects.h"
#include "ide/pages/EditorFrame.h"
#include "ide/pages/EditorWindow.h"
#include "ide/pages/HintExpression.h"
#include "ide/pages/SourceWords.h"
#include "ui/ApplicationHelp.h"

namespace qm {
namespace {

// A word for help is never longer.
constexpr int64_t kMaxHelpWord = 256;

}  // namespace

std::u16string TEditorFrame::HintExpressionAt(TLinePosition pos) {
  TLinePosition start, end;
  return HintExpressionAt(pos, start, end);
}

std::u16string TEditorFrame::HintExpressionAt(TLinePosition pos, TLinePosition& start, TLinePosition& end) {
  // Outside Perl mode start and end stay as the caller passed them.
  if (!PerlMode()) return {};
  THintExpressionOptions options;
  if (EnvironmentOption) {
    options.EnableArrayWatch = EnvironmentOption->EnableArrayWatch;
    options.ChangeArrayWatch = EnvironmentOption->ChangeArrayWatch;
  }
  TPerlParamScaner scanner;
  // The program's shared scanner is preferred; the local one stands in when there is none.
  return HintExpression(parserPackage_, PerlParamScaner ? *PerlParamScaner : scanner,
                        MOXWindowEx1().Config().Kernel().Document(), pos, options, start, end);
}

std::u16string TEditorFrame::HelpWord() {
  TMOXView* view = MOXWindowEx1().GetActiveView();
  if (!view) return {};
  TMOXSelectionInfo info;
  view->GetSelection(info);
  TMOXDocument& document = MOXWindowEx1().Config().Kernel().Document();
  TLinePosition start = info.SelStart;
  TLinePosition end = info.SelEnd;
  // In stream mode the selection's own ends are used, otherwise the range of the word at the
  // caret. Without a token analyzer that range cannot be found, and the result is empty.
  if (info.Mode != TSelectionMode::Stream) {
    TTokenAnalyzer* analyzer = MOXWindowEx1().Config().Kernel().TokenAnalyzer();
    if (!analyzer) return {};
    analyzer->GetWordRange(info.Caret, start, end);
    // Cut at the line end.
    if (end.Index != start.Index) {
      end.Index = start.Index;
      const TLineRecord* record = document.GetLineRecord(start.Index);
      end.Offset = record ? record->Length : 0;
    }
  }
  // A selection made backwards is turned round, so that GetText gets the earlier position first.
  if (end.Index < start.Index || (end.Index == start.Index && end.Offset < start.Offset)) std::swap(start, end);
  std::u16string word(static_cast<size_t>(kMaxHelpWord), u'\0');
  // The limit is passed along with the buffer, so a selection of 300 characters is cut to 256; a
  // shorter one shrinks the string to what was written.
  word.resize(static_cast<size_t>(document.GetText(start, end, word.data(), kMaxHelpWord)));
  return word;
}

bool TEditorFrame::ContextHelp() {
  // Without a configuration, or with the option off, the help index opens and no word is looked
  // up.
  if (IDEConfig && IDEConfig->ConditionsHelp) return ShowPerlHelp(HelpWord());
  return ShowHelpContext(0);
}

}  // namespace qm
