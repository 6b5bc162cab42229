// Tokens delimited by quotes or brackets: matches (m s y tr qr and a bare /.../),
// quote-like operators (q qq qx qw) and strings ('...', "...", `...`). They may span lines.
#pragma once

#include "perl/symbols/WordToken.h"

namespace qm {

// The operator word must follow no name character, sigil or "-", and be followed at once by its
// delimiter.
class TPerlMetaQuote : public TWordToken {
public:
  bool IsWordStart(char16_t ch) override;
  bool IsWordEnd(char16_t ch) override;

protected:
  int32_t QuoteState = 0;
  char16_t OpenDelim = 0;
  char16_t CloseDelim = 0;
  int32_t Depth = 0;
};

// Reads Parts delimited parts, then the modifier letters.
class TPerlMatchBase : public TPerlMetaQuote {
public:
  bool ContinueTest(char16_t ch) override;

protected:
  // Accepts at the delimiter ch after the operator word.
  bool AcceptDelimiter(char16_t ch, int32_t parts, int32_t quoteState);

  int32_t Parts = 0;
};

// Kinds: 0 one part (m, qr), 1 two parts (s, y, tr).
class TPerlSymMatch : public TPerlMatchBase {
public:
  TPerlSymMatch();
  bool StartTest(char16_t ch) override;
  void RegisterWords(TTokenSearcherBuilder& builder) override;
  void FillKinds(std::vector<int32_t>& kindMap) override;
};

// A pattern between slashes where an operand is expected.
class TPerlSymEscapeMatch : public TPerlMatchBase {
public:
  bool StartTest(char16_t ch) override;
};

class TPerlStringBase : public TPerlMetaQuote {
public:
  bool ContinueTest(char16_t ch) override;
};

// Kinds: 0 q, 1 qq, 2 qx, 3 qw.
class TPerlSymStringQuot : public TPerlStringBase {
public:
  TPerlSymStringQuot();
  bool StartTest(char16_t ch) override;
  void RegisterWords(TTokenSearcherBuilder& builder) override;
};

// Kinds: 0 apostrophe, 1 double quote, 2 backquote.
class TPerlSymString : public TPerlStringBase {
public:
  TPerlSymString();
  bool StartTest(char16_t ch) override;
  bool IsWordEnd(char16_t) override { return true; }
  void RegisterWords(TTokenSearcherBuilder& builder) override;
};

}  // namespace qm
