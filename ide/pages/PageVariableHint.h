// What a source page asks to show a variable's value as a hint during a break. The debugger's
// windows plug it in; until then the pages show no variable hints.
#pragma once

#include <string>

namespace qm {

struct THintInfo;

class TPageVariableHint {
public:
  virtual ~TPageVariableHint() = default;
  // Variable hints show now: the script is stopped and the user wants them.
  virtual bool Available() const = 0;
  // Makes info show the expression's value (its window class and text); false when there is
  // no value to show.
  virtual bool Prepare(const std::u16string& expression, THintInfo& info) = 0;
};

TPageVariableHint* PageVariableHint();
void SetPageVariableHint(TPageVariableHint* hint);

}  // namespace qm
