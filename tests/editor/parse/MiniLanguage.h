// A small language for the framework's tests. States: 0 code, 1 after a term, 2 directive.
//   "..."      string (claimed, may span lines; "\" escapes)          -> 1
//   #...       comment to the line end (claimed)                        stays
//   <<<...>>>  block (a candidate that may span lines; words inside it win) -> 1
//   words      letters, not after a letter or digit; "kw" is kind 1      -> 1, "kw" -> 0
//   digits     in state 0 -> 1, in state 1 -> 0 (one parser, two tables)
//   !          empty token                                              -> 2
//   in state 2: capitals -> 0, strings -> 0
#pragma once

#include <memory>

#include "editor/parse/ParserPackage.h"
#include "editor/parse/TokenParseProcesser.h"

namespace qm::test {

// Token IDs of the mini language.
enum TMiniId : TTokenId {
  kMiniString = 1,
  kMiniComment = 2,
  kMiniBlock = 3,
  kMiniWord = 4,
  kMiniKeyword = 5,
  kMiniDigits = 6,
  kMiniBang = 7,
  kMiniCapitals = 8,
  kMiniIdCount = 9,
};

class TMiniProcesser : public TTokenParseProcesser {
public:
  TMiniProcesser();
  static const TProcesserClass& Class();
};

// Per-package data of the word parser: counts the words it recognised while selected.
struct TWordTally : TParserData {
  int Words = 0;
};

class TMiniPackage : public TParserPackage {
public:
  TMiniPackage() : TParserPackage(TMiniProcesser::Class()) {}
  int WordsSeen() const;
};

// A language whose one parser recognises an empty token at "@" and stays: each "@" would be
// examined for ever.
class TLoopProcesser : public TTokenParseProcesser {
public:
  TLoopProcesser();
  static const TProcesserClass& Class();
};

}  // namespace qm::test
