// Every test process works in a private temporary folder with its own registry database,
// set up before any test runs, so tests never touch the user's settings or each other.
#pragma once

#include <filesystem>
#include <string>

namespace qm::test {

// The private folder of this test process; $TMPDIR points at it too.
const std::filesystem::path& TestFolder();

std::string ReadWholeFile(const std::filesystem::path& path);
void WriteWholeFile(const std::filesystem::path& path, const std::string& bytes);

}  // namespace qm::test
