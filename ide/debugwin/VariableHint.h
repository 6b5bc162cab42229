// The value of a variable for its hint: from the variable cache, or asked of the debugger with
// the quick watch and then kept in the cache for the rest of the break.
#pragma once

#include <string>

#include "foundation/CharCode.h"

namespace qm {

class TQuickWatch;
class TVarCache;
struct THintInfo;

// Sets the variable hint's content and makes info show it in the variable hint window class;
// false when the debugger gave no answer at all. code: the code the expression is sent and its
// answer read in (ccUnknown: the script's code, and the answer's detected).
bool PrepareVariableHint(const std::u16string& expression, TCharCode code, TVarCache& cache, TQuickWatch& quickWatch,
                         THintInfo& info);

}  // namespace qm
