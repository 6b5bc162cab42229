/*
 * Adds or removes the comment sign by rebuilding a whole range of lines as one string and putting
 * it back in a single replacement. FindRange widens the selection to full logical lines, BuildText
 * copies them with the change, and ReplaceRange writes and reselects them. The public methods
 * check for a document first, because the helpers use it unchecked.
 */
#include "ide/commands/QnEditTool.h"

#include <algorithm>

#include "editor/control/MOXSelectionInfo.h"
#include "editor/control/MOXView.h"
#include "editor/document/MOXDocument.h"

namespace qm {

namespace {

bool EndsLine(TLineEndKind kind) { return kind != kEndContinued; }

}  // namespace

void TQnEditTool::FindRange(int32_t& first, int32_t& last) {
  TMOXDocument& document = *Document();
  TMOXSelectionInfo info;
  view_.GetSelection(info);
  if (info.Mode == TSelectionMode::None) {
    first = last = info.Caret.Index;
  } else {
    // Columns are dropped, so a line selected in part counts in full.
    first = info.SelStart.Index;
    last = info.SelEnd.Index;
  }
  // Never below 0, as clamp needs a lower bound no greater than the upper one.
  const int32_t lastRecord = std::max(document.LineCount() - 1, 0);
  first = std::clamp(first, 0, lastRecord);
  last = std::clamp(last, first, lastRecord);
  // A long line is stored in several records: the whole line is meant.
  while (first > 0 && !EndsLine(document.GetLineRecord(first - 1)->EndKind)) --first;
  while (last < lastRecord && !EndsLine(document.GetLineRecord(last)->EndKind)) ++last;
}

std::u16string TQnEditTool::BuildText(int32_t first, int32_t last, bool comment, int32_t& removed) {
  TMOXDocument& document = *Document();
  std::u16string text;
  removed = 0;
  // Only the first record of a logical line may gain or lose a sign; the records that continue it
  // are copied as they are.
  bool lineStart = true;
  for (int32_t index = first; index <= last; ++index) {
    const TLineEndKind endKind = document.GetLineRecord(index)->EndKind;
    const int32_t length = document.GetLineRecord(index)->Length;
    const size_t at = text.size();
    text.resize(at + static_cast<size_t>(length));
    document.GetText({index, 0}, {index, length}, text.data() + at, length);
    if (lineStart) {
      if (comment) {
        text.insert(at, 1, u'#');
      } else if (length > 0 && text[at] == u'#') {
        // Only a sign in the very first column goes, and only one: "##a" becomes "#a", while " #a"
        // is left alone.
        text.erase(at, 1);
        ++removed;
      }
    }
    // The last record's line end is left out because the replaced range stops before it.
    if (index < last && kLineEndText[endKind]) text.append(kLineEndText[endKind]);
    lineStart = EndsLine(endKind);
  }
  return text;
}

bool TQnEditTool::ReplaceRange(int32_t first, int32_t last, const std::u16string& text) {
  const TLinePosition start{first, 0};
  const TLinePosition end{last, Document()->GetLineRecord(last)->Length};
  if (!view_.ReplaceText(start, end, static_cast<int32_t>(text.size()), text.data())) return false;
  // The caret now marks the end of the new text, whose length differs from the old, so the
  // selection is built from it.
  TMOXSelectionInfo after;
  view_.GetSelection(after);
  TMOXSelectionInfo selection;
  selection.Mode = TSelectionMode::Stream;
  selection.SelStart = start;
  selection.SelEnd = after.Caret;
  selection.Caret = after.Caret;
  view_.SetSelection(selection);
  return true;
}

bool TQnEditTool::Comment() {
  if (!Document()) return false;
  int32_t first = 0;
  int32_t last = 0;
  FindRange(first, last);
  int32_t removed = 0;
  return ReplaceRange(first, last, BuildText(first, last, true, removed));
}

bool TQnEditTool::Uncomment() {
  if (!Document()) return false;
  int32_t first = 0;
  int32_t last = 0;
  FindRange(first, last);
  int32_t removed = 0;
  const std::u16string text = BuildText(first, last, false, removed);
  if (removed == 0) return false;
  return ReplaceRange(first, last, text);
}

}  // namespace qm
