// The committed table units are what tools/gen_converter_tables writes from this machine's iconv.
#include <gtest/gtest.h>

#include "tests/converters/ProcessOutput.h"
#include "tests/support/TestEnvironment.h"

namespace qm::test {
namespace {

// Runs the table generator once per code and compares its whole output with the committed source,
// so a hand edit, a generator change or a different iconv mapping fails the test.
struct TTableUnit {
  const char* code;
  const char* file;
};

class GeneratedTables : public ::testing::TestWithParam<TTableUnit> {};

TEST_P(GeneratedTables, MatchTheCommittedUnit) {
  const std::string generated = OutputOf({QM_GEN_CONVERTER_TABLES_PATH, GetParam().code});
  const std::string committed = ReadWholeFile(std::string(QM_CONVERTERS_SOURCE_DIR) + "/" + GetParam().file);
  // A plain comparison keeps a mismatch from printing both files in full.
  EXPECT_TRUE(generated == committed) << GetParam().file << " differs from what gen_converter_tables "
                                      << GetParam().code << " writes; regenerate it";
}

// The code is both generator argument and test name, so it must be unique and alphanumeric.
INSTANTIATE_TEST_SUITE_P(EachCode, GeneratedTables,
                         ::testing::Values(TTableUnit{"sjis", "SjisTables.cpp"}, TTableUnit{"euc", "EucTables.cpp"},
                                           TTableUnit{"jis", "JisTables.cpp"}),
                         [](const auto& info) { return std::string(info.param.code); });

}  // namespace
}  // namespace qm::test
