// Renaming a damaged registry database out of the way without overwriting anything.
#include "platform/os/DamagedRegistry.h"

#include <fcntl.h>
#include <stdio.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <string>
#include <system_error>

#include "platform/os/Registry.h"
#include "platform/os/RegistryDatabase.h"

namespace qm::registry {

namespace {

constexpr int kMostDamagedCopies = 10000;
constexpr const char* kCompanionSuffixes[] = {"-wal", "-shm"};

std::filesystem::path WithSuffix(const std::filesystem::path& file, const std::string& suffix) {
  return std::filesystem::path(file.string() + suffix);
}

bool Exists(const std::filesystem::path& file) {
  std::error_code ignored;
  return std::filesystem::exists(std::filesystem::symlink_status(file, ignored));
}

bool IsFree(const std::filesystem::path& name) {
  if (Exists(name)) return false;
  for (const char* suffix : kCompanionSuffixes)
    if (Exists(WithSuffix(name, suffix))) return false;
  return true;
}

std::filesystem::path CandidateName(const std::filesystem::path& file, int number) {
  return WithSuffix(file, ".damaged-" + std::to_string(number));
}

// Renames without ever replacing a file that is there; false with errno EEXIST when one is.
bool RenameWithoutReplacing(const std::filesystem::path& from, const std::filesystem::path& to) {
  if (::renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE) == 0) return true;
  if (errno != EINVAL && errno != ENOSYS) return false;
  // File systems without the flag: a hard link fails when the name is taken.
  if (::link(from.c_str(), to.c_str()) != 0) return false;
  ::unlink(from.c_str());
  return true;
}

}  // namespace

std::filesystem::path DamagedDatabaseName() {
  const std::filesystem::path database = RegistryDatabasePath();
  for (int number = 1; number <= kMostDamagedCopies; ++number)
    if (IsFree(CandidateName(database, number))) return CandidateName(database, number);
  throw ERegistryException::Fmt("There is no free name to keep the damaged registry database \"%s\" under",
                                database.string());
}

std::filesystem::path SetDamagedDatabaseAside() {
  CloseDatabase();
  const std::filesystem::path database = RegistryDatabasePath();
  for (int number = 1; number <= kMostDamagedCopies; ++number) {
    const std::filesystem::path aside = CandidateName(database, number);
    if (!IsFree(aside)) continue;
    if (!RenameWithoutReplacing(database, aside)) {
      if (errno == EEXIST) continue;  // taken meanwhile
      const int code = errno;
      ERegistryException error = ERegistryException::Fmt("Cannot rename the registry database \"%s\" to \"%s\": %s",
                                                         database.string(), aside.string(), std::strerror(code));
      error.SetSystemError(code);
      throw error;
    }
    // The log holds the last changes of the old file and must never be read into a new one.
    for (const char* suffix : kCompanionSuffixes) {
      const std::filesystem::path companion = WithSuffix(database, suffix);
      if (Exists(companion) && !RenameWithoutReplacing(companion, WithSuffix(aside, suffix))) {
        const int code = errno;
        ERegistryException error = ERegistryException::Fmt(
            "Cannot rename \"%s\" beside the damaged registry database: %s", companion.string(), std::strerror(code));
        error.SetSystemError(code);
        throw error;
      }
    }
    return aside;
  }
  throw ERegistryException::Fmt("There is no free name to keep the damaged registry database \"%s\" under",
                                database.string());
}

}  // namespace qm::registry
