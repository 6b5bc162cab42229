// The naive search and the random texts of the randomized search tests.
#include "tests/editor/search/NaiveSearch.h"

#include <iterator>

#include "editor/search/MatchNeighbours.h"
#include "editor/search/TextSearcher.h"
#include "tests/editor/document/DocumentTestSupport.h"

namespace qm::test {

namespace {

// Finds matches by comparing the pattern at every place of a document's flattened text, as a slow
// reference for the real searchers. NaiveTextOf takes the text and marks the places between a CR
// and its LF; NaiveMatches then drops candidates that touch such a place, split a surrogate pair
// or fail the word rule. Case folding and word separators come from the search code itself, so an
// error in those shared functions would not show up as a difference.
bool BoundsWordAt(const std::u16string& text, size_t at) {
  return text[at] == u'\n' || text[at] == u'\r' || IsWordSeparator(text[at]);
}

bool UnitsEqual(char16_t a, char16_t b, bool matchCase) {
  return matchCase ? a == b : TTextSearcher::FoldCase(a) == TTextSearcher::FoldCase(b);
}

}  // namespace

TNaiveText NaiveTextOf(TMOXDocument& document) {
  TNaiveText text{DocumentText(document), {}};
  text.InsideLineEnd.assign(text.Units.size() + 1, false);
  // Which CR and LF pair up is the document's choice, read from its rows.
  size_t at = 0;
  for (int32_t row = 0; row < document.LineCount(); ++row) {
    const TLineRecord& record = *document.GetLineRecord(row);
    at += record.Length;
    // For "ab" ended by CR LF, at is 2 here, so place 3, between the CR and the LF, is marked.
    if (kLineEndChars[record.EndKind] == 2) text.InsideLineEnd[at + 1] = true;
    at += static_cast<size_t>(kLineEndChars[record.EndKind]);
  }
  return text;
}

std::vector<int64_t> NaiveMatches(const TNaiveText& text, const std::u16string& pattern, TNaiveOptions options) {
  const std::u16string& units = text.Units;
  std::vector<int64_t> matches;
  const size_t m = pattern.size();
  // An empty pattern never enters the loop. Adding m to i, not subtracting it from the size, keeps
  // a pattern longer than the text from wrapping the unsigned value.
  for (size_t i = 0; m > 0 && i + m <= units.size(); ++i) {
    bool equal = true;
    for (size_t j = 0; equal && j < m; ++j) equal = UnitsEqual(units[i + j], pattern[j], options.MatchCase);
    if (!equal || text.InsideLineEnd[i] || text.InsideLineEnd[i + m]) continue;
    const bool splitsStart = i > 0 && IsHighSurrogate(units[i - 1]) && IsLowSurrogate(units[i]);
    const bool splitsEnd = i + m < units.size() && IsHighSurrogate(units[i + m - 1]) && IsLowSurrogate(units[i + m]);
    if (splitsStart || splitsEnd) continue;
    if (options.WholeWord &&
        !((i == 0 || BoundsWordAt(units, i - 1)) && (i + m == units.size() || BoundsWordAt(units, i + m))))
      continue;
    matches.push_back(static_cast<int64_t>(i));
  }
  return matches;
}

std::u16string RandomText(std::mt19937& random, size_t length) {
  static const std::u16string pieces[] = {u"a",  u"b",  u"A",   u"B",   u"ab", u" ", u" ",
                                          u"\t", u"\n", u"\r\n", u"\r", u"\xD83D\xDE00", u"\xDE00"};
  // Each piece is equally likely, and the blank is listed twice, so it is drawn twice as often as
  // any other.
  std::uniform_int_distribution<size_t> pick(0, std::size(pieces) - 1);
  std::u16string text;
  while (text.size() < length) text += pieces[pick(random)];
  return text;
}

}  // namespace qm::test
