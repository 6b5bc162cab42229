// Word movement and word ranges over character classes: a derived analyzer says which class
// a character or a position has and which classes are blank.
#pragma once

#include <cstdint>

#include "editor/control/TokenAnalyzer.h"

namespace qm {

class TWrappedLineWalker;

// Low byte: the character class; next byte: its flags.
using TClassWord = uint32_t;

class TFrameTokenAnalyzer : public TTokenAnalyzer {
public:
  // Skips the run of the class at pos, then blanks; over wrapped records, never past a real
  // line end.
  void NextWord(TLinePosition pos, TLinePosition& newPos) override;
  // From column 0 to the end of the previous line when it really ends there; otherwise steps
  // back one character, over blanks, then to the start of the run of the class found.
  void PrevWord(TLinePosition pos, TLinePosition& newPos) override;
  // The run of the class at pos over wrapped records; both ends at the text end from there.
  void GetWordRange(TLinePosition pos, TLinePosition& startPos, TLinePosition& endPos) override;

  virtual TClassWord CharClass(char16_t ch) = 0;
  virtual bool IsBlankClass(TClassWord classWord) = 0;
  // The class of the character at pos, which names a unit of the record's text.
  virtual TClassWord ClassAt(TLinePosition pos) = 0;

private:
  // Class word 0 groups nothing: each such character is a run of its own.
  static constexpr TClassWord kLoneClass = 0;

  TClassWord ClassOf(const TWrappedLineWalker& walker, TLinePosition pos);
};

}  // namespace qm
