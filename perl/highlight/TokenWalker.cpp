// Token visits through the document's parser package, one line parsed at a time.
#include "perl/highlight/TokenWalker.h"

#include <algorithm>

#include "editor/document/MOXDocument.h"

namespace qm {

// Just the last run of a line can go on, and the record of the line below tells whether that line
// starts inside a token.
bool TTokenWalker::ContinuesOnNextLine(int32_t run) {
  TMOXDocument& document = *Document();
  const int32_t line = runs_.Line();
  if (run != runs_.Count() - 1 || line + 1 >= document.LineCount()) return false;
  if (document.GetLineRecord(line)->EndKind == kEndOfDocument) return false;
  return StartsInsideToken(document.GetLineRecord(line + 1)->TokenWord);
}

bool TTokenWalker::ContinuedFromPreviousLine(int32_t run) {
  const int32_t line = runs_.Line();
  return run == 0 && line > 0 && StartsInsideToken(Document()->GetLineRecord(line)->TokenWord);
}

// A line that is one single run may itself continue an earlier line, so this repeats until the
// token's first line is the parsed one.
void TTokenWalker::ToFirstPart(int32_t& run) {
  while (ContinuedFromPreviousLine(run)) {
    runs_.Parse(*Document(), runs_.Line() - 1);
    run = runs_.Count() - 1;
  }
}

TLinePosition TTokenWalker::PositionAfter(int32_t line, int32_t column) {
  TMOXDocument& document = *Document();
  const TLineRecord& record = *document.GetLineRecord(line);
  if (column >= record.CharCount() && record.EndKind != kEndOfDocument && line + 1 < document.LineCount())
    return {line + 1, 0};
  return {line, std::min<int32_t>(column, record.Length)};
}

TWalkedToken TTokenWalker::Gather(int32_t& run) {
  TWalkedToken token;
  token.Word = runs_.Word(run);
  // Taken before the loop, since parsing a later line replaces the runs that Start refers to.
  token.Start = PositionAfter(runs_.Line(), runs_.Start(run));
  token.Length = runs_.End(run) - runs_.Start(run);
  while (ContinuesOnNextLine(run)) {
    runs_.Parse(*Document(), runs_.Line() + 1);
    run = 0;
    // Run 0 is counted from column 0, so its end is its length: parts of 6, 11 and 4 characters
    // add up to 21.
    token.Length += runs_.End(0);
  }
  token.End = PositionAfter(runs_.Line(), runs_.End(run));
  return token;
}

bool TTokenWalker::StepForward(int32_t& run) {
  if (++run < runs_.Count()) return true;
  const int32_t next = runs_.Line() + 1;
  if (next >= Document()->LineCount() || Document()->GetLineRecord(runs_.Line())->EndKind == kEndOfDocument)
    return false;
  runs_.Parse(*Document(), next);
  run = 0;
  return true;
}

bool TTokenWalker::StepBackward(int32_t& run) {
  if (--run >= 0) return true;
  if (runs_.Line() == 0) return false;
  runs_.Parse(*Document(), runs_.Line() - 1);
  run = runs_.Count() - 1;
  return true;
}

int32_t TTokenWalker::RunHolding(TLinePosition pos) {
  Document()->CheckLinePositionEx(pos);
  runs_.Parse(*Document(), pos.Index);
  return runs_.RunAt(pos.Offset);
}

void TTokenWalker::WalkForward(TLinePosition& pos) {
  if (!Document()) return;
  int32_t run = RunHolding(pos);
  ToFirstPart(run);
  bool goOn = true;
  do {
    const TWalkedToken token = Gather(run);
    // In a do loop, continue goes to the condition, so the walk still steps on; the handler is not
    // called and pos stays.
    if (token.Length == 0) continue;  // an empty run that only fixes a state
    Token(goOn, token);
    pos = token.End;
  } while (goOn && StepForward(run));
}

void TTokenWalker::WalkBackward(TLinePosition& pos) {
  if (!Document()) return;
  int32_t run = RunHolding(pos);
  // The token holding the character before pos: the run before, when pos begins its run.
  if (pos.Offset <= runs_.Start(run) && !StepBackward(run)) return;
  bool goOn = true;
  do {
    ToFirstPart(run);
    const int32_t firstLine = runs_.Line();
    const int32_t firstRun = run;
    const TWalkedToken token = Gather(run);
    if (token.Length > 0) {
      Token(goOn, token);
      pos = token.Start;
    }
    // Gather may have left a later line parsed. Without going back to the first part, StepBackward
    // would step into the token just visited and report it again.
    if (runs_.Line() != firstLine) runs_.Parse(*Document(), firstLine);
    run = firstRun;
  } while (goOn && StepBackward(run));
}

}  // namespace qm
