// Documents for search tests: text put in with an optional row width, positions as unit indexes
// of the whole text, and every match a searcher finds.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "editor/document/MOXDocument.h"
#include "editor/search/TextSearcher.h"
#include "tests/editor/search/NaiveSearch.h"

namespace qm::test {

// rowUnits above 0 breaks rows after that many units, so rows continue without line ends.
std::unique_ptr<TMOXDocument> MakeDocument(std::u16string_view text, int32_t rowUnits = 0);

// Units of the whole text before pos, line ends included.
int64_t UnitIndex(TMOXDocument& document, TLinePosition pos);

// Gives the searcher the document, the pattern and the options.
void Configure(TTextSearcher& searcher, TMOXDocument& document, const std::u16string& pattern, TNaiveOptions options);

// Every match of the searcher's pattern in the whole document as unit indexes, found by searching
// forward from each match or backward from each, in text order.
std::vector<int64_t> ForwardMatches(TTextSearcher& searcher, TMOXDocument& document);
std::vector<int64_t> BackwardMatches(TTextSearcher& searcher, TMOXDocument& document);

}  // namespace qm::test
