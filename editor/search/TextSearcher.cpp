// The searchers' pattern, range, text window and match checks.
#include "editor/search/TextSearcher.h"

#include <algorithm>
#include <cstring>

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
  window_ = {};
  windowCount_ = 0;
  if (length <= 0) return;
  pattern_.assign(text, static_cast<size_t>(length));
  const size_t overlap = static_cast<size_t>(length) - 1;
  window_.resize(2 * overlap + kWindowSize);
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

bool TTextSearcher::BeginSearch(TLinePosition startPos, TLinePosition endPos) {
  TMOXDocument* document = Document();
  if (document == nullptr || pattern_.empty()) return false;
  document->CheckLinePosition(startPos);
  document->CheckLinePosition(endPos);
  if (CompareLinePosition(startPos, endPos) > 0) return false;
  rangeStart_ = startPos;
  rangeEnd_ = endPos;
  return true;
}

void TTextSearcher::BeginForward() {
  forward_ = true;
  windowCount_ = 0;
  windowPos_ = rangeStart_;
}

bool TTextSearcher::LoadForward(int32_t& dropped) {
  TMOXDocument& document = *Document();
  const int32_t keep = std::min(windowCount_, PatternLength() - 1);
  dropped = windowCount_ - keep;
  std::memmove(window_.data(), window_.data() + dropped, static_cast<size_t>(keep) * sizeof(char16_t));
  windowCount_ = keep;
  if (windowPos_ == rangeEnd_) return false;
  // A read never splits a two-unit line end, so the units read are exactly a move's count.
  const auto read = static_cast<int32_t>(document.GetText(windowPos_, rangeEnd_, window_.data() + keep, kWindowSize));
  if (read <= 0) return false;
  document.MovePosition(windowPos_, read, windowPos_);
  windowCount_ += read;
  return true;
}

void TTextSearcher::BeginBackward() {
  forward_ = false;
  windowCount_ = 0;
  windowPos_ = rangeEnd_;
}

bool TTextSearcher::LoadBackward(int32_t& added) {
  TMOXDocument& document = *Document();
  added = 0;
  if (windowPos_ == rangeStart_) return false;
  TLinePosition from;
  document.MovePosition(windowPos_, -kWindowSize, from);
  if (CompareLinePosition(from, rangeStart_) < 0) from = rangeStart_;
  const int64_t count = document.GetText(from, windowPos_);
  if (count <= 0 || count > kWindowSize) return false;
  const int32_t keep = std::min(windowCount_, PatternLength() - 1);
  added = static_cast<int32_t>(count);
  std::memmove(window_.data() + added, window_.data(), static_cast<size_t>(keep) * sizeof(char16_t));
  document.GetText(from, windowPos_, window_.data(), count);
  windowCount_ = added + keep;
  windowPos_ = from;
  return true;
}

bool TTextSearcher::PositionAt(int64_t index, TLinePosition& pos) {
  // Forward windows are anchored at their end, backward ones at their start; both anchors are
  // real positions, and a move that stops short has met a line end it cannot split.
  const int64_t delta = forward_ ? index - windowCount_ : index;
  const int32_t moved = Document()->MovePosition(windowPos_, static_cast<int32_t>(delta), pos);
  return moved == (delta < 0 ? -delta : delta);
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
  TLinePosition startPos;
  if (!PositionAt(start, startPos)) return false;
  if (wholeWord_ || IsLowSurrogate(first)) {
    const TNeighbour before = UnitBefore(document, startPos);
    if (IsLowSurrogate(first) && before.Kind == TNeighbourKind::Text && IsHighSurrogate(before.Unit)) return false;
    if (wholeWord_ && !BoundsWord(before)) return false;
  }
  if (wholeWord_ || IsHighSurrogate(last) || IsLineEndUnit(last)) {
    TLinePosition endPos;
    if (!PositionAt(start + PatternLength(), endPos)) return false;
    const TNeighbour after = UnitAfter(document, endPos);
    if (IsHighSurrogate(last) && after.Kind == TNeighbourKind::Text && IsLowSurrogate(after.Unit)) return false;
    if (wholeWord_ && !BoundsWord(after)) return false;
  }
  ToRowWithText(startPos);
  foundPos = startPos;
  return true;
}

}  // namespace qm
