// Cuts a stream of UTF-16 text into rows: lines end where the line-end style says, and with a
// wrap width long lines are broken by pixel width under the Japanese line-breaking rules.
#include "editor/document/ParseProcessor.h"
#include "editor/document/SurrogatePair.h"

#include <algorithm>
#include <bit>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "platform/rtl/Exception.h"

namespace qm {

namespace {

constexpr char16_t kTab = u'\t';
constexpr char16_t kLineFeed = u'\n';
constexpr char16_t kCarriageReturn = u'\r';
// The blanks of the character classes (kind "space"): a wrapped row may break after them.
constexpr char16_t kSpace = u' ';
constexpr char16_t kIdeographicSpace = u'\x3000';
// Widths come from 16-bit tables; the bound keeps a faulty source from overflowing positions.
constexpr int32_t kMaxCharWidth = 0xFFFF;

bool IsSurrogate(char16_t ch) { return ch >= 0xD800 && ch <= 0xDFFF; }

#if defined(__SSE2__)
// The units that stop a run (line ends and TAB) and the blanks among eight units, as masks
// with two bits per unit.
struct TUnitMasks {
  const __m128i lineFeed = _mm_set1_epi16(static_cast<short>(kLineFeed));
  const __m128i carriageReturn = _mm_set1_epi16(static_cast<short>(kCarriageReturn));
  const __m128i tab = _mm_set1_epi16(static_cast<short>(kTab));
  const __m128i space = _mm_set1_epi16(static_cast<short>(kSpace));
  const __m128i ideographic = _mm_set1_epi16(static_cast<short>(kIdeographicSpace));

  uint32_t Ends(__m128i units) const {
    const __m128i lineEnds = _mm_or_si128(_mm_cmpeq_epi16(units, lineFeed), _mm_cmpeq_epi16(units, carriageReturn));
    return static_cast<uint32_t>(_mm_movemask_epi8(_mm_or_si128(lineEnds, _mm_cmpeq_epi16(units, tab))));
  }
  uint32_t Blanks(__m128i units) const {
    return static_cast<uint32_t>(
        _mm_movemask_epi8(_mm_or_si128(_mm_cmpeq_epi16(units, space), _mm_cmpeq_epi16(units, ideographic))));
  }
};
// The table's widths of the eight units at p, one per lane.
__m128i GatherWidths(const char16_t* p, const uint16_t* widths) {
  __m128i gathered = _mm_cvtsi32_si128(widths[p[0]]);
  gathered = _mm_insert_epi16(gathered, widths[p[1]], 1);
  gathered = _mm_insert_epi16(gathered, widths[p[2]], 2);
  gathered = _mm_insert_epi16(gathered, widths[p[3]], 3);
  gathered = _mm_insert_epi16(gathered, widths[p[4]], 4);
  gathered = _mm_insert_epi16(gathered, widths[p[5]], 5);
  gathered = _mm_insert_epi16(gathered, widths[p[6]], 6);
  return _mm_insert_epi16(gathered, widths[p[7]], 7);
}

// The sum of the lanes where `counted` is set, held at 0xFFFF.
int64_t SaturatedSum(__m128i lanes, __m128i counted) {
  lanes = _mm_and_si128(lanes, counted);
  lanes = _mm_adds_epu16(lanes, _mm_srli_si128(lanes, 8));
  lanes = _mm_adds_epu16(lanes, _mm_srli_si128(lanes, 4));
  lanes = _mm_adds_epu16(lanes, _mm_srli_si128(lanes, 2));
  return _mm_cvtsi128_si32(lanes) & 0xFFFF;
}

// The lanes before lane `count`.
__m128i LanesBefore(int count) {
  return _mm_cmplt_epi16(_mm_setr_epi16(0, 1, 2, 3, 4, 5, 6, 7), _mm_set1_epi16(static_cast<short>(count)));
}
#endif

// The units before the first line end or TAB (at most count), and the index of the last blank
// among them, -1 for none.
struct TRunScan {
  int32_t Length = 0;
  int32_t LastBlank = -1;
};

TRunScan ScanRun(const char16_t* p, int32_t count) {
  TRunScan scan;
  int32_t i = 0;
#if defined(__SSE2__)
  const TUnitMasks masks;
  for (; count - i >= 8; i += 8) {
    const __m128i units = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p + i));
    const uint32_t endBits = masks.Ends(units);
    uint32_t blankBits = masks.Blanks(units);
    // Two mask bits per unit; only the bits before the first line end or TAB count.
    const int stop = endBits != 0 ? std::countr_zero(endBits) : 16;
    if (stop < 16) blankBits &= (1u << stop) - 1;
    if (blankBits != 0) scan.LastBlank = i + (31 - std::countl_zero(blankBits)) / 2;
    if (stop < 16) {
      scan.Length = i + stop / 2;
      return scan;
    }
  }
#endif
  for (; i < count; ++i) {
    const char16_t ch = p[i];
    if (ch == kLineFeed || ch == kCarriageReturn || ch == kTab) break;
    if (ch == kSpace || ch == kIdeographicSpace) scan.LastBlank = i;
  }
  scan.Length = i;
  return scan;
}

}  // namespace

void TParseProcessor::SetLayout(const TParseLayout& layout) {
  layout_ = layout;
  wrapWidth_ = layout.Widths && layout.WrapWidth > 0 ? layout.WrapWidth : 0;
  const int64_t cell = std::max<int64_t>(layout.CellWidth, 1);
  tabStep_ = std::max<int64_t>(layout.TabWidth, cell);
  returnWidth_ = std::max<int64_t>(layout.ReturnWidth, 0);
  maxChars_ = std::max(layout.MaxChars, 1);
}

// Surrogate halves are not characters, so the sets never hold them; a TAB is a break point.
bool TParseProcessor::MayHang(char16_t ch) const { return !IsSurrogate(ch) && IsHangChar(ch); }
bool TParseProcessor::MustNotEndRow(char16_t ch) const {
  return ch != kTab && !IsSurrogate(ch) && IsNoEndChar(ch);
}

int64_t TParseProcessor::TabAdvance() const { return tabStep_ - pos_ % tabStep_; }

int32_t TParseProcessor::MeasureChar(char16_t ch) const {
  return std::clamp(layout_.Widths->GetCharWidth(ch), 0, kMaxCharWidth);
}

void TParseProcessor::Begin(TRowSink sink) {
  sink_ = sink;
  lastKind_ = nullptr;
  lastLineEnd_ = 0;
  lineCount_ = 0;
  ResetRow();
}

void TParseProcessor::End() {
  sink_ = {};
  lastKind_ = nullptr;
  lastLineEnd_ = 0;
}

void TParseProcessor::ResetRow() {
  count_ = 0;
  pos_ = 0;
  lastWidth_ = 0;
  lastChar_ = 0;
  overflowed_ = false;
  hasBlank_ = false;
  afterBlank_ = 0;
  blankPos_ = 0;
}

void TParseProcessor::Report(int32_t length, TLineEndKind kind) {
  if (!sink_) throw Exception("TParseProcessor: text fed outside Begin and End");
  lastKind_ = &sink_(length, kind);
}

void TParseProcessor::Feed(std::u16string_view text) {
  const char16_t* p = text.data();
  const char16_t* const end = p + text.size();
  while (p < end) {
    p = Wrapping() ? AppendMeasuredRun(p, end) : AppendPlainRun(p, end);
    if (p == end) break;
    const char16_t ch = *p++;
    switch (ch) {
      case kLineFeed:
        if (returnStyle_ == TReturnStyle::rsCR) break;
        if (returnStyle_ == TReturnStyle::rsCRLF && lastLineEnd_ == kCarriageReturn) {
          *lastKind_ = kEndCRLF;
          lastLineEnd_ = 0;
        } else {
          EndLine(kEndLF, ch);
        }
        continue;
      case kCarriageReturn:
        if (returnStyle_ == TReturnStyle::rsLF) break;
        if (returnStyle_ == TReturnStyle::rsLFCR && lastLineEnd_ == kLineFeed) {
          *lastKind_ = kEndLFCR;
          lastLineEnd_ = 0;
        } else {
          EndLine(kEndCR, ch);
        }
        continue;
      case kTab:
        PlaceTab();
        continue;
      default:
        break;
    }
    PlaceChar(ch);
  }
}

void TParseProcessor::Finish(TLineEndKind endKind) {
  if (endKind == kEndOfDocument)
    Report(count_, kEndOfDocument);
  else if (count_ > 0)
    Report(count_, kEndContinued);
  ResetRow();
  lastLineEnd_ = 0;
}

void TParseProcessor::EndLine(TLineEndKind kind, char16_t ch) {
  // With room reserved, a mark that does not fit after the text goes to a row of its own.
  if (Wrapping() && !returnWrap_ && count_ > 0 && pos_ + returnWidth_ > wrapWidth_) {
    Report(count_, kEndContinued);
    Report(0, kind);
  } else {
    Report(count_, kind);
  }
  ResetRow();
  ++lineCount_;
  lastLineEnd_ = ch;
}

// Every rule that breaks before a unit first checks that the row keeps at least one unit, and
// each break leaves fewer units in the row than before: so every loop ends, and an empty row
// takes any unit, however wide.
void TParseProcessor::PlaceChar(char16_t ch) {
  lastLineEnd_ = 0;
  const int64_t width = Wrapping() ? MeasureChar(ch) : 0;
  for (;;) {
    if (count_ == 0) break;
    // The two halves of a pair move together, unless a row may hold only one unit.
    const bool pairTail = IsLowSurrogate(ch) && IsHighSurrogate(lastChar_);
    if (count_ >= maxChars_) {
      BreakRow(pairTail && count_ >= 2 ? 1 : 0, true);
      continue;
    }
    if (!Wrapping()) break;
    const int64_t end = pos_ + width;
    if (overflowed_ || end > wrapWidth_) {
      if (pairTail) {
        if (count_ < 2) break;
        BreakRow(1, !overflowed_);
        continue;
      }
      // A row that already reaches past the margin ends after the unit that took it there.
      if (overflowed_) {
        BreakRow(0, false);
        continue;
      }
      if (MayHang(ch)) break;
      BreakRow(count_ >= 2 && MustNotEndRow(lastChar_) ? 1 : 0, true);
      continue;
    }
    if (end == wrapWidth_ && MustNotEndRow(ch)) {
      BreakRow(0, true);
      continue;
    }
    break;
  }
  Append(ch, width);
}

void TParseProcessor::PlaceTab() {
  lastLineEnd_ = 0;
  for (;;) {
    if (count_ == 0) break;
    if (count_ >= maxChars_) {
      BreakRow(0, true);
      continue;
    }
    if (!Wrapping()) break;
    if (overflowed_) {
      BreakRow(0, false);
      continue;
    }
    if (pos_ + TabAdvance() > wrapWidth_) {
      BreakRow(0, true);
      continue;
    }
    break;
  }
  Append(kTab, Wrapping() ? TabAdvance() : 0);
}

// Without wrapping, a unit other than a line end or TAB only counts until the row is full, so a
// run of them is appended at once, with the same effect as PlaceChar on each.
const char16_t* TParseProcessor::AppendPlainRun(const char16_t* p, const char16_t* end) {
  const int32_t room = maxChars_ - count_;
  const char16_t* const stop = end - p > room ? p + std::max(room, 0) : end;
  const char16_t* const first = p;
  const char16_t* lastBlank = nullptr;
#if defined(__SSE2__)
  // Eight units at a time: each lane is tested for a line end or TAB and for a blank.
  const TUnitMasks masks;
  while (stop - p >= 8) {
    const __m128i units = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p));
    const uint32_t endBits = masks.Ends(units);
    uint32_t blankBits = masks.Blanks(units);
    // Two mask bits per unit; only the bits before the first line end or TAB count.
    const int scan = endBits != 0 ? std::countr_zero(endBits) : 16;
    if (scan < 16) blankBits &= (1u << scan) - 1;
    if (blankBits != 0) lastBlank = p + (31 - std::countl_zero(blankBits)) / 2;
    p += scan / 2;
    if (scan < 16) break;
  }
#endif
  while (p < stop) {
    const char16_t ch = *p;
    // Line ends, TAB and the space all lie at or below the space: one test passes most units.
    if (ch > kSpace && ch != kIdeographicSpace) {
      ++p;
      continue;
    }
    if (ch == kLineFeed || ch == kCarriageReturn || ch == kTab) break;
    if (ch == kSpace || ch == kIdeographicSpace) lastBlank = p;
    ++p;
  }
  if (p != first) NoteRun(first, p, lastBlank, pos_, 0);
  return p;
}

// One pass over the text: each unit is tested, measured and placed while it ends before the
// margin, with the same effect as PlaceChar on each. The run also stops at a unit whose entry asks
// for its width, PlaceChar measuring that one: the margin of the pass is held to where such an
// entry reaches from the row's start, so that the test against the margin stops at it.
[[gnu::always_inline]] inline const char16_t* TParseProcessor::AppendTableRun(const char16_t* p, const char16_t* end,
                                                                             const uint16_t* widths) {
  if (overflowed_ || count_ >= maxChars_) return p;
  const char16_t* const stop = end - p > maxChars_ - count_ ? p + (maxChars_ - count_) : end;
  const char16_t* const first = p;
  const char16_t* lastBlank = nullptr;
  int64_t blankPos = 0;
  int64_t pos = pos_;
  const int64_t margin = std::min<int64_t>(wrapWidth_, pos_ + TCharWidthSource::kAskWidth);
#if defined(__SSE2__)
  // Eight units at a time, up to the first line end or TAB among them, while they all end before
  // the margin: widths are never negative, so the test of their sum stands for the test of each.
  // The widths of the units from the line end on are read too but count as none, so a short line
  // takes no branch per unit. The widths are gathered into one vector and added in three steps.
  const TUnitMasks masks;
  while (stop - p >= 8) {
    const __m128i units = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p));
    const uint32_t endBits = masks.Ends(units);
    // Two mask bits per unit; before: the bits of the units before the first line end or TAB.
    const int count = endBits != 0 ? std::countr_zero(endBits) / 2 : 8;
    const uint32_t before = (1u << (2 * count)) - 1;
    const __m128i gathered = GatherWidths(p, widths);
    const int64_t sum = SaturatedSum(gathered, LanesBefore(count));
    // A sum held at 0xFFFF stops the run as the true sum would: the margin lies at most kAskWidth
    // (0xFFFF) past the row's start, and pos never lies before it.
    if (pos + sum >= margin) break;
    const uint32_t blankBits = masks.Blanks(units) & before;
    if (blankBits != 0) {
      const int lane = (31 - std::countl_zero(blankBits)) / 2;
      lastBlank = p + lane;
      // Exact: the lanes up to the blank add up to no more than the group, which was not held.
      blankPos = pos + SaturatedSum(gathered, LanesBefore(lane + 1));
    }
    pos += sum;
    p += count;
    if (count < 8) break;
  }
#endif
  while (p < stop) {
    const char16_t ch = *p;
    const int64_t next = pos + widths[ch];
    // Line ends and TAB lie below 0x0E: one test passes the other units.
    if (next >= margin || (ch < 0x0E && (ch == kLineFeed || ch == kCarriageReturn || ch == kTab))) break;
    // Blanks are frequent and irregular: noted without a branch.
    const bool blank = ch == kSpace || ch == kIdeographicSpace;
    lastBlank = blank ? p : lastBlank;
    blankPos = blank ? next : blankPos;
    pos = next;
    ++p;
  }
  if (p == first) return p;
  pos_ = pos;
  NoteRun(first, p, lastBlank, blankPos, widths[p[-1]]);
  return p;
}

// With wrapping, a unit other than a line end or TAB that ends before the margin, in a row that
// has room and does not reach past the margin, passes every rule of PlaceChar untouched: a run
// of them is measured together and appended at once, with the same effect as PlaceChar on each.
const char16_t* TParseProcessor::AppendMeasuredRun(const char16_t* p, const char16_t* end) {
  if (const uint16_t* table = layout_.Widths->WidthTable()) {
    // A line feed after the units of a row ends its line as Feed would end it, and the scan goes
    // on with the next line without leaving: most lines are short, so this saves a return to Feed
    // and a new set-up per line.
    for (;;) {
      const char16_t* const after = AppendTableRun(p, end, table);
      if (after == p || after == end || *after != kLineFeed || returnStyle_ == TReturnStyle::rsCR) return after;
      EndLine(kEndLF, kLineFeed);
      p = after + 1;
    }
  }
  constexpr int32_t kBatch = 256;
  uint16_t widths[kBatch];
  while (p < end && !overflowed_ && count_ < maxChars_) {
    const auto most = static_cast<int32_t>(std::min<int64_t>({end - p, kBatch, maxChars_ - count_}));
    const TRunScan scan = ScanRun(p, most);
    const int32_t length = scan.Length;
    if (length == 0) break;
    const int64_t total = layout_.Widths->GetCharWidths(p, length, widths);
    if (pos_ + total < wrapWidth_) {
      // The whole run ends before the margin: Append on each unit, at once.
      lastLineEnd_ = 0;
      count_ += length;
      pos_ += total;
      if (scan.LastBlank >= 0) {
        // The units after the last blank are usually the fewer.
        int64_t after = 0;
        for (int32_t i = scan.LastBlank + 1; i < length; ++i) after += widths[i];
        hasBlank_ = true;
        afterBlank_ = length - 1 - scan.LastBlank;
        blankPos_ = pos_ - after;
      } else if (hasBlank_) {
        afterBlank_ += length;
      }
      lastWidth_ = widths[length - 1];
      lastChar_ = p[length - 1];
      p += length;
      if (length < most) break;
      continue;
    }
    // The run reaches the margin: the units before the one that would reach it, one by one.
    int32_t placed = 0;
    while (placed < length && pos_ + widths[placed] < wrapWidth_) {
      lastLineEnd_ = 0;
      Append(p[placed], widths[placed]);
      ++placed;
    }
    p += placed;
    break;
  }
  return p;
}

void TParseProcessor::NoteRun(const char16_t* first, const char16_t* end, const char16_t* lastBlank, int64_t blankPos,
                              int64_t lastWidth) {
  const auto length = static_cast<int32_t>(end - first);
  lastLineEnd_ = 0;
  count_ += length;
  lastWidth_ = lastWidth;
  lastChar_ = end[-1];
  if (lastBlank) {
    hasBlank_ = true;
    afterBlank_ = static_cast<int32_t>(end - lastBlank - 1);
    blankPos_ = blankPos;
  } else if (hasBlank_) {
    afterBlank_ += length;
  }
}

void TParseProcessor::Append(char16_t ch, int64_t width) {
  ++count_;
  pos_ += width;
  lastWidth_ = width;
  lastChar_ = ch;
  if (Wrapping() && pos_ > wrapWidth_) overflowed_ = true;
  if (ch == kSpace || ch == kIdeographicSpace || ch == kTab) {
    hasBlank_ = true;
    afterBlank_ = 0;
    blankPos_ = pos_;
  } else if (hasBlank_) {
    ++afterBlank_;
  }
}

// Ends the row before its last `keep` units (0 or 1), which start the next row; with word wrap
// and atBlank, after the row's last blank instead when that moves at least as many. The caller
// makes sure that the row keeps a unit.
void TParseProcessor::BreakRow(int32_t keep, bool atBlank) {
  int32_t carry = keep;
  int64_t carryWidth = keep > 0 ? lastWidth_ : 0;
  if (atBlank && wordWrap_ && hasBlank_ && afterBlank_ >= keep) {
    // Units after a blank hold no TAB, so their widths do not depend on where they stand.
    carry = afterBlank_;
    carryWidth = pos_ - blankPos_;
  }
  Report(count_ - carry, kEndContinued);
  const char16_t last = lastChar_;
  const int64_t lastWidth = lastWidth_;
  ResetRow();
  if (carry == 0) return;
  count_ = carry;
  pos_ = carryWidth;
  lastChar_ = last;
  lastWidth_ = lastWidth;
  overflowed_ = Wrapping() && pos_ > wrapWidth_;
}

}  // namespace qm
