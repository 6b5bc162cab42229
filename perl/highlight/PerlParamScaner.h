// Finds, for a value hint, the variable under the mouse and the subscript written after it,
// and judges whether the subscript may be evaluated.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "editor/document/MOXDef.h"
#include "perl/highlight/PerlTokenRecorder.h"
#include "perl/highlight/TokenWalker.h"

namespace qm {

class TMOXDocument;

class TPerlParamScaner {
public:
  // Characters a walk takes at most, comments and blanks included: a hint must not parse and
  // copy the rest of a document after an unclosed bracket or a long comment.
  static constexpr int64_t kMaxWalkLength = 4096;

  TPerlParamScaner();
  TPerlParamScaner(const TPerlParamScaner&) = delete;
  TPerlParamScaner& operator=(const TPerlParamScaner&) = delete;

  // Not owned. Only a document with the Perl parser package attached has variables to find.
  void SetDocument(TMOXDocument* document) { walker_.SetDocument(document); }

  // From an opening bracket at pos back over comments and blanks to a variable: Found, and
  // the found range is the variable's.
  bool FindBracketVariable(TLinePosition pos);
  // From pos, the end of a variable, over comments and blanks to the first bracket group:
  // HasSubscript when it closes, with its text and judgement.
  void ScanVariable(TLinePosition pos);

  bool Found() const { return found_; }
  TLinePosition FoundStart() const { return foundStart_; }
  TLinePosition FoundEnd() const { return foundEnd_; }
  bool HasSubscript() const { return hasSubscript_; }
  bool Unsafe() const { return unsafe_; }
  // The subscript as written, blanks folded, brackets included: empty unless HasSubscript
  // and not Unsafe, so that what a hint evaluates can never change the program's state.
  const std::u16string& SubscriptText() const { return subscript_; }

private:
  bool HasPerlPackage() const;
  void BracketToken(TTokenWalker& walker, bool& goOn, const TWalkedToken& token);
  void SubscriptToken(TTokenWalker& walker, bool& goOn, const TWalkedToken& token);
  // False, with the walk ended, once the walk would exceed its length.
  bool Within(bool& goOn, const TWalkedToken& token);
  std::u16string TextOf(const TWalkedToken& token);

  TTokenWalker walker_;
  TPerlTokenRecorder recorder_;
  // The closing bracket IDs expected, innermost last.
  std::vector<TTokenId> brackets_;
  int64_t walked_ = 0;
  bool found_ = false;
  bool hasSubscript_ = false;
  bool unsafe_ = false;
  TLinePosition foundStart_;
  TLinePosition foundEnd_;
  std::u16string subscript_;
};

}  // namespace qm
