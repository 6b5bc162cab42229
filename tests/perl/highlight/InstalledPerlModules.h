// The .pm files of the installed perl: every module under the folders of its @INC.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace qm::test {

// Sorted, each file once; empty when perl cannot be run.
std::vector<std::filesystem::path> InstalledPerlModules();
// Their text one after another, each ending in a line end; empty when there are none.
std::string InstalledPerlModulesText();

}  // namespace qm::test
