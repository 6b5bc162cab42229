// The expression a variable hint shows for the word under the mouse in a Perl script.
#pragma once

#include <string>

#include "editor/document/MOXDef.h"

namespace qm {

class TMOXDocument;
class TPerlParamScaner;
class TPerlParserPackage;

struct THintExpressionOptions {
  // The subscripts after a variable belong to the expression.
  bool EnableArrayWatch = true;
  // With them: an element of an array or hash shows the whole array or hash.
  bool ChangeArrayWatch = true;
};

// The expression for a hint at pos of a document the package is attached to: the variable there
// with its subscripts as the options say, empty when pos is on no variable or its subscript
// could change the program's state. start and end receive the variable's range.
std::u16string HintExpression(TPerlParserPackage& package, TPerlParamScaner& scanner, TMOXDocument& document,
                              TLinePosition pos, const THintExpressionOptions& options, TLinePosition& start,
                              TLinePosition& end);

}  // namespace qm
