// Unicode character classes as word classes, with the prolonged sound mark's context.
#include "editor/control/TokenAnalyzerStd.h"

#include "editor/control/WrappedLineWalker.h"
#include "editor/document/MOXDocument.h"
#include "editor/draw/CharClass.h"

namespace qm {

namespace {

// Gives the word operations of the base class their character classes. A unit is classed by
// itself, except the prolonged sound mark, whose class depends on its neighbours and is found by
// scanning outwards over wrapped records. Each word operation runs inside a scope that lets
// ClassAt remember the last mark run it resolved; outside such a scope every query scans again.
constexpr char16_t kProlongedSoundMark = 0x30FC;
constexpr TClassWord kTabClass = MakeCharClass(TCharBlock::UCK_C0_CTL, TCharKind::Tab);
constexpr TClassWord kSpaceClass = MakeCharClass(TCharBlock::UCK_BASIC_LATIN, TCharKind::Space);
constexpr TClassWord kKatakanaClass = MakeCharClass(TCharBlock::UCK_KATAKANA, TCharKind::Ordinary);

// The low byte of a class word holds its character block.
bool IsKanaClass(TClassWord classWord) {
  const auto block = static_cast<TCharBlock>(classWord & 0xFF);
  return block == TCharBlock::UCK_HIRAGANA || block == TCharBlock::UCK_KATAKANA;
}

}  // namespace

// Turns the remembered run on for one word operation. It is forgotten at both ends, also when an
// exception leaves the operation, because a later edit could make it wrong.
class TTokenAnalyzerStd::TOperationScope {
public:
  explicit TOperationScope(TTokenAnalyzerStd& analyzer) : analyzer_(analyzer) {
    analyzer_.operating_ = true;
    analyzer_.runKnown_ = false;
  }
  ~TOperationScope() { analyzer_.operating_ = analyzer_.runKnown_ = false; }
  TOperationScope(const TOperationScope&) = delete;
  TOperationScope& operator=(const TOperationScope&) = delete;

private:
  TTokenAnalyzerStd& analyzer_;
};

void TTokenAnalyzerStd::NextWord(TLinePosition pos, TLinePosition& newPos) {
  const TOperationScope scope(*this);
  TFrameTokenAnalyzer::NextWord(pos, newPos);
}

void TTokenAnalyzerStd::PrevWord(TLinePosition pos, TLinePosition& newPos) {
  const TOperationScope scope(*this);
  TFrameTokenAnalyzer::PrevWord(pos, newPos);
}

void TTokenAnalyzerStd::GetWordRange(TLinePosition pos, TLinePosition& startPos, TLinePosition& endPos) {
  const TOperationScope scope(*this);
  TFrameTokenAnalyzer::GetWordRange(pos, startPos, endPos);
}

TClassWord TTokenAnalyzerStd::CharClass(char16_t ch) { return GetCharClass(ch) & 0xFFFF; }

bool TTokenAnalyzerStd::IsBlankClass(TClassWord classWord) {
  return classWord == kTabClass || classWord == kSpaceClass;
}

TClassWord TTokenAnalyzerStd::ClassAt(TLinePosition pos) {
  if (!Document()) return 0;
  const TWrappedLineWalker walker(*Document());
  // Normalized so that a character at a wrap has a single position; the comparison with the known
  // run's ends relies on it.
  pos = walker.Normalize(CheckedPosition(pos));
  char16_t unit = 0;
  if (!walker.UnitAt(pos, unit)) return 0;
  if (unit != kProlongedSoundMark) return CharClass(unit);
  if (runKnown_ && CompareLinePosition(knownRun_.First, pos) <= 0 && CompareLinePosition(pos, knownRun_.Last) <= 0)
    return knownRun_.Class;
  const TMarkRun run = ResolveMarkRun(walker, pos);
  if (operating_) {
    knownRun_ = run;
    runKnown_ = true;
  }
  return run.Class;
}

TTokenAnalyzerStd::TMarkRun TTokenAnalyzerStd::ResolveMarkRun(const TWrappedLineWalker& walker, TLinePosition pos) {
  TMarkRun run{pos, pos, kKatakanaClass};
  char16_t unit = 0;
  TClassWord before = 0;
  // First moves only after a mark was seen, as the break skips the loop's step. At the line's
  // start before stays 0, which is not a kana class.
  for (TLinePosition at = pos; walker.Prev(at) && walker.UnitAt(at, unit); run.First = at) {
    if (unit != kProlongedSoundMark) {
      before = CharClass(unit);
      break;
    }
  }
  TClassWord after = 0;
  for (TLinePosition at = pos; walker.Next(at) && walker.UnitAt(at, unit);) {
    // Next may stop at a wrapped record's end, while Last must name the record that really holds
    // the mark.
    at = walker.Normalize(at);
    if (unit != kProlongedSoundMark) {
      after = CharClass(unit);
      break;
    }
    run.Last = at;
  }
  // With hiragana before the marks and katakana after them, the marks become hiragana.
  if (IsKanaClass(before))
    run.Class = before;
  else if (IsKanaClass(after))
    run.Class = after;
  return run;
}

}  // namespace qm
