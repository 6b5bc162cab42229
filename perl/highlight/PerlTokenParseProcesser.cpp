// The Perl tokenizer's parsers and state tables.
#include "perl/highlight/PerlTokenParseProcesser.h"

#include <memory>

namespace qm {

// Builds the Perl tokenizer: 26 parsers are created once and shared by eight tables, each listing
// the parsers tried in that state and, in braces, the next state for each kind a parser reports.
// Members initialise in the header's declaration order, so multiLine_ must stay declared before
// return_, which dereferences it. A sub header, format or here-document body passes through tables
// of its own and then returns to the term table. Class gives the factory that creates whole
// processers.
TPerlTokenParseProcesser::TPerlTokenParseProcesser()
    : commentA_(AddParser<TPerlCommentA>()),
      commentB_(AddParser<TPerlCommentB>()),
      string_(AddParser<TPerlString>()),
      stringQuot_(AddParser<TPerlStringQuot>()),
      match_(AddParser<TPerlMatch>()),
      swap_(AddParser<TPerlSwap>()),
      trans_(AddParser<TPerlTrans>()),
      keywords_(AddParser<TPerlKeywords>()),
      variable_(AddParser<TPerlVariable>()),
      indicationFunc_(AddParser<TPerlIndicationFunc>()),
      number_(AddParser<TPerlNumber>()),
      escapeMatch_(AddParser<TPerlEscapeMatch>()),
      operation_(AddParser<TPerlOperation>()),
      blockMark_(AddParser<TPerlBlockMark>()),
      hereDoc_(AddParser<TPerlHereDoc>()),
      multiLine_(AddParser<TPerlMultiLine>()),
      return_(AddParser<TPerlReturn>(*multiLine_)),
      escapeSub_(AddParser<TPerlEscapeSub>()),
      sub_(AddParser<TPerlSub>()),
      subIndication_(AddParser<TPerlSubIndication>()),
      subParam_(AddParser<TPerlSubParam>()),
      subEnd_(AddParser<TPerlSubEnd>()),
      format_(AddParser<TPerlFormat>()),
      formatStart_(AddParser<TPerlFormatStart>()),
      formatEnd_(AddParser<TPerlFormatEnd>()),
      indication_(AddParser<TPerlIndication>()) {
  // The order of these calls gives the table indexes and must match TPerlParseState, from term at
  // 0 to use at 7, since the index is stored as each line's start state.
  TTokenParserTable* term = AddTable();
  TTokenParserTable* op = AddTable();
  TTokenParserTable* hereDocBody = AddTable();
  TTokenParserTable* subDecl = AddTable();
  TTokenParserTable* formatDecl = AddTable();
  TTokenParserTable* formatBody = AddTable();
  TTokenParserTable* listOp = AddTable();
  TTokenParserTable* use = AddTable();

  // The order here fixes the token IDs, one per kind: keywords_ has six kinds from 11, so
  // variable_ starts at 17. Inserting or moving an entry shifts the constants in PerlTokenIds.h.
  term->Add(commentB_);
  term->Add(string_, {op});
  term->Add(stringQuot_, {op});
  term->Add(match_, {op});
  term->Add(swap_, {op});
  term->Add(trans_, {op});
  term->Add(commentA_);
  term->Add(sub_, {subDecl});
  term->Add(escapeSub_, {subDecl});
  term->Add(format_, {formatDecl});
  term->Add(keywords_, {term, op, listOp, term, term, use});
  term->Add(variable_, {op, op});
  term->Add(escapeMatch_, {op});
  term->Add(hereDoc_, {op});
  term->Add(operation_, {term, op, term});
  term->Add(indicationFunc_, {term, op});
  term->Add(number_, {op});
  // One state per character of "[{(]});": after an opening bracket or ";" a term follows, after a
  // closing one an operator, so the "/" in "$a[0] / 2" is division.
  term->Add(blockMark_, {term, term, term, op, op, op, term});
  term->Add(return_, {hereDocBody});

  // After a term "/" divides and "<<" shifts: no match and no here-document here.
  op->Add(commentB_);
  op->Add(string_);
  op->Add(stringQuot_);
  op->Add(match_);
  op->Add(swap_);
  op->Add(trans_);
  op->Add(commentA_);
  op->Add(sub_, {subDecl});
  op->Add(escapeSub_, {subDecl});
  op->Add(format_, {formatDecl});
  op->Add(keywords_, {term, op, listOp, op, term, use});
  op->Add(variable_);
  op->Add(operation_, {term, op, listOp});
  op->Add(indicationFunc_, {term, op});
  op->Add(number_);
  op->Add(blockMark_, {term, term, term, op, op, op, term});
  op->Add(return_, {hereDocBody});

  hereDocBody->Add(multiLine_, {term});

  subDecl->Add(subIndication_);
  subDecl->Add(subParam_);
  // subEnd_ is the one entry here that names a way out.
  subDecl->Add(subEnd_, {term});

  formatDecl->Add(formatStart_, {formatBody});
  formatDecl->Add(indication_);

  formatBody->Add(formatEnd_, {term});

  // Both tables get equal entries and differ only in index. Strings and variables lead to term,
  // not op, so in "print $fh <<EOT" the "<<" can still open a here-document.
  for (TTokenParserTable* table : {listOp, use}) {
    table->Add(commentB_, {term});
    table->Add(string_, {term});
    table->Add(stringQuot_, {term});
    table->Add(match_, {term});
    table->Add(swap_, {term});
    table->Add(trans_, {term});
    table->Add(commentA_, {term});
    table->Add(sub_, {subDecl});
    table->Add(escapeSub_, {subDecl});
    table->Add(format_, {formatDecl});
    table->Add(keywords_, {term, op, listOp, term, term, use});
    table->Add(variable_, {term, term});
    table->Add(escapeMatch_, {term});
    table->Add(hereDoc_, {term});
    table->Add(operation_, {term, op, term});
    table->Add(indicationFunc_, {term, op});
    table->Add(number_, {op});
    table->Add(blockMark_, {term, term, term, op, op, op, term});
    table->Add(return_, {hereDocBody});
  }
  // Keep new tables and entries above this call.
  Compile();
}

const TProcesserClass& TPerlTokenParseProcesser::Class() {
  // Built on the first call and kept until the program ends, so the returned reference stays
  // valid.
  static const TProcesserClass processerClass{"TPerlTokenParseProcesser", []() -> std::unique_ptr<TTokenParseProcesser> {
                                                return std::make_unique<TPerlTokenParseProcesser>();
                                              }};
  return processerClass;
}

}  // namespace qm
