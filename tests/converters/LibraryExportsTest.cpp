// Each library's dynamic symbol table defines exactly the ten exports and nothing else.
#include <gtest/gtest.h>

#include <set>
#include <sstream>

#include "tests/converters/ConverterLibrary.h"
#include "tests/converters/ProcessOutput.h"

namespace qm::test {
namespace {

// Runs once per converter library, lists the symbols its shared object defines with nm, and
// compares the names with the fixed set of ten, so a missing export fails as surely as an extra
// one.
class LibraryExports : public ::testing::TestWithParam<TConverterCode> {};

TEST_P(LibraryExports, AreExactlyTheTenFunctions) {
  const std::string table = OutputOf({"nm", "-D", "--defined-only", ConverterLibrary(GetParam()).path});
  std::set<std::string> names;
  std::istringstream lines(table);
  std::string address, kind, name;
  // A defined symbol prints as address, kind and name, hence three words a round. Kind T is a
  // global symbol in the code section, so exported data would fail here.
  while (lines >> address >> kind >> name) {
    EXPECT_EQ(kind, "T") << name;
    names.insert(name);
  }
  EXPECT_EQ(names, (std::set<std::string>{"AllocConvInfo", "DeallocConvInfo", "ConvertFromUnicode",
                                          "ConvertFromUnicodeEnd", "ConvertToUnicode", "ConvertToUnicodeEnd",
                                          "GetUnknownCode", "SetUnknownCode", "GetUnknownCodeW", "SetUnknownCodeW"}));
}

INSTANTIATE_TEST_SUITE_P(AllLibraries, LibraryExports, ::testing::ValuesIn(AllConverterCodes()),
                         [](const auto& info) { return ConverterName(info.param); });

}  // namespace
}  // namespace qm::test
