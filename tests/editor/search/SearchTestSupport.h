// Documents for search tests: text put in with an optional row width, positions as unit indexes
// of the whole text, and every match a searcher finds.
#pragma once

#include <cstdint>
#include <memory>
#include <random>
#include <string>
#include <string_view>
#include <vector>

#include "editor/document/MOXDocument.h"
#include "editor/search/TextSearcher.h"
#include "tests/editor/search/NaiveSearch.h"

namespace qm::test {

// rowUnits above 0 breaks rows after that many units, so rows continue without line ends.
std::unique_ptr<TMOXDocument> MakeDocument(std::u16string_view text, int32_t rowUnits = 0);

// The text written to a file as UTF-16LE and loaded from there in a store of those sizes, so
// that its rows' texts lie in the store's text file as read.
std::unique_ptr<TMOXDocument> LoadDocument(const std::u16string& text, int32_t rowUnits, const TDocumentListSizes& sizes);

// Random text whose every CR and LF is part of a CR LF: a loaded document takes the file's line
// end for its own and keeps other CRs and LFs as text, which the naive search would count as
// line ends.
std::u16string RandomCrLfText(std::mt19937& random, size_t length);

// Units of the whole text before pos, line ends included.
int64_t UnitIndex(TMOXDocument& document, TLinePosition pos);

// A place to start or end a search: the index moved back off the middle of a two-unit line end.
int64_t PlaceAt(const TNaiveText& text, int64_t index);
TLinePosition PositionOf(TMOXDocument& document, int64_t index);
// The naive answer for a search of [from, to]: the first match forward, the last one backward;
// -1 for none.
int64_t ExpectedMatch(const std::vector<int64_t>& matches, int64_t length, int64_t from, int64_t to, bool forward);

// One search of [from, to] in the direction given: the unit index of the match found, -1 for none.
int64_t SearchOnce(TTextSearcher& searcher, TMOXDocument& document, int64_t from, int64_t to, bool forward);

// Gives the searcher the document, the pattern and the options.
void Configure(TTextSearcher& searcher, TMOXDocument& document, const std::u16string& pattern, TNaiveOptions options);

// Every match of the searcher's pattern in the whole document as unit indexes, found by searching
// forward from each match or backward from each, in text order.
std::vector<int64_t> ForwardMatches(TTextSearcher& searcher, TMOXDocument& document);
std::vector<int64_t> BackwardMatches(TTextSearcher& searcher, TMOXDocument& document);

}  // namespace qm::test
