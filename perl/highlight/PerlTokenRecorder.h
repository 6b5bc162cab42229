// The tokens of a subscript met after a variable, cleaned for display and judged: a value hint
// evaluates only a subscript that cannot change the program's state.
#pragma once

#include <cstdint>
#include <vector>

#include "editor/parse/TokenRun.h"
#include "perl/highlight/TokenRecorder.h"
#include "perl/highlight/TokenSearcher.h"

namespace qm {

enum class TPerlRecordClass : uint8_t {
  rcNotAllowed = 0,
  rcAllowed = 1,   // plain text, inert strings, variables, brackets, numbers
  rcOperator = 2,  // allowed unless it assigns, steps or binds
};

class TPerlTokenRecorder : public TTokenRecorder {
public:
  TPerlTokenRecorder();

  // Drops comments, and single blanks after an opening bracket, before a closing one or after
  // another blank.
  void Clean();
  // Sets Unsafe from the first token that could change state when evaluated; a hash subscript
  // holding one bare word only is a constant key.
  void Judge();
  bool Unsafe() const { return unsafe_; }

  TPerlRecordClass ClassOf(TTokenId id);

private:
  bool IsUnsafe(const TRecordedToken& token);
  bool IsLoneBareKey() const;

  // Built on first use.
  std::vector<TPerlRecordClass> classes_;
  TTokenSearcher unsafeOperators_;
  bool unsafe_ = false;
};

}  // namespace qm
