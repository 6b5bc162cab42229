// Word motions as runs of equal class words within one logical line.
#include "editor/control/FrameTokenAnalyzer.h"

#include "editor/control/WrappedLineWalker.h"
#include "editor/document/MOXDocument.h"

namespace qm {

// The hooks always see the record that really holds the character.
TClassWord TFrameTokenAnalyzer::ClassOf(const TWrappedLineWalker& walker, TLinePosition pos) {
  return ClassAt(walker.Normalize(pos));
}

void TFrameTokenAnalyzer::NextWord(TLinePosition pos, TLinePosition& newPos) {
  newPos = pos;
  if (!Document()) return;
  const TWrappedLineWalker walker(*Document());
  pos = walker.AlignToChar(CheckedPosition(pos));
  if (walker.HasChar(pos)) {
    const TClassWord start = ClassOf(walker, pos);
    // From a blank only the blanks are skipped. From offset 0 of "ab  cd", with one class for
    // letters and a blank one for spaces, the run ends at 2 and the blanks at 4.
    if (!IsBlankClass(start)) {
      do {
        walker.Next(pos);
      } while (walker.HasChar(pos) && ClassOf(walker, pos) == start);
    }
    while (walker.HasChar(pos) && IsBlankClass(ClassOf(walker, pos))) walker.Next(pos);
  }
  newPos = walker.Normalize(pos);
}

void TFrameTokenAnalyzer::PrevWord(TLinePosition pos, TLinePosition& newPos) {
  newPos = pos;
  if (!Document()) return;
  TMOXDocument& document = *Document();
  pos = CheckedPosition(pos);
  newPos = pos;
  if (pos.Offset == 0) {
    if (pos.Index == 0) return;
    const TLineRecord& previous = *document.GetLineRecord(pos.Index - 1);
    // A real line end is a stop of its own: from {5, 0} after a line of 12 units the result is {4,
    // 12}. A continued record falls through, and the walk goes on into it.
    if (previous.EndKind != kEndContinued) {
      newPos = {pos.Index - 1, previous.Length};
      return;
    }
  }
  const TWrappedLineWalker walker(document);
  if (!walker.Prev(pos)) return;
  TClassWord found = ClassOf(walker, pos);
  if (IsBlankClass(found)) {
    for (TLinePosition before = pos;;) {
      if (!walker.Prev(before)) {
        // Blanks reach back as far as the walker goes, so the first of them is the result.
        newPos = pos;
        return;
      }
      pos = before;
      found = ClassOf(walker, pos);
      if (!IsBlankClass(found)) break;
    }
  }
  if (found != kLoneClass) {
    // The copy probes one character ahead; pos follows only while the class still matches.
    for (TLinePosition before = pos; walker.Prev(before) && ClassOf(walker, before) == found;) pos = before;
  }
  newPos = pos;
}

void TFrameTokenAnalyzer::GetWordRange(TLinePosition pos, TLinePosition& startPos, TLinePosition& endPos) {
  startPos = endPos = pos;
  if (!Document()) return;
  pos = CheckedPosition(pos);
  startPos = endPos = pos;
  // No character here, so the range stays empty at pos.
  if (pos.Offset >= Document()->GetLineRecord(pos.Index)->Length) return;
  const TWrappedLineWalker walker(*Document());
  TLinePosition start = walker.AlignToChar(pos);
  TLinePosition end = start;
  const TClassWord found = ClassOf(walker, start);
  // The end is exclusive. Blanks group like other classes: offset 3 of "ab  cd" gives 2 to 4.
  walker.Next(end);
  if (found != kLoneClass) {
    for (TLinePosition before = start; walker.Prev(before) && ClassOf(walker, before) == found;) start = before;
    while (walker.HasChar(end) && ClassOf(walker, end) == found) walker.Next(end);
  }
  startPos = start;
  endPos = end;
}

}  // namespace qm
