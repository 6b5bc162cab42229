// Last-write times from the file's status.
#include "ide/documents/FileWriteTime.h"

#include <sys/stat.h>

namespace qm {

bool ReadFileWriteTime(const std::string& fileName, TFileWriteTime& time) {
  struct stat status {};
  if (fileName.empty() || ::stat(fileName.c_str(), &status) != 0) return false;
  time = static_cast<TFileWriteTime>(status.st_mtim.tv_sec) * 1'000'000'000 + status.st_mtim.tv_nsec;
  return true;
}

}  // namespace qm
