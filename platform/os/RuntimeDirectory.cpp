// Finds, creates and vets the per-user runtime directory.
#include "platform/os/RuntimeDirectory.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <string>

#include "platform/os/TempFile.h"

namespace qm {

namespace {

bool IsDirectory(const char* path) {
  struct stat info {};
  return ::stat(path, &info) == 0 && S_ISDIR(info.st_mode);
}

// XDG_RUNTIME_DIR must be absolute and exist already, because the mkdir in RuntimeDirectory makes
// just the last path component. The fallback name carries the effective user id, which keeps users
// of one temporary directory apart.
std::filesystem::path ChooseDirectory() {
  const char* runtime = std::getenv("XDG_RUNTIME_DIR");
  if (runtime && runtime[0] == '/' && IsDirectory(runtime)) return std::filesystem::path(runtime) / "quarnel-mill";
  return TemporaryDirectory() / ("quarnel-mill-" + std::to_string(::geteuid()));
}

}  // namespace

std::filesystem::path RuntimeDirectory() {
  const std::filesystem::path directory = ChooseDirectory();
  // A directory left by an earlier run gives EEXIST, which is accepted here; the checks below then
  // decide whether it may be used.
  if (::mkdir(directory.c_str(), 0700) != 0 && errno != EEXIST)
    throw ERuntimeDirectoryError::Fmt("Cannot create the runtime directory %s: %s", directory.string(),
                                      std::strerror(errno));
  // lstat, so that a symbolic link planted in a shared temporary directory is refused too.
  struct stat info {};
  if (::lstat(directory.c_str(), &info) != 0)
    throw ERuntimeDirectoryError::Fmt("Cannot read the runtime directory %s: %s", directory.string(),
                                      std::strerror(errno));
  if (!S_ISDIR(info.st_mode))
    throw ERuntimeDirectoryError::Fmt("The runtime directory %s is not a directory", directory.string());
  if (info.st_uid != ::geteuid())
    throw ERuntimeDirectoryError::Fmt("The runtime directory %s belongs to another user", directory.string());
  // The mask 077 covers the group and other permission bits: 0700 passes, while 0750 leaves 050
  // and is refused.
  if ((info.st_mode & 077) != 0)
    throw ERuntimeDirectoryError::Fmt("The runtime directory %s is open to other users", directory.string());
  return directory;
}

std::string RuntimeFileName(const std::string& name) {
  static const char kHex[] = "0123456789ABCDEF";
  std::string safe;
  // Read as unsigned, byte 0xE9 gives the indexes 14 and 9; a negative char would shift to an
  // index outside kHex.
  for (const unsigned char c : name) {
    if ((c >= '0' && c <= '9') || (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || c == '.' || c == '_' ||
        c == '-') {
      safe += static_cast<char>(c);
    } else {
      // The percent sign is escaped too, which keeps names distinct: "a/b" becomes "a%2Fb", while
      // "a%2Fb" becomes "a%252Fb".
      safe += '%';
      safe += kHex[c >> 4];
      safe += kHex[c & 15];
    }
  }
  return safe;
}

}  // namespace qm
