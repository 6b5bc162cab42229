/*
 * Splits the folder list in place and probes the folders on disk one by one until a runnable file
 * turns up.
 */
#include "ide/dialogs/PerlDetection.h"

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <system_error>

namespace qm {

std::string FindProgramInPath(std::string_view pathList, std::string_view name) {
  if (name.empty()) return {};
  size_t start = 0;
  // "/bin:/usr/bin" has 13 characters: the folders are 0 to 4 and 5 to 13, then start becomes 14
  // and the loop ends.
  while (start <= pathList.size()) {
    size_t end = pathList.find(':', start);
    if (end == std::string_view::npos) end = pathList.size();
    const std::string_view folder = pathList.substr(start, end - start);
    start = end + 1;
    if (folder.empty()) continue;
    const std::filesystem::path candidate = std::filesystem::path(folder) / name;
    std::error_code error;
    // The error_code overload makes a missing folder a plain miss instead of an exception. access
    // alone would also accept a directory.
    if (std::filesystem::is_regular_file(candidate, error) && access(candidate.c_str(), X_OK) == 0)
      return candidate.lexically_normal().string();
  }
  return {};
}

std::string DetectPerl() {
  const char* path = std::getenv("PATH");
  return path ? FindProgramInPath(path, "perl") : std::string();
}

}  // namespace qm
