// The base of every token recogniser.
#include "editor/parse/TokenParser.h"

namespace qm {

void TTokenParser::Reset() { ResetCounts(); }

}  // namespace qm
