#include "debug/cgi/WorkFileRecord.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <vector>

#include "debug/cgi/WorkFileRecordLine.h"
#include "platform/os/RegularFileRead.h"
#include "platform/os/WriteAll.h"

namespace qm {

namespace {

constexpr char kListStem[] = "work-files-";
constexpr char kListExtension[] = ".list";
// Far more than any session writes; a larger list was not written by the program.
constexpr uint64_t kMaxListSize = 16 * 1024 * 1024;

bool IsListName(const std::string& name) {
  const size_t stem = std::strlen(kListStem);
  const size_t extension = std::strlen(kListExtension);
  return name.size() > stem + extension && name.compare(0, stem, kListStem) == 0 &&
         name.compare(name.size() - extension, extension, kListExtension) == 0;
}

bool IsStillTheFileMade(const TWorkFileRecordLine& line, const std::string& prefix) {
  if (!IsWorkFileName(line.FileName, prefix)) return false;
  struct stat info {};
  // lstat: a link put at the name is not the file that was made, and is left alone.
  if (::lstat(line.FileName.c_str(), &info) != 0) return false;
  return S_ISREG(info.st_mode) && info.st_uid == ::geteuid() && info.st_dev == line.Device &&
         info.st_ino == line.Inode;
}

// Removes what the list names; false when the list belongs to a program that still runs.
bool RemoveListedFiles(const std::filesystem::path& list, const std::string& prefix, int& removed) {
  const TUniqueFd fd(::open(list.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC));
  if (!fd) return false;
  struct stat info {};
  if (::fstat(fd.Get(), &info) != 0 || !S_ISREG(info.st_mode) || info.st_uid != ::geteuid()) return false;
  if (::flock(fd.Get(), LOCK_EX | LOCK_NB) != 0) return false;
  std::string text;
  int error = 0;
  if (ReadRegularFile(list.string(), kMaxListSize, text, error) == TRegularFileRead::rfOk) {
    for (const TWorkFileRecordLine& line : ParseWorkFileRecord(text)) {
      if (IsStillTheFileMade(line, prefix) && ::unlink(line.FileName.c_str()) == 0) ++removed;
    }
  }
  ::unlink(list.c_str());
  return true;
}

}  // namespace

TWorkFileRecord::TWorkFileRecord(const std::filesystem::path& folder) {
  // Made under another name and locked before it takes a list's name, so that a program starting
  // at the same moment never takes the new list for a stale one.
  std::string pattern = (folder / (std::string(kListStem) + "XXXXXX.new")).string();
  TUniqueFd fd(::mkostemps(pattern.data(), 4, O_CLOEXEC));
  if (!fd) throw EWorkFileRecordError::Fmt("Cannot make a work file list in %s: %s", folder.string(), std::strerror(errno));
  const std::string listName = pattern.substr(0, pattern.size() - 4) + kListExtension;
  if (::flock(fd.Get(), LOCK_EX | LOCK_NB) != 0 || ::rename(pattern.c_str(), listName.c_str()) != 0) {
    const int error = errno;
    ::unlink(pattern.c_str());
    throw EWorkFileRecordError::Fmt("Cannot start the work file list %s: %s", listName, std::strerror(error));
  }
  fileName_ = listName;
  fd_ = std::move(fd);
}

TWorkFileRecord::~TWorkFileRecord() { ::unlink(fileName_.c_str()); }

void TWorkFileRecord::Add(const std::string& fileName, dev_t device, ino_t inode) {
  const std::string line = FormatWorkFileRecordLine({fileName, device, inode});
  if (line.empty()) return;
  ::lseek(fd_.Get(), 0, SEEK_END);
  // A list that cannot be written only costs the clean-up after a kill.
  (void)WriteAll(fd_.Get(), line);
}

void TWorkFileRecord::Forget() {
  if (::ftruncate(fd_.Get(), 0) != 0) return;
  ::lseek(fd_.Get(), 0, SEEK_SET);
}

int RemoveStaleWorkFiles(const std::filesystem::path& folder, const std::string& prefix) {
  int removed = 0;
  std::error_code error;
  std::vector<std::filesystem::path> lists;
  for (const auto& entry : std::filesystem::directory_iterator(folder, error)) {
    if (IsListName(entry.path().filename().string())) lists.push_back(entry.path());
  }
  for (const std::filesystem::path& list : lists) RemoveListedFiles(list, prefix, removed);
  return removed;
}

}  // namespace qm
