#include "ide/commands/FindCommands.h"

#include <QApplication>
#include <QString>

#include <string>
#include <vector>

#include "editor/control/MOXSelectionInfo.h"
#include "editor/document/MOXDocument.h"
#include "editor/window/MOXFinder.h"
#include "editor/window/MOXPane.h"
#include "editor/window/MOXWindow.h"
#include "foundation/LineHistory.h"
#include "ide/actions/CommandProcs.h"
#include "ide/commands/CommandTargets.h"
#include "ide/mainform/MainForm.h"
#include "ui/CoolFindDialog.h"
#include "ui/FindNumberDialog.h"

namespace qm {

namespace {

// The find and replace dialogs keep this many entered texts.
constexpr int32_t kFindHistoryCount = 16;
// The editor's commands to the document's start and end.
constexpr int32_t kDocumentStartCommand = 31;
constexpr int32_t kDocumentEndCommand = 32;

bool patternSet = false;

// The focused pane with its editor control; both null unless a pane has the focus.
struct TFindTarget {
  TMOXPane* Pane = nullptr;
  TMOXWindow* Window = nullptr;
  explicit operator bool() const { return Pane && Window && MainForm; }
};

TFindTarget FocusedTarget() {
  TFindTarget target;
  target.Pane = FocusedEditorPane();
  target.Window = target.Pane ? EditorOfPane(*target.Pane) : nullptr;
  return target;
}

std::u16string Utf16(const std::string& text) { return QString::fromStdString(text).toStdU16String(); }

TMOXSelectionInfo SelectionOf(TMOXView& view) {
  TMOXSelectionInfo info;
  view.GetSelection(info);
  return info;
}

// A stream selection within one line presets the dialog's text; anything else clears it.
std::string PresetText(TFindTarget target) {
  const TMOXSelectionInfo info = SelectionOf(target.Pane->View());
  if (info.Mode != TSelectionMode::Stream || info.SelStart.Index != info.SelEnd.Index) return {};
  const int64_t length = target.Window->Doc().GetText(info.SelStart, info.SelEnd, nullptr, 0);
  std::u16string text(static_cast<size_t>(length), u'\0');
  target.Window->Doc().GetText(info.SelStart, info.SelEnd, text.data(), length);
  return QString::fromStdU16String(text).toStdString();
}

// Texts entered are compared exactly: "Foo" and "foo" are two entries.
std::vector<std::string> WithHistoryEntry(std::vector<std::string> history, const std::string& text) {
  AddStringHistory(history, text, [](const std::string& a, const std::string& b) { return a.compare(b); },
                   kFindHistoryCount);
  return history;
}

// The finder works on the target's window with the dialog's choices; a selection scope makes the
// selection its range.
void PrepareFinder(TFindTarget target, const TCoolFindDialog& dialog) {
  TMOXFinder& finder = MainForm->MOXFinder1();
  finder.SetMOXWindow(target.Window);
  finder.UseRange = dialog.Position() == TFindWhere::fwSelectArea;
  finder.SetMatchCase(dialog.Options().Contains(TFindOption::frMatchCase));
  finder.SetWholeWord(dialog.Options().Contains(TFindOption::frWholeWord));
  const std::u16string pattern = Utf16(dialog.FindText());
  finder.SetFindText(pattern.data(), static_cast<int32_t>(pattern.size()));
  if (finder.UseRange) {
    const TMOXSelectionInfo info = SelectionOf(target.Pane->View());
    finder.SetSearchRange(info.SelStart, info.SelEnd);
  }
}

TLinePosition DocumentEnd(TMOXWindow& window) { return window.Kernel().Document().EndPosition(); }

void Search(TFindTarget target, bool down, TLinePosition from) {
  TMOXFinder& finder = MainForm->MOXFinder1();
  TLinePosition found;
  TMOXView& view = target.Pane->View();
  const bool hit = down ? finder.FindForward(&view, from, found) : finder.FindBackward(&view, from, found);
  if (!hit) QApplication::beep();
}

// Down goes on after the selection (or the caret), up before it.
TLinePosition FromSelection(TMOXView& view, bool down) {
  const TMOXSelectionInfo info = SelectionOf(view);
  return down ? info.SelEnd : info.SelStart;
}

// Where a search or replacement from a dialog starts: the document's start or end, the range's
// start or end, or current (a position in the current selection) for the rest of the document.
TLinePosition DialogStart(const TFindTarget& target, TFindWhere where, bool down, TLinePosition current) {
  switch (where) {
    case TFindWhere::fwDocument:
      return down ? TLinePosition{0, 0} : DocumentEnd(*target.Window);
    case TFindWhere::fwSelectArea: {
      TMOXFinder& finder = MainForm->MOXFinder1();
      return down ? finder.SearchStart() : finder.SearchEnd();
    }
    case TFindWhere::fwCurrent:
      break;
  }
  return current;
}

void FindUpdate(TObject* sender) { SetSenderEnabled(sender, static_cast<bool>(FocusedTarget())); }

void SearchExecute(TObject* /*sender*/) {
  const TFindTarget target = FocusedTarget();
  if (!target) return;
  TCoolFindDialog& dialog = MainForm->CoolFindDialog1();
  dialog.SetFindText(PresetText(target));
  if (!dialog.Execute()) return;
  PrepareFinder(target, dialog);
  dialog.SetFindHistory(WithHistoryEntry(dialog.FindHistory(), dialog.FindText()));
  patternSet = true;
  const bool down = dialog.SearchDown();
  Search(target, down, DialogStart(target, dialog.Position(), down, FromSelection(target.Pane->View(), down)));
}

void FindAgain(bool down) {
  const TFindTarget target = FocusedTarget();
  if (!target) return;
  TMOXFinder& finder = MainForm->MOXFinder1();
  if (finder.MOXWindow() != target.Window) {
    // A range belongs to the window it was taken in.
    finder.SetMOXWindow(target.Window);
    finder.UseRange = false;
  }
  if (!patternSet) {
    const std::string text = MainForm->CoolFindDialog1().FindText();
    if (text.empty()) {
      SearchExecute(nullptr);
      return;
    }
    const std::u16string pattern = Utf16(text);
    finder.SetFindText(pattern.data(), static_cast<int32_t>(pattern.size()));
    patternSet = true;
  }
  Search(target, down, FromSelection(target.Pane->View(), down));
}

void FindDownExecute(TObject* /*sender*/) { FindAgain(true); }
void FindUpExecute(TObject* /*sender*/) { FindAgain(false); }

void ReplaceExecute(TObject* /*sender*/) {
  const TFindTarget target = FocusedTarget();
  if (!target) return;
  TCoolReplaceDialog& dialog = MainForm->CoolReplaceDialog1();
  dialog.SetFindText(PresetText(target));
  if (!dialog.Execute()) return;
  PrepareFinder(target, dialog);
  TMOXFinder& finder = MainForm->MOXFinder1();
  finder.PromptOnReplace = dialog.QueryReplacing();
  finder.ReplaceAll = dialog.Options().Contains(TFindOption::frReplaceAll);
  dialog.SetFindHistory(WithHistoryEntry(dialog.FindHistory(), dialog.FindText()));
  dialog.SetReplaceHistory(WithHistoryEntry(dialog.ReplaceHistory(), dialog.ReplaceText()));
  patternSet = false;
  const bool down = dialog.SearchDown();
  // From the current place a selected match is replaced first.
  const TMOXSelectionInfo info = SelectionOf(target.Pane->View());
  const TLinePosition from = DialogStart(target, dialog.Position(), down, down ? info.SelStart : info.SelEnd);
  const std::u16string text = Utf16(dialog.ReplaceText());
  TMOXView& view = target.Pane->View();
  const int32_t length = static_cast<int32_t>(text.size());
  if (down)
    finder.ReplaceForward(&view, from, length, text.data());
  else
    finder.ReplaceBackward(&view, from, length, text.data());
}

// The line numbers the pane shows: logical lines, or rows when it numbers rows.
int32_t ShownLineCount(TMOXWindow& window) {
  TMOXDocument& document = window.Kernel().Document();
  if (window.Kernel().GetNumberStyle() == TNumberStyle::nsWordPro) return document.LineCount();
  return document.LogicalLineCount() + 1;
}

void JmpLineExecute(TObject* /*sender*/) {
  const TFindTarget target = FocusedTarget();
  if (!target) return;
  TFindNumberDialog& dialog = MainForm->FindNumberDialog1();
  dialog.SetMin(1);
  dialog.SetMax(ShownLineCount(*target.Window));
  if (!dialog.Execute()) return;
  TMOXView& view = target.Pane->View();
  int32_t row = 0;
  if (!view.LineToRow(dialog.Number() - 1, row)) return;
  TMOXSelectionInfo caret;
  caret.Caret = caret.SelStart = caret.SelEnd = {row, 0};
  view.SetSelection(caret);
  view.ScrollToCaret();
}

void JmpHeadExecute(TObject* /*sender*/) {
  if (TMOXPane* pane = FocusedEditorPane()) pane->View().ExecuteCommand(kDocumentStartCommand);
}

void JmpTailExecute(TObject* /*sender*/) {
  if (TMOXPane* pane = FocusedEditorPane()) pane->View().ExecuteCommand(kDocumentEndCommand);
}

}  // namespace

bool FindPatternSet() { return patternSet; }

void RegisterFindCommands() {
  // A new finder starts without a pattern.
  patternSet = false;
  SetCommandProcs("Find_Search", SearchExecute, FindUpdate);
  SetCommandProcs("Find_FindDown", FindDownExecute, FindUpdate);
  SetCommandProcs("Find_FindUp", FindUpExecute, FindUpdate);
  SetCommandProcs("Find_Replace", ReplaceExecute, FindUpdate);
  SetCommandProcs("Find_JmpLine", JmpLineExecute, FindUpdate);
  SetCommandProcs("Find_JmpHead", JmpHeadExecute, FindUpdate);
  SetCommandProcs("Find_JmpTail", JmpTailExecute, FindUpdate);
}

}  // namespace qm
