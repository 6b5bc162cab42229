#include "platform/os/AtomicFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <string>
#include <system_error>

namespace qm {

namespace {

// The file that a write through path really changes: links are followed to their end.
std::filesystem::path ResolveTarget(const std::filesystem::path& path) {
  std::error_code error;
  std::filesystem::path target = path;
  for (int hops = 0; hops < 40 && std::filesystem::is_symlink(target, error); ++hops) {
    const std::filesystem::path link = std::filesystem::read_symlink(target, error);
    if (error) break;
    target = link.is_absolute() ? link : target.parent_path() / link;
  }
  return target;
}

// Read from /proc so that other threads creating files never see a changed umask; the
// set-and-restore fallback is only for kernels without the field.
mode_t CurrentUmask() {
  std::ifstream status("/proc/self/status");
  std::string line;
  while (std::getline(status, line)) {
    if (line.rfind("Umask:", 0) == 0) return static_cast<mode_t>(std::strtoul(line.c_str() + 6, nullptr, 8) & 0777);
  }
  const mode_t mask = ::umask(0);
  ::umask(mask);
  return mask;
}

void SyncFolder(const std::filesystem::path& folder, const std::filesystem::path& path) {
  const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) {
    const int code = errno;
    RaiseSystemError(EWriteError::Fmt("Cannot write the folder of \"%s\" to the disk. %s", path.string(),
                                      std::strerror(code)),
                     code);
  }
  const int result = ::fsync(fd);
  const int code = errno;
  ::close(fd);
  // Some file systems cannot sync a folder at all; their renames are as durable as they get.
  if (result != 0 && code != EINVAL && code != ENOTSUP)
    RaiseSystemError(EWriteError::Fmt("Cannot write the folder of \"%s\" to the disk. %s", path.string(),
                                      std::strerror(code)),
                     code);
}

}  // namespace

void SaveFileAtomically(const std::filesystem::path& path, const std::function<void(TStream&)>& write,
                        int newFileMode) {
  const std::filesystem::path target = ResolveTarget(path);
  const std::filesystem::path folder = target.has_parent_path() ? target.parent_path() : ".";

  mode_t mode = static_cast<mode_t>(newFileMode) & ~CurrentUmask();
  struct stat existing {};
  if (::stat(target.c_str(), &existing) == 0) mode = existing.st_mode & 07777;

  std::string pattern = (folder / ("." + target.filename().string() + ".XXXXXX")).string();
  const int fd = ::mkostemp(pattern.data(), O_CLOEXEC);
  if (fd < 0) {
    const int code = errno;
    RaiseSystemError(EFCreateError::Fmt("Cannot create file \"%s\". %s", path.string(), std::strerror(code)), code);
  }
  const std::filesystem::path temporary = pattern;
  try {
    THandleStream stream(fd);
    write(stream);
    if (::fchmod(fd, mode) != 0) {
      const int code = errno;
      RaiseSystemError(EWriteError::Fmt("Cannot set the mode of \"%s\". %s", path.string(), std::strerror(code)), code);
    }
    // Flush syncs the bytes and the mode to the disk before the name points at them: after a
    // power loss the file is then the old one or the whole new one, never an empty or partial one.
    stream.Flush();
    if (::rename(temporary.c_str(), target.c_str()) != 0) {
      const int code = errno;
      RaiseSystemError(EWriteError::Fmt("Cannot replace file \"%s\". %s", path.string(), std::strerror(code)), code);
    }
  } catch (...) {
    ::unlink(temporary.c_str());
    throw;
  }
  // The rename itself lives in the folder: without this a power loss can bring the old file back.
  // The new file is in place by now, so a failure here says the save may not last.
  SyncFolder(folder, path);
}

}  // namespace qm
