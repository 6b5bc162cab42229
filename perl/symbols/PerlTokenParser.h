// The code explorer's Perl tokenizer: registers the Perl token classes in four states (code,
// here-document body, format body, subroutine header) and turns every token into the name and
// statement events from which the symbol model is built.
#pragma once

#include <cstdint>
#include <string_view>

#include "perl/symbols/PerlTokenKinds.h"
#include "perl/symbols/SymTokenParser.h"
#include "platform/rtl/Method.h"

namespace qm {

class TPerlHereDocEnd;

// What the tokens read of the parser; set after every reported token of the code state.
struct TPerlParserFlags {
  // An operand may follow: "<<" starts a here-document and "/" a pattern.
  bool OperandExpected = true;
  bool InBracket = false;
  // A list operator such as print came before, so "$fh <<EOF" is still a here-document.
  bool ListPending = false;
  bool FormatPending = false;
  bool AfterPackage = false;
};

class TPerlTokenParser : public TSymTokenParser {
public:
  static constexpr int32_t kCodeState = 0;
  static constexpr int32_t kHereDocState = 1;
  static constexpr int32_t kFormatState = 2;
  static constexpr int32_t kSubHeaderState = 3;

  using TStatementEvent = TMethod<void(TPerlStatementKind kind)>;
  using TNameEvent = TMethod<void(int32_t offset, int32_t length, TPerlNameKind kind)>;

  TPerlTokenParser();
  ~TPerlTokenParser() override;

  // Also empties the pending here-document end words and clears the flags and the statement state.
  void Reset() override;
  // Also closes an open statement and an open declaration.
  void Finish() override;

  // The text that the token being reported keeps, at most as long as the token: valid only
  // during OnName, empty for tokens that keep none (numbers, comments, here-documents) and only
  // the operator word of quote-like operators and matches.
  std::u16string_view TokenText() const { return tokenText_; }

  TPerlParserFlags Flags;
  TStatementEvent OnStatement;
  TNameEvent OnName;

protected:
  void CreateTokens() override;
  void StateChanged(int32_t oldState, int32_t newState) override;
  void TokenFound(int32_t start, int32_t length, int32_t id) override;

private:
  void CodeToken(const TToken& token, int32_t start, int32_t length);
  void SubHeaderToken(const TToken& token, int32_t start, int32_t length);
  TPerlNameKind CodeNameKind(const TToken& token) const;
  void KeywordStatements(TPerlKeywordClass keywordClass);
  void CloseDeclarationAfter(const TToken& token);
  void CloseDeclaration();
  void UpdateCodeFlags(const TToken& token, TPerlNameKind nameKind);
  void SendStatement(TPerlStatementKind kind);
  void SendName(int32_t start, int32_t length, TPerlNameKind kind);

  // Owned by the base parser, like every token.
  TPerlHereDocEnd* hereDocEnd_ = nullptr;
  const TToken* return_ = nullptr;

  std::u16string_view tokenText_;
  bool statementOpen_ = false;
  // Local, My or Our while a declaration is open.
  bool declarationOpen_ = false;
  TPerlKeywordClass declaration_ = TPerlKeywordClass::Local;
  // Set by "format" and consumed by the "=" that starts the body.
  bool formatMark_ = false;
  bool subNameSeen_ = false;
  bool afterColon_ = false;
};

// The flags of the parser that a Perl token is registered with; only TPerlTokenParser registers them.
TPerlParserFlags& PerlFlags(const TToken& token);

}  // namespace qm
