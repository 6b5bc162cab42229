// The oracle of the randomized search tests: every match found by trying each place of a
// document's text, and the random texts those tests search.
#pragma once

#include <cstdint>
#include <random>
#include <string>
#include <vector>

#include "editor/document/MOXDocument.h"

namespace qm::test {

struct TNaiveOptions {
  bool MatchCase = false;
  bool WholeWord = false;
};

// A document's text, and which of its places lie inside a two-unit line end.
struct TNaiveText {
  std::u16string Units;
  std::vector<bool> InsideLineEnd;  // one more than the units: the end is a place too
};

TNaiveText NaiveTextOf(TMOXDocument& document);

// Unit indexes of every match, in text order.
std::vector<int64_t> NaiveMatches(const TNaiveText& text, const std::u16string& pattern, TNaiveOptions options);

// Letters of both cases, blanks, every line end, surrogate pairs and a lone low half.
std::u16string RandomText(std::mt19937& random, size_t length);

}  // namespace qm::test
