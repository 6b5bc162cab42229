#include "platform/os/TempFile.h"

#include <fcntl.h>
#include <stdlib.h>

#include <cerrno>

namespace qm {

std::filesystem::path TemporaryDirectory() {
  const char* tmp = std::getenv("TMPDIR");
  return (tmp && *tmp) ? std::filesystem::path(tmp) : std::filesystem::path("/tmp");
}

bool CreateTempFile(const std::filesystem::path& directory, const std::string& prefix, TTempFile& result) {
  std::string pattern = (directory / (prefix + "XXXXXX")).string();
  const int fd = ::mkostemp(pattern.data(), O_CLOEXEC);
  if (fd < 0) return false;
  result.handle = fd;
  result.fileName = pattern;
  return true;
}

}  // namespace qm
