#include "tests/debug/cgi/PerlOracle.h"

#include <gtest/gtest.h>

#include <vector>

#include "foundation/RunAndCapture.h"

namespace qm::test {

bool PerlHasModule(const std::string& module) {
  std::string output;
  return RunAndCapture(std::vector<std::string>{"perl", "-M" + module, "-e", "print 'loaded'"}, {}, output, 60000) &&
         output == "loaded";
}

std::string RunPerl(const std::string& script, const std::string& input) {
  std::string output;
  const bool ran = RunAndCapture(std::vector<std::string>{"perl", "-e", script}, input, output, 120000);
  EXPECT_TRUE(ran) << "perl did not run to its end: " << script;
  return output;
}

std::string MissingModuleMessage(const std::string& module, const std::string& package) {
  return "perl has no " + module + "; install the package " + package + " (scripts/setup)";
}

}  // namespace qm::test
