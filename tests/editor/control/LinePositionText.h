// A text position written as "line:offset" for the analyzers' expectations.
#pragma once

#include <string>

#include "editor/document/MOXDef.h"

namespace qm::test {

inline std::string Describe(TLinePosition pos) { return std::to_string(pos.Index) + ":" + std::to_string(pos.Offset); }

}  // namespace qm::test
