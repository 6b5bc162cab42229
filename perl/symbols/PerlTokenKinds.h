// The numbers that the code explorer's Perl tokenizer reports: the categories of its token
// classes, the keyword classes, and the kinds of its name and statement events.
#pragma once

#include <cstdint>

namespace qm {

// Given to each token class as its TToken::Category.
enum class TPerlCategory : int32_t {
  BareWord = 0,  // also the line-end tokens
  Keyword = 1,
  Variable = 4,
  Operation = 6,
  BlockMark = 8,
  Number = 9,
  String = 10,
  Match = 11,
  Comment = 12,
  Pod = 13,
  HereDoc = 14,
  SubParam = 18,
};

// The kind of a keyword, from its place in the keyword list and from single words.
enum class TPerlKeywordClass : int32_t {
  Function = 0,      // up to "write"
  NoOperand = 1,     // after "write" up to "wantarray": an operator follows
  ListOperator = 2,  // after "wantarray" up to the word before "sort"
  Other = 3,         // "sort" and later
  Sub = 4,
  Package = 5,
  Format = 6,
  Local = 7,
  My = 8,
  Our = 9,
  SpecialBlock = 10,  // BEGIN END INIT CHECK AUTOLOAD
  For = 11,
  Foreach = 12,
  Continue = 13,
};
inline constexpr int32_t kPerlKeywordClassCount = 14;

enum class TPerlNameKind : int32_t {
  BareWord = 0,  // also a name called with "&" and the line-end token
  Keyword = 1,   // keywords of the classes Function, NoOperand, ListOperator and Format
  OtherKeyword = 2,
  Label = 3,  // a bare word closed by one ":"
  Variable = 4,
  SpecialVariable = 5,  // also the bare word "_"
  Operation = 6,
  FileTest = 7,
  Character = 8,  // block marks: brackets and ";"
  Number = 9,
  String = 10,
  Match = 11,
  Comment = 12,
  Pod = 13,
  HereDoc = 14,
  HereDocBody = 15,
  FormatBody = 16,
  SubName = 17,  // also the special blocks
  SubParam = 18,
  SubAttribute = 19,
  PackageName = 20,
};

enum class TPerlStatementKind : int32_t {
  Start = 0,
  End = 1,
  LocalStart = 2,
  LocalEnd = 3,
  MyStart = 4,
  MyEnd = 5,
  OurStart = 6,
  OurEnd = 7,
  For = 8,
  Foreach = 9,
  Continue = 10,
};

// Kinds of the tokens that the parser's rules single out.
namespace perlkind {
constexpr int32_t kVariablePlain = 0, kVariableSpecial = 1, kVariableAmpersand = 2;
constexpr int32_t kWordPlain = 0, kWordQualified = 1, kWordLabel = 2, kWordUnderscore = 3;
constexpr int32_t kOperation = 0, kOperationIncDec = 1, kOperationFileTest = 2, kOperationAssign = 3;
constexpr int32_t kMarkOpenSquare = 0, kMarkCloseSquare = 1, kMarkOpenBrace = 2, kMarkCloseBrace = 3,
                  kMarkOpenParen = 4, kMarkCloseParen = 5, kMarkSemicolon = 6;
constexpr int32_t kReturnHereDoc = 0, kReturnFormat = 1;
}  // namespace perlkind

}  // namespace qm
