// Token lookup through the document's parser package, shared by every analyzer.
#include "editor/control/TokenAnalyzer.h"

#include <algorithm>
#include <cstdint>

#include "editor/document/SurrogatePair.h"
#include "editor/document/MOXDocument.h"

namespace qm {

namespace {

// A run boundary the parsers put between the halves of a pair is moved outwards.
int32_t PairStart(const TLineRecord& record, int32_t offset) {
  return SplitsSurrogatePair(record.Text, record.Length, offset) ? offset - 1 : offset;
}

int32_t PairEnd(const TLineRecord& record, int32_t offset) {
  return SplitsSurrogatePair(record.Text, record.Length, offset) ? offset + 1 : offset;
}

}  // namespace

void TTokenAnalyzer::SetRunBuffer(TTokenRun* runs, int32_t capacity) {
  runBuffer_ = runs;
  // A null buffer gets capacity 0 whatever was passed, so GetTokenAt does not take it for usable
  // room.
  runCapacity_ = runs ? std::max(capacity, 0) : 0;
}

TLinePosition TTokenAnalyzer::CheckedPosition(TLinePosition pos) {
  // Only the index is checked, with column 0 standing in, so a column out of range is clamped
  // below instead of raising.
  Document()->CheckLinePosition({pos.Index, 0});
  pos.Offset = std::clamp<int32_t>(pos.Offset, 0, Document()->GetLineRecord(pos.Index)->Length);
  return pos;
}

void TTokenAnalyzer::GetTokenAt(TLinePosition pos, uint32_t& word, TLinePosition& startPos, TLinePosition& endPos) {
  TMOXDocument* document = Document();
  if (!document) {
    word = 0;
    startPos = endPos = pos;
    return;
  }
  pos = CheckedPosition(pos);
  const TLineRecord& record = *document->GetLineRecord(pos.Index);
  uint32_t nextStartWord = 0;
  // The parser is also given the start word of the following record; it stays 0 when the document
  // ends here.
  if (record.EndKind != kEndOfDocument && pos.Index + 1 < document->LineCount())
    nextStartWord = document->GetLineRecord(pos.Index + 1)->StartWord();
  const int32_t needed = RunCapacityFor(record);
  TTokenRun* runs = runBuffer_;
  int32_t capacity = runCapacity_;
  if (capacity < needed) {
    // The own buffer only grows, so later lines that need no more runs reuse it without
    // allocating.
    if (ownRuns_.size() < static_cast<size_t>(needed)) ownRuns_.resize(static_cast<size_t>(needed));
    runs = ownRuns_.data();
    capacity = needed;
  }
  const int32_t count = document->ParseLine(pos.Index, nextStartWord, runs, capacity);

  // The run holding the column; a column past every run (a record without line-end
  // characters, at its end) and an empty record take the last run.
  const TLineRecord& text = *document->GetLine(pos.Index);
  // In an empty record no run may stop the search early, so the wanted column is set beyond them
  // all and the loop walks to the last run.
  const int32_t wanted = text.Length > 0 ? pos.Offset : INT32_MAX;
  int32_t start = 0;
  int32_t index = 0;
  // A column on a boundary belongs to the run that starts there. With runs of 3, 1 and 4 units,
  // column 3 passes the first run (0 + 3 <= 3) and stops at the second, giving start 3 and end 4.
  for (; index + 1 < count && start + runs[index].Length <= wanted; ++index) start += runs[index].Length;
  // Runs may reach past the text, so both ends are held to its length.
  const int32_t end = std::min(start + runs[index].Length, int32_t{text.Length});
  word = runs[index].Word;
  startPos = {pos.Index, PairStart(text, std::min(start, int32_t{text.Length}))};
  endPos = {pos.Index, PairEnd(text, end)};
}

void TTokenAnalyzer::ExtendTokenEnd(TLinePosition& endPos) {
  TMOXDocument* document = Document();
  if (!document) return;
  document->CheckLinePositionEx({endPos.Index, 0});
  for (;;) {
    const TLineRecord& record = *document->GetLineRecord(endPos.Index);
    // CharCount is compared here, not Length: an end that stops before the full count lies inside
    // this record, and the token does not go on.
    if (endPos.Offset < record.CharCount() || endPos.Index + 1 >= document->LineCount()) break;
    const TLineRecord& next = *document->GetLineRecord(endPos.Index + 1);
    if (!StartsInsideToken(next.TokenWord)) break;
    // ContinuedFrom becomes the column reached in the next record. If that is the record's full
    // count, the loop tests the record after it as well.
    endPos = {endPos.Index + 1, std::min<int32_t>(next.ContinuedFrom, next.CharCount())};
  }
  const TLineRecord& last = *document->GetLine(endPos.Index);
  endPos.Offset = PairEnd(last, std::clamp<int32_t>(endPos.Offset, 0, last.Length));
}

void TTokenAnalyzer::ExtendTokenStart(TLinePosition& startPos) {
  TMOXDocument* document = Document();
  if (!document) return;
  document->CheckLinePositionEx({startPos.Index, 0});
  while (startPos.Offset == 0 && startPos.Index > 0 &&
         StartsInsideToken(document->GetLineRecord(startPos.Index)->TokenWord)) {
    const TLineRecord& previous = *document->GetLineRecord(startPos.Index - 1);
    const int32_t full = previous.CharCount();
    // The token fills the whole previous record, so it may have begun earlier still; going on from
    // column 0 lets the loop test that record's own start.
    if (previous.ContinuedFrom == full || previous.ContinuedTo == full) {
      startPos = {startPos.Index - 1, 0};
      continue;
    }
    // ContinuedTo counts back from the record's end: with a full count of 10 and 4 continued, the
    // token starts at column 6. A start among the line-end characters is held to the text's end.
    const int32_t offset = std::clamp<int32_t>(full - previous.ContinuedTo, 0, previous.Length);
    startPos = {startPos.Index - 1, offset};
  }
  const TLineRecord& first = *document->GetLine(startPos.Index);
  startPos.Offset = PairStart(first, std::clamp<int32_t>(startPos.Offset, 0, first.Length));
}

}  // namespace qm
