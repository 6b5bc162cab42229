// Documents for search tests: text put in with an optional row width, and positions as unit
// indexes of the whole text.
#pragma once

#include <cstdint>
#include <memory>
#include <string_view>

#include "editor/document/MOXDocument.h"

namespace qm::test {

// rowUnits above 0 breaks rows after that many units, so rows continue without line ends.
std::unique_ptr<TMOXDocument> MakeDocument(std::u16string_view text, int32_t rowUnits = 0);

// Units of the whole text before pos, line ends included.
int64_t UnitIndex(TMOXDocument& document, TLinePosition pos);

}  // namespace qm::test
