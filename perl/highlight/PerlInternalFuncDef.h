// The word lists of Perl's built-in functions and reserved words, by keyword group.
#pragma once

#include <string_view>
#include <vector>

#include "perl/highlight/TokenSearcher.h"

namespace qm {

// The group a word is looked up under; it becomes the keyword token's kind.
enum class TPerlKeywordGroup : int {
  kgListFunction = 0,   // functions that take a list
  kgNoArgFunction = 1,  // functions that take no argument
  kgMapPrint = 2,       // map and print, after which a list operator's state follows
  kgWordOperator = 3,   // named operators and declarations
  kgControl = 4,        // control words and low-precedence logic
  kgUse = 5,
};
inline constexpr int kPerlKeywordGroupCount = 6;

// The words of a group, in the lists' order.
const std::vector<std::u16string_view>& PerlWords(TPerlKeywordGroup group);
// Fills a searcher with the words of every group, each word's value being its group.
void BuildPerlKeywordSearcher(TTokenSearcher& searcher);

}  // namespace qm
