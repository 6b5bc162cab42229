// The layout of one display row: the pixel position of every character with tabs expanded, so
// that offsets, pixel positions and box columns convert into each other.
#include "editor/control/LineAnalyzer.h"

#include <algorithm>
#include <limits>

#include "editor/control/ClampToInt32.h"
#include "editor/document/SurrogatePair.h"
#include "platform/rtl/Exception.h"

namespace qm {

namespace {

constexpr char16_t kTab = u'\t';
// Widths come from 16-bit tables; the bound keeps a faulty source from overflowing positions.
constexpr int32_t kMaxCharWidth = 0xFFFF;
constexpr int64_t kMaxPosition = std::numeric_limits<int32_t>::max();

}  // namespace

TLineAnalyzer::TLineAnalyzer() : positions_(2, 0), widths_(2, 0) {}

void TLineAnalyzer::SetMaxSize(int32_t maxSize) {
  const size_t entries = static_cast<size_t>(std::max(maxSize, length_)) + 2;
  // Fresh vectors so that shrinking really returns the memory; the laid-out row is copied over.
  std::vector<int32_t> positions(entries, 0);
  std::vector<int32_t> widths(entries, 0);
  const size_t used = static_cast<size_t>(length_) + 2;
  std::copy_n(positions_.begin(), used, positions.begin());
  std::copy_n(widths_.begin(), used, widths.begin());
  positions_.swap(positions);
  widths_.swap(widths);
}

void TLineAnalyzer::SetMetrics(TCharWidthSource* widths, int32_t cellWidth, int32_t returnWidth, int32_t tabWidth) {
  widthSource_ = widths;
  cellWidth_ = cellWidth;
  returnWidth_ = returnWidth;
  tabWidth_ = tabWidth;
}

TCharWidthSource& TLineAnalyzer::ChooseSource(TCharWidthSource* widths) const {
  if (widths) return *widths;
  if (widthSource_) return *widthSource_;
  throw Exception("TLineAnalyzer: no character width source to lay out a row");
}

// Up to the next tab stop; a full stop when exactly on one. A stop below one cell would divide
// by zero or make every tab vanish.
int32_t TLineAnalyzer::TabAdvance(int64_t position) const {
  const int64_t step = std::max<int64_t>({tabWidth_, cellWidth_, 1});
  return ClampToInt32(step - position % step);
}

void TLineAnalyzer::Analyze(TCharWidthSource* widths, const char16_t* text, TLineEndKind endKind, int32_t length) {
  TCharWidthSource& source = ChooseSource(widths);
  if (!text || length < 1) length = 0;
  // The arrays grow rather than let a row longer than the promised maximum write past them.
  if (static_cast<size_t>(length) + 2 > positions_.size()) {
    positions_.resize(static_cast<size_t>(length) + 2);
    widths_.resize(static_cast<size_t>(length) + 2);
  }
  // The row is taken on only once measured: a source that throws leaves no pointer to text.
  text_ = nullptr;
  length_ = 0;
  endKind_ = kEndContinued;
  int64_t x = 0;
  positions_[0] = 0;
  for (int32_t i = 0; i < length; ++i) {
    const char16_t ch = text[i];
    int64_t width = 0;
    if (ch == kTab) {
      width = TabAdvance(x);
    } else if (SplitsSurrogatePair(text, length, i)) {
      width = 0;  // the pair's width went to its high half
    } else {
      width = std::clamp(source.GetCharWidth(ch), 0, kMaxCharWidth);
      if (SplitsSurrogatePair(text, length, i + 1))
        width += std::clamp(source.GetCharWidth(text[i + 1]), 0, kMaxCharWidth);
    }
    width = std::min(width, kMaxPosition - x);
    widths_[static_cast<size_t>(i)] = static_cast<int32_t>(width);
    x += width;
    positions_[static_cast<size_t>(i) + 1] = static_cast<int32_t>(x);
  }
  text_ = length > 0 ? text : nullptr;
  length_ = length;
  endKind_ = endKind;
  if (HasLineEndMark())
    positions_[static_cast<size_t>(length) + 1] = ClampToInt32(x + std::max(returnWidth_, 0));
}

bool TLineAnalyzer::HasLineEndMark() const { return endKind_ >= kEndLF && endKind_ <= kEndCRLF; }

std::span<const int32_t> TLineAnalyzer::Positions() const {
  return {positions_.data(), static_cast<size_t>(length_) + (HasLineEndMark() ? 2 : 1)};
}

std::span<const int32_t> TLineAnalyzer::Widths() const { return {widths_.data(), static_cast<size_t>(length_)}; }

int32_t TLineAnalyzer::IndexAtX(int32_t x) const { return IndexAt(x); }

// Zero-width entries (a pair's low half, a character the font does not advance) are passed
// over: the largest index at x is the one after them.
int32_t TLineAnalyzer::IndexAt(int64_t x) const {
  if (x < 0) return -1;
  if (x >= TextEnd()) return -2;
  const auto begin = positions_.begin();
  const auto found = std::upper_bound(begin, begin + length_ + 1, x);
  return static_cast<int32_t>(found - begin) - 1;
}

int32_t TLineAnalyzer::CharEnd(int32_t index) const {
  return SplitsSurrogatePair(text_, length_, index + 1) ? index + 2 : index + 1;
}

int32_t TLineAnalyzer::OffsetAtX(int32_t x) const {
  const int32_t index = IndexAt(x);
  if (index >= -1) return index;
  if (cellWidth_ < 1) return length_;
  return ClampToInt32(length_ + (int64_t{x} - TextEnd()) / cellWidth_);
}

int32_t TLineAnalyzer::OffsetAtXClamped(int32_t x) const { return std::max(OffsetAtX(x), 0); }

int32_t TLineAnalyzer::NearestOffset(int32_t x) const {
  const int32_t index = IndexAt(x);
  if (index == -1) return 0;
  if (index == -2) {
    if (cellWidth_ < 1) return length_;
    const int64_t beyond = int64_t{x} - TextEnd();
    const int64_t cells = beyond / cellWidth_ + (2 * (beyond % cellWidth_) > cellWidth_ ? 1 : 0);
    return ClampToInt32(length_ + cells);
  }
  const int32_t next = CharEnd(index);
  const int64_t toLeft = int64_t{x} - positions_[static_cast<size_t>(index)];
  const int64_t toRight = int64_t{positions_[static_cast<size_t>(next)]} - x;
  return toRight < toLeft ? next : index;
}

int32_t TLineAnalyzer::XOfOffset(int32_t column) const {
  if (column <= length_) return positions_[static_cast<size_t>(std::max(column, 0))];
  int64_t cells = int64_t{column} - length_;
  int64_t x = TextEnd();
  if (endKind_ != kEndContinued) {
    x += std::max(returnWidth_, 0);
    --cells;
  }
  return ClampToInt32(x + cells * std::max(cellWidth_, 0));
}

// The first character that starts at or after x1: one crossing x1 is left out.
int32_t TLineAnalyzer::FirstAtX(int64_t x1) const {
  const int32_t index = IndexAt(x1 - 1);
  return index < 0 ? 0 : CharEnd(index);
}

// The end of the last character that starts before x2, or -1 when x2 lies beyond the text.
int32_t TLineAnalyzer::LastBeforeX(int64_t x2) const {
  const int32_t index = IndexAt(x2 - 1);
  if (index == -2) return -1;
  return index < 0 ? 0 : CharEnd(index);
}

bool TLineAnalyzer::CharsBetweenX(int32_t x1, int32_t x2, int32_t& last, int32_t& first) const {
  if (x1 >= TextEnd()) return false;
  first = FirstAtX(x1);
  last = LastBeforeX(x2);
  if (last < 0) last = length_;
  return first != last;
}

bool TLineAnalyzer::BoxRangeAtX(int32_t x1, int32_t x2, int32_t& last, int32_t& first) const {
  const bool endIsUnit = kLineEndChars[std::min<size_t>(endKind_, kLineEndKindCount - 1)] > 0;
  if (endIsUnit && x1 == TextEnd()) {
    first = length_;
    last = length_ + 1;
    return true;
  }
  if (x1 >= TextEnd()) return false;
  first = FirstAtX(x1);
  last = LastBeforeX(x2);
  if (last < 0) last = endIsUnit ? length_ + 1 : length_;
  return first <= last;
}

}  // namespace qm
