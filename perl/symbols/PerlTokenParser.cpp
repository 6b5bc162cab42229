/*
 * Turns the tokens found in Perl text into name events, each with a position and a kind, and into
 * statement events. CreateTokens registers tokens for four states, code, subroutine header,
 * here-document body and format body, with the transitions between them. TokenFound picks the
 * handler by state; the handler sends the name and then updates Flags. Tokens read those flags
 * back through PerlFlags while matching, so what one token sets steers how the next is recognised,
 * and the order of naming, sending and updating matters.
 */
#include "perl/symbols/PerlTokenParser.h"

#include <algorithm>
#include <memory>
#include <utility>

#include "perl/symbols/PerlComments.h"
#include "perl/symbols/PerlHereDoc.h"
#include "perl/symbols/PerlLineEnds.h"
#include "perl/symbols/PerlMetaQuote.h"
#include "perl/symbols/PerlSymIndication.h"
#include "perl/symbols/PerlSymNumber.h"
#include "perl/symbols/PerlSymVariable.h"
#include "perl/symbols/PerlSymWords.h"

namespace qm {

using namespace perlkind;

namespace {

TPerlCategory CategoryOf(const TToken& token) { return static_cast<TPerlCategory>(token.Category); }

bool IsComment(const TToken& token) {
  return CategoryOf(token) == TPerlCategory::Comment || CategoryOf(token) == TPerlCategory::Pod;
}

// Kind numbers overlap between token classes: 1 is NoOperand for a keyword but "++" for an
// operator. The category must therefore be tested along with the kind.
bool IsKeyword(const TToken& token, TPerlKeywordClass keywordClass) {
  return CategoryOf(token) == TPerlCategory::Keyword && token.Kind == static_cast<int32_t>(keywordClass);
}

bool IsBlockMark(const TToken& token, int32_t kind) {
  return CategoryOf(token) == TPerlCategory::BlockMark && token.Kind == kind;
}

bool IsOperation(const TToken& token, int32_t kind) {
  return CategoryOf(token) == TPerlCategory::Operation && token.Kind == kind;
}

}  // namespace

TPerlParserFlags& PerlFlags(const TToken& token) {
  // The cast holds only for tokens registered with a TPerlTokenParser; these tokens cannot be used
  // with another kind of parser.
  if (token.Parser) return static_cast<TPerlTokenParser*>(token.Parser)->Flags;
  // A token not yet registered sees the flags of a fresh parser.
  static thread_local TPerlParserFlags unregistered;
  // Cleared at each call, so a flag written through one unregistered token does not reach the
  // next. The reference is shared by the whole thread and should not be kept.
  unregistered = TPerlParserFlags{};
  return unregistered;
}

TPerlTokenParser::TPerlTokenParser() {
  Construct();
  Reset();
}

TPerlTokenParser::~TPerlTokenParser() = default;

void TPerlTokenParser::CreateTokens() {
  // Made before its own state is set up, because the here-document and line-end tokens are
  // constructed with a reference to it. Moving the unique_ptr later changes the owner, not the
  // address, so the reference stays good.
  auto hereDocEnd = std::make_unique<TPerlHereDocEnd>();
  TPerlHereDocEnd& endToken = *hereDocEnd;
  auto add = [this](int32_t state, std::unique_ptr<TToken> token, TPerlCategory category) {
    TToken* registered = AddToken(state, std::move(token));
    registered->Category = static_cast<int32_t>(category);
    return registered;
  };

  TToken* pod = add(kCodeState, std::make_unique<TPerlComment2>(), TPerlCategory::Pod);
  add(kCodeState, std::make_unique<TPerlSymString>(), TPerlCategory::String);
  add(kCodeState, std::make_unique<TPerlSymStringQuot>(), TPerlCategory::String);
  add(kCodeState, std::make_unique<TPerlSymMatch>(), TPerlCategory::Match);
  TToken* comment = add(kCodeState, std::make_unique<TPerlComment>(), TPerlCategory::Comment);
  add(kCodeState, std::make_unique<TPerlSymKeyword>(), TPerlCategory::Keyword);
  // The call names no token: the kind is one of the token registered just before, so a transition
  // must stay directly below its token.
  AddTransition(kCodeState, kSubHeaderState, static_cast<int32_t>(TPerlKeywordClass::Sub));
  AddTransition(kCodeState, kSubHeaderState, static_cast<int32_t>(TPerlKeywordClass::SpecialBlock));
  add(kCodeState, std::make_unique<TPerlSymVariable>(), TPerlCategory::Variable);
  add(kCodeState, std::make_unique<TPerlSymEscapeMatch>(), TPerlCategory::Match);
  add(kCodeState, std::make_unique<TPerlSymHereDoc>(endToken), TPerlCategory::HereDoc);
  TToken* operation = add(kCodeState, std::make_unique<TPerlSymOperation>(), TPerlCategory::Operation);
  TToken* indication = add(kCodeState, std::make_unique<TPerlSymIndication>(), TPerlCategory::BareWord);
  TToken* number = add(kCodeState, std::make_unique<TPerlSymNumber>(), TPerlCategory::Number);
  TToken* blockMark = add(kCodeState, std::make_unique<TPerlSymBlockMark>(), TPerlCategory::BlockMark);
  return_ = add(kCodeState, std::make_unique<TPerlSymReturn>(endToken), TPerlCategory::BareWord);
  AddTransition(kCodeState, kHereDocState, kReturnHereDoc);
  AddTransition(kCodeState, kFormatState, kReturnFormat);

  hereDocEnd_ = &endToken;
  add(kHereDocState, std::move(hereDocEnd), TPerlCategory::BareWord);
  AddTransition(kHereDocState, kCodeState, 0);
  add(kFormatState, std::make_unique<TPerlSymFormatEnd>(), TPerlCategory::BareWord);
  AddTransition(kFormatState, kCodeState, 0);

  // Registered a second time by plain pointer, these tokens serve both states as one object and
  // keep the category given above.
  AddToken(kSubHeaderState, pod);
  AddToken(kSubHeaderState, comment);
  AddToken(kSubHeaderState, operation);
  for (int32_t kind : {kOperation, kOperationIncDec, kOperationFileTest, kOperationAssign})
    AddTransition(kSubHeaderState, kCodeState, kind);
  AddToken(kSubHeaderState, indication);
  AddToken(kSubHeaderState, number);
  AddTransition(kSubHeaderState, kCodeState, 0);
  add(kSubHeaderState, std::make_unique<TPerlSymSubParam>(), TPerlCategory::SubParam);
  AddToken(kSubHeaderState, blockMark);
  // The header ends at the "{" of a body or the ";" of a forward declaration. Parentheses have no
  // transition, so a prototype is still read in the header state.
  AddTransition(kSubHeaderState, kCodeState, kMarkOpenBrace);
  AddTransition(kSubHeaderState, kCodeState, kMarkSemicolon);
}

void TPerlTokenParser::Reset() {
  TSymTokenParser::Reset();
  // The pointer is null until CreateTokens has run.
  if (hereDocEnd_) hereDocEnd_->ClearTerminators();
  Flags = TPerlParserFlags{};
  tokenText_ = {};
  // An open statement or declaration is dropped here without an end event; Finish is what sends
  // those.
  statementOpen_ = false;
  declarationOpen_ = false;
  formatMark_ = false;
  subNameSeen_ = false;
  afterColon_ = false;
}

void TPerlTokenParser::Finish() {
  // Runs first, so that a last token reported at the end of the text still falls inside its
  // statement and declaration.
  TSymTokenParser::Finish();
  if (statementOpen_) {
    statementOpen_ = false;
    SendStatement(TPerlStatementKind::End);
  }
  CloseDeclaration();
}

void TPerlTokenParser::StateChanged(int32_t oldState, int32_t newState) {
  if (newState == kSubHeaderState) {
    subNameSeen_ = false;
    afterColon_ = false;
    // For BEGIN and the other special blocks KeywordStatements has already sent Start and set the
    // flag, so no second Start goes out. For "sub" this is the place that opens the statement.
    if (!statementOpen_) {
      statementOpen_ = true;
      SendStatement(TPerlStatementKind::Start);
    }
  }
  // The statement covers only the header: leaving this state sends End, and the body that follows
  // is not part of it.
  if (oldState == kSubHeaderState) {
    statementOpen_ = false;
    SendStatement(TPerlStatementKind::End);
  }
}

void TPerlTokenParser::TokenFound(int32_t start, int32_t length, int32_t) {
  const TToken& token = *Active();
  const char16_t* text = token.GetText();
  // The view is cut to the reported length. The inner max keeps the upper bound of clamp from
  // falling below 0, which clamp does not allow, and a null text gives an empty view.
  tokenText_ = text ? std::u16string_view(text, std::clamp(token.GetTextLength(), 0, std::max(length, 0))) : std::u16string_view();
  switch (State()) {
    case kHereDocState:
      SendName(start, length, TPerlNameKind::HereDocBody);
      break;
    case kFormatState:
      SendName(start, length, TPerlNameKind::FormatBody);
      break;
    case kSubHeaderState:
      SubHeaderToken(token, start, length);
      break;
    default:
      CodeToken(token, start, length);
      break;
  }
  // The view points into the token's own text, so it must not outlive this call.
  tokenText_ = {};
}

void TPerlTokenParser::CodeToken(const TToken& token, int32_t start, int32_t length) {
  // Taken before UpdateCodeFlags, which clears AfterPackage: in "package Foo" the flag must still
  // be set when Foo is named.
  const TPerlNameKind nameKind = CodeNameKind(token);
  // Statement events of a keyword come before its name: "continue" must find the loop that
  // the end of the statement would forget.
  if (CategoryOf(token) == TPerlCategory::Keyword) KeywordStatements(static_cast<TPerlKeywordClass>(token.Kind));
  SendName(start, length, nameKind);
  CloseDeclarationAfter(token);
  // A comment or pod leaves the flags alone, so an operand expected before it is still expected
  // after it.
  if (!IsComment(token)) UpdateCodeFlags(token, nameKind);
}

void TPerlTokenParser::SubHeaderToken(const TToken& token, int32_t start, int32_t length) {
  // The cast relies on both enums sharing numbers: SubParam is 18 in each, and BlockMark is 8, the
  // number of Character. Renumbering one enum means renumbering the other.
  TPerlNameKind nameKind = static_cast<TPerlNameKind>(token.Category);
  if (CategoryOf(token) == TPerlCategory::BareWord) {
    if (afterColon_) {
      nameKind = TPerlNameKind::SubAttribute;
    } else if (!subNameSeen_) {
      // The first bare word names the subroutine; a later one is named as it would be in code.
      subNameSeen_ = true;
      nameKind = TPerlNameKind::SubName;
    } else {
      nameKind = CodeNameKind(token);
    }
  } else if (CategoryOf(token) == TPerlCategory::Operation) {
    nameKind = CodeNameKind(token);
  }
  SendName(start, length, nameKind);
  CloseDeclarationAfter(token);
  if (IsComment(token)) return;
  afterColon_ = CategoryOf(token) == TPerlCategory::Operation && tokenText_ == u":";
  // Opens the way for the prototype words, which TPerlSymSubParam accepts only while InBracket is
  // set.
  if (IsBlockMark(token, kMarkOpenParen)) Flags.InBracket = true;
  if (IsBlockMark(token, kMarkCloseParen)) Flags.InBracket = false;
}

TPerlNameKind TPerlTokenParser::CodeNameKind(const TToken& token) const {
  switch (CategoryOf(token)) {
    case TPerlCategory::BareWord:
      // The line-end token shares the BareWord category but has its own kind numbers, so it is
      // told apart by address. Tested first, it cannot pass for a package name when "package" ends
      // the line.
      if (&token == return_) return TPerlNameKind::BareWord;
      if (Flags.AfterPackage) return TPerlNameKind::PackageName;
      if (token.Kind == kWordLabel) return TPerlNameKind::Label;
      if (token.Kind == kWordUnderscore) return TPerlNameKind::SpecialVariable;
      return TPerlNameKind::BareWord;
    case TPerlCategory::Keyword:
      switch (static_cast<TPerlKeywordClass>(token.Kind)) {
        case TPerlKeywordClass::Function:
        case TPerlKeywordClass::NoOperand:
        case TPerlKeywordClass::ListOperator:
        case TPerlKeywordClass::Format:
          return TPerlNameKind::Keyword;
        case TPerlKeywordClass::SpecialBlock:  // listed as subroutines
          return TPerlNameKind::SubName;
        default:
          return TPerlNameKind::OtherKeyword;
      }
    case TPerlCategory::Variable:
      if (token.Kind == kVariablePlain) return TPerlNameKind::Variable;
      if (token.Kind == kVariableSpecial) return TPerlNameKind::SpecialVariable;
      // What remains is a name called with "&", which is listed like a bare word.
      return TPerlNameKind::BareWord;
    case TPerlCategory::Operation:
      return token.Kind == kOperationFileTest ? TPerlNameKind::FileTest : TPerlNameKind::Operation;
    default:
      return static_cast<TPerlNameKind>(token.Category);
  }
}

void TPerlTokenParser::KeywordStatements(TPerlKeywordClass keywordClass) {
  switch (keywordClass) {
    case TPerlKeywordClass::Local:
    case TPerlKeywordClass::My:
    case TPerlKeywordClass::Our:
      // A declaration still open is ended first, so start and end events stay paired when "my" or
      // "local" follows without "=" or ";" between them.
      CloseDeclaration();
      declarationOpen_ = true;
      // Kept so that the end event matches the keyword that opened the declaration.
      declaration_ = keywordClass;
      SendStatement(keywordClass == TPerlKeywordClass::Local ? TPerlStatementKind::LocalStart
                    : keywordClass == TPerlKeywordClass::My  ? TPerlStatementKind::MyStart
                                                             : TPerlStatementKind::OurStart);
      break;
    case TPerlKeywordClass::For:
      SendStatement(TPerlStatementKind::For);
      break;
    case TPerlKeywordClass::Foreach:
      SendStatement(TPerlStatementKind::Foreach);
      break;
    case TPerlKeywordClass::Continue:
      SendStatement(TPerlStatementKind::Continue);
      break;
    case TPerlKeywordClass::SpecialBlock:
      // Any statement still open gets its End before the new Start, so statements do not nest.
      if (statementOpen_) SendStatement(TPerlStatementKind::End);
      statementOpen_ = true;
      SendStatement(TPerlStatementKind::Start);
      break;
    default:
      break;
  }
}

// Kinds below kMarkOpenParen are the square brackets and braces. Parentheses do not close a
// declaration: "my ($a, $b) = @_" sends MyStart at "my" and MyEnd only after the "=".
void TPerlTokenParser::CloseDeclarationAfter(const TToken& token) {
  // After the name, so that the closing token first completes the declared variable.
  if (IsOperation(token, kOperationAssign) ||
      (CategoryOf(token) == TPerlCategory::BlockMark && (token.Kind < kMarkOpenParen || token.Kind == kMarkSemicolon)))
    CloseDeclaration();
}

void TPerlTokenParser::CloseDeclaration() {
  // Callers need not check whether a declaration is open; a second call sends nothing.
  if (!declarationOpen_) return;
  declarationOpen_ = false;
  SendStatement(declaration_ == TPerlKeywordClass::Local ? TPerlStatementKind::LocalEnd
                : declaration_ == TPerlKeywordClass::My  ? TPerlStatementKind::MyEnd
                                                         : TPerlStatementKind::OurEnd);
}

void TPerlTokenParser::UpdateCodeFlags(const TToken& token, TPerlNameKind nameKind) {
  const TPerlCategory category = CategoryOf(token);
  // Holds for one token only: the next one that is not a comment or pod clears it again, unless it
  // is "package" too.
  Flags.AfterPackage = IsKeyword(token, TPerlKeywordClass::Package);

  bool operandExpected = !IsKeyword(token, TPerlKeywordClass::NoOperand) && !IsOperation(token, kOperationIncDec);
  const bool operandEnds = category == TPerlCategory::Variable || category == TPerlCategory::Number ||
                           category == TPerlCategory::String || category == TPerlCategory::Match ||
                           category == TPerlCategory::HereDoc || IsBlockMark(token, kMarkCloseSquare) ||
                           IsBlockMark(token, kMarkCloseBrace) || IsBlockMark(token, kMarkCloseParen);
  // After "print $fh" an operand still follows.
  if (operandEnds && !(Flags.ListPending && !Flags.InBracket)) operandExpected = false;
  Flags.OperandExpected = operandExpected;

  if (IsBlockMark(token, kMarkOpenBrace) || IsBlockMark(token, kMarkOpenParen)) Flags.InBracket = true;
  // A semicolon or an ordinary bare word ends the pending list. The line end counts as well, since
  // CodeNameKind calls it BareWord and its kinds 0 and 1 pass the limit; labels, "_" and package
  // names do not.
  if (IsBlockMark(token, kMarkSemicolon) ||
      (category == TPerlCategory::BareWord && nameKind == TPerlNameKind::BareWord && token.Kind <= kWordQualified)) {
    Flags.InBracket = false;
    Flags.ListPending = false;
  }
  // A list operator starts afresh: InBracket is cleared so that only a bracket opened after the
  // word counts, not one around it.
  if (IsKeyword(token, TPerlKeywordClass::ListOperator)) {
    Flags.InBracket = false;
    Flags.ListPending = true;
  }

  // "format NAME =": the mark survives the name only, so that a later "=" (after a method
  // called format, say) cannot turn the rest of the script into a format body.
  if (IsKeyword(token, TPerlKeywordClass::Format)) {
    formatMark_ = true;
  } else if (IsOperation(token, kOperationAssign) && formatMark_) {
    formatMark_ = false;
    Flags.FormatPending = true;
  } else if (category != TPerlCategory::BareWord || &token == return_) {
    // Bare words other than the line end keep the mark. "format STDOUT =" therefore reaches the
    // "=" with it set, while "format(" loses it at the bracket.
    formatMark_ = false;
  }
}

// Without a handler the event is simply dropped, while the parser's own state moves on as usual;
// SendName does the same.
void TPerlTokenParser::SendStatement(TPerlStatementKind kind) {
  if (OnStatement) OnStatement(kind);
}

void TPerlTokenParser::SendName(int32_t start, int32_t length, TPerlNameKind kind) {
  if (OnName) OnName(start, length, kind);
}

}  // namespace qm
