// The editor's word questions answered from Perl tokens: words, names and numbers move and
// select whole, a package-qualified name part by part, and strings, comments and patterns
// by characters as in plain text.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>

#include "editor/control/FrameTokenAnalyzer.h"
#include "perl/highlight/DocumentLineRuns.h"
#include "perl/highlight/PerlTokenIds.h"

namespace qm {

class TWrappedLineWalker;

// How word motions treat a token.
enum class TPerlTokenClass : uint8_t {
  tcOther = 0,       // plain text, operators, brackets: passed over
  tcWord = 1,        // keywords, numbers, special variables: one piece
  tcIdentifier = 2,  // variables and names: parts between package separators
  tcBlock = 3,       // strings, comments, patterns: by characters
};

class TPerlTokenAnalyzer : public TFrameTokenAnalyzer {
public:
  TPerlTokenAnalyzer();

  // From a word or an identifier's last part to the start of the next word, identifier or
  // block on the line, over operators and blanks; inside a block as in plain text.
  void NextWord(TLinePosition pos, TLinePosition& newPos) override;
  // The mirror of NextWord, stopping at the start of the word or part it reaches.
  void PrevWord(TLinePosition pos, TLinePosition& newPos) override;
  void GetWordRange(TLinePosition pos, TLinePosition& startPos, TLinePosition& endPos) override;

  // The token ID at pos. The range is the whole token (over continued lines) for words and
  // identifiers, else the plain word range.
  using TTokenAnalyzer::GetTokenAt;
  TTokenId GetTokenAt(TLinePosition pos, TLinePosition& startPos, TLinePosition& endPos);

  TClassWord CharClass(char16_t ch) override;
  bool IsBlankClass(TClassWord classWord) override;
  TClassWord ClassAt(TLinePosition pos) override;

  TPerlTokenClass ClassOf(TTokenId id) const {
    return id < classes_.size() ? classes_[id] : TPerlTokenClass::tcOther;
  }

private:
  struct TToken {
    TTokenId Id = 0;
    TPerlTokenClass Class = TPerlTokenClass::tcOther;
    TLinePosition Start;
    TLinePosition End;  // within the text of its record
    int32_t RunEnd = 0;  // End's column with the line end the run takes in
  };
  // The range of an identifier's part.
  struct TPart {
    TLinePosition Start;
    TLinePosition End;
  };

  TToken TokenAt(TLinePosition pos);
  // The token's range widened over the records it continues on.
  TToken Extended(TToken token);
  std::u16string TextOf(TLinePosition start, TLinePosition end);
  // The token's start moved on by delta characters.
  TLinePosition Advanced(const TToken& token, size_t delta);
  TPart PartAt(const TToken& identifier, TLinePosition pos);
  // The start of the part after the next package separator, or the token's end.
  TLinePosition NextPartStart(const TToken& identifier, TLinePosition pos);
  // The start of the part holding pos, a separator run counting with the part after it.
  TLinePosition PartStartBefore(const TToken& identifier, TLinePosition pos);
  TLinePosition SkipOthersForward(TLinePosition pos);
  TLinePosition SkipOthersBackward(const TWrappedLineWalker& walker, TLinePosition pos);
  TLinePosition StartOfClassified(const TToken& token, TLinePosition at, TLinePosition after);

  std::array<TPerlTokenClass, kPerlTokenIdCount> classes_{};
  // The runs of the last record asked about; parsed again for every operation.
  TDocumentLineRuns runs_;
};

}  // namespace qm
