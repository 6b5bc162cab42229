// The plain-text parser package and the document drive shared by every package.
#include "editor/document/MOXParserPackage.h"

#include <algorithm>

#include "editor/document/MOXDocument.h"

namespace qm {

TMOXTokenParseProcesser::TMOXTokenParseProcesser() {
  AddTable();
  Compile();
}

const TProcesserClass& TMOXTokenParseProcesser::Class() {
  static const TProcesserClass processerClass{"TMOXTokenParseProcesser", []() -> std::unique_ptr<TTokenParseProcesser> {
                                                return std::make_unique<TMOXTokenParseProcesser>();
                                              }};
  return processerClass;
}

namespace {

// A dropped point waiting for ApplyPointChanges.
constexpr int32_t kDroppedLine = -1;

// The token callback is the document's only while an analysis runs.
class TTokenCallbackScope {
public:
  TTokenCallbackScope(TTokenParseProcesser& processer, TTokenCallback callback) : processer_(processer) {
    processer_.SetTokenCallback(callback);
  }
  ~TTokenCallbackScope() { processer_.SetTokenCallback(TTokenCallback()); }
  TTokenCallbackScope(const TTokenCallbackScope&) = delete;
  TTokenCallbackScope& operator=(const TTokenCallbackScope&) = delete;

private:
  TTokenParseProcesser& processer_;
};

}  // namespace

// The points' changes apply however the analysis ends.
class TMOXParserPackage::TPointChangesScope {
public:
  explicit TPointChangesScope(TMOXParserPackage& package) : package_(package) {}
  ~TPointChangesScope() { package_.ApplyPointChanges(); }
  TPointChangesScope(const TPointChangesScope&) = delete;
  TPointChangesScope& operator=(const TPointChangesScope&) = delete;

private:
  TMOXParserPackage& package_;
};

void TMOXParserPackage::Analyze(TDPAnalyzeLine& range, uint32_t startWord) {
  if (!document_) {
    range.Count = 0;
    return;
  }
  TMOXDocument& document = *document_;
  Select();
  TTokenParseProcesser& processer = Processer();
  const TTokenCallbackScope scope(processer, document.TokenCallback());
  const TPointChangesScope pointChanges(*this);
  BeginAnalyze(range);
  const int32_t lines = document.LineCount();
  range.Index = std::clamp(range.Index, 0, lines - 1);
  const int32_t count = range.Count < 0 ? lines - range.Index : std::min(range.Count, lines - range.Index);
  if (const TResumePoint* point = PointAt(range.Index))
    processer.Resume(*point);
  else
    processer.BeginParse(range.Index, startWord);
  int32_t line = range.Index;
  for (; line < range.Index + count; ++line) {
    SavePointAt(line);
    document.AnalyzeRow(processer, line);
  }
  for (; line < lines; ++line) {
    if (StopsInsideToken(line)) break;
    const TLineRecord record = *document.GetLineRecord(line);
    if (!NeedReparse(line, record, processer.CurrentWord())) break;
    SavePointAt(line);
    document.AnalyzeRow(processer, line);
  }
  range.Count = line - range.Index;
  EndAnalyze(range);
}

void TMOXParserPackage::ExtendRange(int32_t& index, int32_t& count) {
  if (!document_) return;
  while (index >= 1 && index < document_->LineCount() &&
         (document_->GetLineRecord(index)->TokenWord & kContinuedTokenBit) != 0 && PointAt(index) == nullptr) {
    --index;
    if (count >= 0) ++count;  // -1 already reaches the end
  }
}

bool TMOXParserPackage::NeedReparse(int32_t /*index*/, const TLineRecord& record, uint32_t word) {
  if ((record.TokenWord & kContinuedTokenBit) != 0) return true;
  if (record.StartState == RunState(word)) return (word & 0xFFFF) != 0;
  return true;
}

const TResumePoint* TMOXParserPackage::PointAt(int32_t line) const {
  const auto at = std::lower_bound(points_.begin(), points_.end(), line,
                                   [](const TResumePoint& point, int32_t value) { return point.Line < value; });
  return at != points_.end() && at->Line == line ? &*at : nullptr;
}

// Before a row is analysed: its point, if it keeps one, is saved again or dropped; rows at every
// kResumeSpacing lines get one while a token is claimed.
void TMOXParserPackage::SavePointAt(int32_t line) {
  // Most rows neither keep a point nor get one: an analysis reading on past the last point saved
  // needs no search for them.
  // (A point dropped earlier in this analysis reads as row -1, before every row still to come,
  // so the points stay sorted for the rows the analysis has not reached.)
  if (line % kResumeSpacing != 0 && (points_.empty() || points_.back().Line < line)) return;
  const auto at = std::lower_bound(points_.begin(), points_.end(), line,
                                   [](const TResumePoint& point, int32_t value) { return point.Line < value; });
  const bool kept = at != points_.end() && at->Line == line;
  const size_t index = static_cast<size_t>(at - points_.begin());
  TResumePoint point;
  if ((kept || line % kResumeSpacing == 0) && line > 0 && MayResume() && Processer().SaveResumePoint(point)) {
    point.PreviousRowChars = document_->GetLineRecord(line - 1)->CharCount();
    if (kept) {
      *at = point;
      return;
    }
    added_.push_back(point);
  } else if (kept) {
    at->Line = kDroppedLine;
  } else {
    return;
  }
  firstChanged_ = std::min(firstChanged_, index);
}

void TMOXParserPackage::ApplyPointChanges() {
  if (firstChanged_ == kNoChange) return;
  const auto from = points_.begin() + static_cast<std::ptrdiff_t>(firstChanged_);
  points_.erase(std::remove_if(from, points_.end(), [](const TResumePoint& point) { return point.Line == kDroppedLine; }),
                points_.end());
  const size_t middle = points_.size();
  points_.insert(points_.end(), added_.begin(), added_.end());
  std::inplace_merge(points_.begin() + static_cast<std::ptrdiff_t>(firstChanged_),
                     points_.begin() + static_cast<std::ptrdiff_t>(middle), points_.end(),
                     [](const TResumePoint& left, const TResumePoint& right) { return left.Line < right.Line; });
  added_.clear();
  firstChanged_ = kNoChange;
}

// Past the edited rows, at a saved row whose state the analysis reaches unchanged but for the
// token's length: the rows from here on read as before, so the analysis stops, after marking the
// rows it read inside the token as the token's completion would.
bool TMOXParserPackage::StopsInsideToken(int32_t line) {
  const auto at = std::lower_bound(points_.begin(), points_.end(), line,
                                   [](const TResumePoint& point, int32_t value) { return point.Line < value; });
  if (at == points_.end() || at->Line != line || !MayResume() || !MayStopAt(line)) return false;
  TResumePoint now;
  TTokenParseProcesser& processer = Processer();
  if (!processer.SaveResumePoint(now) || !now.SameToken(*at)) return false;
  // The later points of the same token count its characters from its start.
  const int64_t grown = now.ClaimLength - at->ClaimLength;
  const int32_t parserGrown = now.ParserLength - at->ParserLength;
  for (auto later = at + 1; later != points_.end() && later->SameStart(*at); ++later) {
    later->ClaimLength += grown;
    later->ParserLength += parserGrown;
  }
  now.PreviousRowChars = document_->GetLineRecord(line - 1)->CharCount();
  *at = now;
  processer.ReportOpenClaim();
  return true;
}

void TMOXParserPackage::MoveResumePoints(const TDPUpdateLine& change) {
  const int32_t delta = change.NewCount - change.OldCount;
  const int64_t oldEnd = int64_t{change.Index} + change.OldCount;
  // A point on the first changed row stays: the state at a row's start does not depend on it.
  // The points are sorted by row, so an edit that keeps the row count touches none past it.
  const auto first = std::upper_bound(points_.begin(), points_.end(), change.Index,
                                      [](int32_t value, const TResumePoint& point) { return value < point.Line; });
  const auto last = std::lower_bound(first, points_.end(), oldEnd,
                                     [](const TResumePoint& point, int64_t value) { return point.Line < value; });
  if (delta == 0) {
    points_.erase(first, last);
    return;
  }
  // One pass moves the later points down over the dropped ones and shifts their rows: each is
  // read and written once, not moved and then changed.
  auto kept = first;
  for (auto point = last; point != points_.end(); ++point, ++kept) {
    point->Line += delta;
    if (point->StartLine >= oldEnd) point->StartLine += delta;
    if (kept != point) *kept = std::move(*point);
  }
  points_.erase(kept, points_.end());
}

}  // namespace qm
