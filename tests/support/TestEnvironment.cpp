/*
 * Moves whole files in and out of strings as raw bytes, without newline translation.
 */
#include "tests/support/TestEnvironment.h"

#include <fstream>
#include <sstream>

namespace qm::test {

std::string ReadWholeFile(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream bytes;
  // A file that is empty or cannot be opened gives an empty string.
  bytes << in.rdbuf();
  return bytes.str();
}

void WriteWholeFile(const std::filesystem::path& path, const std::string& bytes) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out << bytes;
}

}  // namespace qm::test
