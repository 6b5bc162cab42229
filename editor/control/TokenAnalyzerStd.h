// The plain-text token analyzer: words are runs of equal Unicode character classes, and a
// prolonged sound mark joins the kana beside it.
#pragma once

#include "editor/control/FrameTokenAnalyzer.h"

namespace qm {

class TWrappedLineWalker;

class TTokenAnalyzerStd : public TFrameTokenAnalyzer {
public:
  void NextWord(TLinePosition pos, TLinePosition& newPos) override;
  void PrevWord(TLinePosition pos, TLinePosition& newPos) override;
  void GetWordRange(TLinePosition pos, TLinePosition& startPos, TLinePosition& endPos) override;

  TClassWord CharClass(char16_t ch) override;
  // The tab and the space only.
  bool IsBlankClass(TClassWord classWord) override;
  // U+30FC takes the class of the nearest hiragana or katakana beside its run of marks, the
  // one before first; katakana when neither side has one. 0 past the line's real end.
  TClassWord ClassAt(TLinePosition pos) override;

private:
  // The marks around one position and the class they take.
  struct TMarkRun {
    TLinePosition First;
    TLinePosition Last;
    TClassWord Class = 0;
  };
  class TOperationScope;

  TMarkRun ResolveMarkRun(const TWrappedLineWalker& walker, TLinePosition pos);

  // Within one word operation the text cannot change, so the run found for one mark answers
  // for the others of the run: scanning a long run stays linear.
  bool operating_ = false;
  bool runKnown_ = false;
  TMarkRun knownRun_;
};

}  // namespace qm
