/*
 * Picks the state home from XDG_STATE_HOME or the home folder, creates the program's own folder in
 * it and returns that path once it proves to be a real directory owned by the effective user.
 */
#include "platform/os/StateDirectory.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <system_error>

#include "platform/os/HomeFolder.h"

namespace qm {

namespace {

std::filesystem::path StateHome() {
  // A relative XDG_STATE_HOME is invalid and ignored, as the base-directory rules say.
  if (const char* xdg = std::getenv("XDG_STATE_HOME"); xdg && xdg[0] == '/') return xdg;
  const std::filesystem::path home = HomeFolder();
  if (home.empty()) throw EStateDirectoryError("Cannot find the state directory: HOME is not set");
  return home / ".local" / "state";
}

}  // namespace

std::filesystem::path StateDirectory() {
  const std::filesystem::path home = StateHome();
  std::error_code ignored;
  // The error is dropped because a missing parent makes the mkdir below fail, and that failure is
  // raised with the path and errno.
  std::filesystem::create_directories(home, ignored);
  const std::filesystem::path directory = home / "quarnel-mill";
  if (::mkdir(directory.c_str(), 0700) != 0 && errno != EEXIST)
    throw EStateDirectoryError::Fmt("Cannot create the state directory %s: %s", directory.string(),
                                    std::strerror(errno));
  struct stat info {};
  // lstat does not follow links, so a symbolic link under this name is refused even when it points
  // to a directory.
  if (::lstat(directory.c_str(), &info) != 0 || !S_ISDIR(info.st_mode))
    throw EStateDirectoryError::Fmt("The state directory %s is not a directory", directory.string());
  if (info.st_uid != ::geteuid())
    throw EStateDirectoryError::Fmt("The state directory %s belongs to another user", directory.string());
  return directory;
}

}  // namespace qm
