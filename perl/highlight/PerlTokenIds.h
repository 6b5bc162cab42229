// The states of the Perl tokenizer and the token IDs of its parsers. The colour options and the
// analyzers depend on these numbers.
#pragma once

#include <cstdint>

#include "editor/parse/TokenRun.h"

namespace qm {

// The table index stored as each line's start state.
enum class TPerlParseState : TParseState {
  pstTerm = 0,          // a term is expected
  pstOperator = 1,      // after a term
  pstHereDocBody = 2,
  pstSubDecl = 3,
  pstFormatDecl = 4,
  pstFormatBody = 5,
  pstListOperator = 6,  // after map, print and the like
  pstUse = 7,
};
inline constexpr int kPerlParseStateCount = 8;

// Token IDs, numbered from the order of the term state's table and then the others'.
inline constexpr TTokenId kPerlCommentB = 1;   // POD block
inline constexpr TTokenId kPerlString = 2;
inline constexpr TTokenId kPerlStringQuot = 3;  // q qq qw qx qr
inline constexpr TTokenId kPerlMatch = 4;       // m
inline constexpr TTokenId kPerlSwap = 5;        // s y
inline constexpr TTokenId kPerlTrans = 6;       // tr
inline constexpr TTokenId kPerlCommentA = 7;    // # comment
inline constexpr TTokenId kPerlSub = 8;
inline constexpr TTokenId kPerlEscapeSub = 9;   // BEGIN END INIT CHECK
inline constexpr TTokenId kPerlFormat = 10;
inline constexpr TTokenId kPerlKeywords = 11;   // + keyword group, 11 .. 16
inline constexpr TTokenId kPerlVariable = 17;   // 17 variable, 18 special variable
inline constexpr TTokenId kPerlSpecialVariable = 18;
inline constexpr TTokenId kPerlEscapeMatch = 19;  // / or ? delimited match
inline constexpr TTokenId kPerlHereDoc = 20;      // here-document introducer
inline constexpr TTokenId kPerlOperation = 21;    // 21 operator, 22 ++ or --, 23 file test
inline constexpr TTokenId kPerlIncrement = 22;
inline constexpr TTokenId kPerlFileTest = 23;
inline constexpr TTokenId kPerlIndicationFunc = 24;  // 24 bareword, 25 &-call
inline constexpr TTokenId kPerlAmpersandCall = 25;
inline constexpr TTokenId kPerlNumber = 26;
inline constexpr TTokenId kPerlBlockMark = 27;  // + position in "[{(]});", 27 .. 33
inline constexpr TTokenId kPerlReturn = 34;
inline constexpr TTokenId kPerlMultiLine = 35;  // here-document bodies
inline constexpr TTokenId kPerlSubIndication = 36;
inline constexpr TTokenId kPerlSubParam = 37;
inline constexpr TTokenId kPerlSubEnd = 38;
inline constexpr TTokenId kPerlFormatStart = 39;
inline constexpr TTokenId kPerlIndication = 40;
inline constexpr TTokenId kPerlFormatEnd = 41;
inline constexpr TTokenId kPerlTokenIdCount = 42;

// A # comment or a POD block.
constexpr bool IsPerlComment(TTokenId id) { return id == kPerlCommentA || id == kPerlCommentB; }

}  // namespace qm
