// The Perl language of the token-parser framework: 26 parsers in eight states, shared by every
// Perl package. Recognition is heuristic and line-oriented: the state only tells whether a term
// or an operator is expected, or a here-document body, a sub header or a format is being read.
#pragma once

#include "editor/parse/TokenParseProcesser.h"
#include "perl/highlight/PerlCommentParsers.h"
#include "perl/highlight/PerlFormatParsers.h"
#include "perl/highlight/PerlHereDocParsers.h"
#include "perl/highlight/PerlIdentifierParsers.h"
#include "perl/highlight/PerlKeywordParser.h"
#include "perl/highlight/PerlNumberParser.h"
#include "perl/highlight/PerlOperatorParsers.h"
#include "perl/highlight/PerlPatternParsers.h"
#include "perl/highlight/PerlStringParsers.h"
#include "perl/highlight/PerlSubParsers.h"
#include "perl/highlight/PerlTokenIds.h"
#include "perl/highlight/PerlVariableParser.h"

namespace qm {

class TPerlTokenParseProcesser : public TTokenParseProcesser {
public:
  TPerlTokenParseProcesser();
  static const TProcesserClass& Class();

  // The parsers, for the package that wires their events and reads their lists.
  TPerlCommentA& CommentA() const { return *commentA_; }
  TPerlCommentB& CommentB() const { return *commentB_; }
  TPerlString& String() const { return *string_; }
  TPerlStringQuot& StringQuot() const { return *stringQuot_; }
  TPerlMatch& Match() const { return *match_; }
  TPerlSwap& Swap() const { return *swap_; }
  TPerlTrans& Trans() const { return *trans_; }
  TPerlKeywords& Keywords() const { return *keywords_; }
  TPerlVariable& Variable() const { return *variable_; }
  TPerlIndicationFunc& IndicationFunc() const { return *indicationFunc_; }
  TPerlNumber& Number() const { return *number_; }
  TPerlEscapeMatch& EscapeMatch() const { return *escapeMatch_; }
  TPerlOperation& Operation() const { return *operation_; }
  TPerlBlockMark& BlockMark() const { return *blockMark_; }
  TPerlHereDoc& HereDoc() const { return *hereDoc_; }
  TPerlMultiLine& MultiLine() const { return *multiLine_; }
  TPerlReturn& Return() const { return *return_; }
  TPerlEscapeSub& EscapeSub() const { return *escapeSub_; }
  TPerlSub& Sub() const { return *sub_; }
  TPerlSubIndication& SubIndication() const { return *subIndication_; }
  TPerlSubParam& SubParam() const { return *subParam_; }
  TPerlSubEnd& SubEnd() const { return *subEnd_; }
  TPerlFormat& Format() const { return *format_; }
  TPerlFormatStart& FormatStart() const { return *formatStart_; }
  TPerlFormatEnd& FormatEnd() const { return *formatEnd_; }
  TPerlIndication& Indication() const { return *indication_; }

private:
  TPerlCommentA* commentA_;
  TPerlCommentB* commentB_;
  TPerlString* string_;
  TPerlStringQuot* stringQuot_;
  TPerlMatch* match_;
  TPerlSwap* swap_;
  TPerlTrans* trans_;
  TPerlKeywords* keywords_;
  TPerlVariable* variable_;
  TPerlIndicationFunc* indicationFunc_;
  TPerlNumber* number_;
  TPerlEscapeMatch* escapeMatch_;
  TPerlOperation* operation_;
  TPerlBlockMark* blockMark_;
  TPerlHereDoc* hereDoc_;
  TPerlMultiLine* multiLine_;
  TPerlReturn* return_;
  TPerlEscapeSub* escapeSub_;
  TPerlSub* sub_;
  TPerlSubIndication* subIndication_;
  TPerlSubParam* subParam_;
  TPerlSubEnd* subEnd_;
  TPerlFormat* format_;
  TPerlFormatStart* formatStart_;
  TPerlFormatEnd* formatEnd_;
  TPerlIndication* indication_;
};

}  // namespace qm
