// The standard output of a command the tests run (nm, the table generator).
#pragma once

#include <string>
#include <vector>

namespace qm::test {

// Runs argv[0] with the other words as its arguments; fails the test when it does not exit with 0.
std::string OutputOf(const std::vector<std::string>& argv);

}  // namespace qm::test
