// Exhaustive comparison of a library with an oracle: every input falls into one named category
// (the oracle's own answer, or a documented difference with its own expected result), and the
// number of inputs in each category is part of what is checked.
#pragma once

#include <map>
#include <string>
#include <string_view>
#include <utility>

namespace qm::test {

class TOracleComparison {
public:
  explicit TOracleComparison(std::string what) : what_(std::move(what)) {}

  // Counts a decoded input (bytes) under `category` and reports a difference of units.
  void CheckDecoded(const std::string& category, std::string_view input, std::u16string_view expected,
                    std::u16string_view actual);
  // Counts an encoded input (units) under `category` and reports a difference of bytes.
  void CheckEncoded(const std::string& category, std::u16string_view input, std::string_view expected,
                    std::string_view actual);
  // The categories met and how many inputs fell into each.
  void ExpectCounts(const std::map<std::string, int>& expected) const;

private:
  bool Count(const std::string& category, bool same);
  std::string what_;
  std::map<std::string, int> counts_;
  int mismatches_ = 0;
};

}  // namespace qm::test
