// Fresh, uniquely named temporary files on mkostemp.
#include "platform/os/TempFile.h"

#include <fcntl.h>
#include <stdlib.h>

#include <cerrno>
#include <system_error>

namespace qm {

std::filesystem::path TemporaryDirectory() {
  const char* tmp = std::getenv("TMPDIR");
  return (tmp && *tmp) ? std::filesystem::path(tmp) : std::filesystem::path("/tmp");
}

bool CreateTempFile(const std::filesystem::path& directory, const std::string& prefix, TTempFile& result) {
  std::error_code failed;
  std::filesystem::path folder = std::filesystem::absolute(directory, failed);
  if (failed) folder = directory;
  std::string pattern = (folder / (prefix + "XXXXXX")).string();
  // mkostemp opens O_RDWR | O_CREAT | O_EXCL with mode 0600.
  const int fd = ::mkostemp(pattern.data(), O_CLOEXEC);
  if (fd < 0) return false;
  result.handle = fd;
  result.fileName = pattern;
  return true;
}

}  // namespace qm
