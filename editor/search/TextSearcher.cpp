// The searchers' pattern, range, text window and match checks.
#include "editor/search/TextSearcher.h"

#include <algorithm>

#include "editor/document/MOXDocument.h"
#include "editor/search/MatchNeighbours.h"

namespace qm {

namespace {

bool IsLineEndUnit(char16_t unit) { return unit == u'\r' || unit == u'\n'; }

}  // namespace

void TTextSearcher::SetPattern(const char16_t* text, int32_t length) {
  if (length > 0 && text == nullptr) throw ETextSearcherError::Fmt("TTextSearcher.SetPattern Length=%d without text", length);
  pattern_.clear();
  key_.clear();
  window_.Drop();
  if (length <= 0) return;
  pattern_.assign(text, static_cast<size_t>(length));
  window_.Reset(length);
  SetMatchCase(matchCase_);
  BuildTables();
}

void TTextSearcher::SetMatchCase(bool matchCase) {
  const bool changed = matchCase != matchCase_;
  matchCase_ = matchCase;
  key_ = pattern_;
  if (!matchCase_) std::transform(key_.begin(), key_.end(), key_.begin(), FoldCase);
  if (changed && !pattern_.empty()) BuildTables();
}

bool TTextSearcher::BeginSearch(TLinePosition startPos, TLinePosition endPos, bool forward, int64_t& nearIndex) {
  TMOXDocument* document = Document();
  if (document == nullptr || pattern_.empty()) return false;
  const TLinePosition farEnd = forward ? endPos : startPos;
  const TLinePosition nearEnd = forward ? startPos : endPos;
  // The far end first: the document's row lookups then stay near where the reading begins. A
  // far end kept from the last search was checked then, and looking it up again would walk
  // the rows between. A near end in the rows of a window kept is checked against those.
  const bool kept = window_.Keeps(*document, forward, farEnd);
  if (!kept) document->CheckLinePosition(farEnd);
  if (!kept || !window_.HoldsPlace(nearEnd)) document->CheckLinePosition(nearEnd);
  if (CompareLinePosition(startPos, endPos) > 0) return false;
  nearIndex = forward ? window_.BeginForward(*document, startPos, endPos) : window_.BeginBackward(*document, startPos, endPos);
  return true;
}

void TTextSearcher::ToRowWithText(TLinePosition& pos) {
  TMOXDocument& document = *Document();
  for (;;) {
    const TLineRecord& record = *document.GetLineRecord(pos.Index);
    if (pos.Offset < record.Length || kLineEndChars[record.EndKind] > 0 || pos.Index + 1 >= document.LineCount()) return;
    pos = {pos.Index + 1, 0};
  }
}

bool TTextSearcher::AcceptMatch(int64_t start, TLinePosition& foundPos) {
  TMOXDocument& document = *Document();
  const char16_t first = pattern_.front();
  const char16_t last = pattern_.back();
  const int64_t end = start + PatternLength();
  TLinePosition startPos;
  bool wrappedEnd = false;
  if (!window_.PositionAt(start, startPos, &wrappedEnd)) return false;
  TLinePosition endPos;
  const bool checksEnd = wholeWord_ || IsHighSurrogate(last) || IsLineEndUnit(last);
  if (checksEnd && !window_.PositionAt(end, endPos)) return false;
  // The units beside the match are read from the window where it holds them: a line end there
  // is a CR or LF unit, which bounds a word as the line end does, and is no half of a pair.
  // The window is taken afresh after the lookups above, which may call on the document.
  if (wholeWord_ || IsLowSurrogate(first)) {
    const TNeighbour before = start > 0 ? TNeighbour{TNeighbourKind::Text, Window()[start - 1]} : UnitBefore(document, startPos);
    if (IsLowSurrogate(first) && before.Kind == TNeighbourKind::Text && IsHighSurrogate(before.Unit)) return false;
    if (wholeWord_ && !BoundsWord(before)) return false;
  }
  if (checksEnd) {
    const TNeighbour after = end < WindowCount() ? TNeighbour{TNeighbourKind::Text, Window()[end]} : UnitAfter(document, endPos);
    if (IsHighSurrogate(last) && after.Kind == TNeighbourKind::Text && IsLowSurrogate(after.Unit)) return false;
    if (wholeWord_ && !BoundsWord(after)) return false;
  }
  if (wrappedEnd) ToRowWithText(startPos);
  foundPos = startPos;
  return true;
}

}  // namespace qm
