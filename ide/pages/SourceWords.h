// What a source page makes of the words of its script: the expression a variable hint shows for
// the word under the mouse, and the help page of the word at the caret.
#pragma once

#include <filesystem>
#include <string>
#include <string_view>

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

// The word's help page: help/Perl_<word>.html under the share folder when the word is made of
// ASCII letters, digits, "_" and ":" only and that page exists, else the help index; empty when
// neither exists. The word is cut at its first line break and trimmed first.
std::filesystem::path PerlHelpPage(const std::filesystem::path& shareFolder, std::u16string_view word);

// Opens the word's help page in the desktop's browser; false when there is none.
bool ShowPerlHelp(std::u16string_view word);

}  // namespace qm
