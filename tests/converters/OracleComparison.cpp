// Counts inputs by category and reports the first mismatches in readable form.
#include "tests/converters/OracleComparison.h"

#include <gtest/gtest.h>

#include "tests/converters/ConverterLibrary.h"

namespace qm::test {
namespace {

// Both checks pass their verdict through Count, which tallies the category and decides whether the
// difference is printed. Matching inputs are tallied too, so ExpectCounts can notice inputs that
// moved to another category even when all results agree.
constexpr int kReportedMismatches = 20;

}  // namespace

// Returns true only for a mismatch that should still be described. Mismatches 1 to 20 are; number
// 21 adds the closing notice once and returns false, and later ones are only counted.
bool TOracleComparison::Count(const std::string& category, bool same) {
  ++counts_[category];
  if (same) return false;
  ++mismatches_;
  if (mismatches_ == kReportedMismatches + 1) ADD_FAILURE() << what_ << ": further mismatches not shown";
  return mismatches_ <= kReportedMismatches;
}

void TOracleComparison::CheckDecoded(const std::string& category, std::string_view input, std::u16string_view expected,
                                     std::u16string_view actual) {
  if (Count(category, expected == actual)) {
    ADD_FAILURE() << what_ << " [" << category << "] " << DescribeBytes(input) << ": expected "
                  << DescribeUnits(expected) << ", got " << DescribeUnits(actual);
  }
}

void TOracleComparison::CheckEncoded(const std::string& category, std::u16string_view input, std::string_view expected,
                                     std::string_view actual) {
  if (Count(category, expected == actual)) {
    ADD_FAILURE() << what_ << " [" << category << "] " << DescribeUnits(input) << ": expected "
                  << DescribeBytes(expected) << ", got " << DescribeBytes(actual);
  }
}

void TOracleComparison::ExpectCounts(const std::map<std::string, int>& expected) const {
  EXPECT_EQ(counts_, expected) << what_;
}

}  // namespace qm::test
