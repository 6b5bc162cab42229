// Backup names and copies.
#include "ide/documents/BackupFile.h"

#include <sys/stat.h>

#include <cerrno>
#include <filesystem>

#include "platform/os/AtomicFile.h"
#include "platform/rtl/FileStream.h"

namespace qm {

namespace {

// Where the extension's dot stands in fileName, or npos for a name without extension.
std::string::size_type ExtensionDot(const std::string& fileName) {
  const auto nameStart = fileName.rfind('/');
  const auto first = nameStart == std::string::npos ? 0 : nameStart + 1;
  const auto dot = fileName.rfind('.');
  // A dot before first belongs to a folder: in /a.b/make the dot is at 2 and first is 5, so there
  // is no extension. A dot at first itself, as in .profile, does not start one either.
  if (dot == std::string::npos || dot < first || dot == first) return std::string::npos;
  return dot;
}

bool SourceIsMissing(const std::string& fileName) {
  struct stat status {};
  return ::stat(fileName.c_str(), &status) != 0 && (errno == ENOENT || errno == ENOTDIR);
}

}  // namespace

std::string BackupFileName(const std::string& fileName) {
  const auto dot = ExtensionDot(fileName);
  if (dot == std::string::npos) return fileName + ".~";
  return fileName.substr(0, dot) + ".~" + fileName.substr(dot + 1);
}

bool MakeBackupCopy(const std::string& fileName) {
  try {
    TFileStream source{std::filesystem::path(fileName), TFileMode::OpenRead};
    struct stat status {};
    // The backup takes over the source's permission bits, read from the open handle so that they
    // belong to the file being copied; 0666 stands in when they cannot be read.
    const int mode = ::fstat(source.Handle(), &status) == 0 ? static_cast<int>(status.st_mode & 07777) : 0666;
    SaveFileAtomically(
        BackupFileName(fileName),
        [&](TStream& target) {
          char buffer[65536];
          for (int64_t got; (got = source.Read(buffer, sizeof buffer)) > 0;) target.WriteBuffer(buffer, got);
        },
        mode);
    return true;
  } catch (...) {
    // An exception from opening, reading or writing ends here. The source is examined anew, and
    // unless it turns out to be absent the copy counts as failed.
    return SourceIsMissing(fileName);
  }
}

}  // namespace qm
