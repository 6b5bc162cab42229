// The .pm files of the installed perl: every module under the folders of its @INC.
#pragma once

#include <filesystem>
#include <vector>

namespace qm::test {

// Sorted, each file once; empty when perl cannot be run.
std::vector<std::filesystem::path> InstalledPerlModules();

}  // namespace qm::test
