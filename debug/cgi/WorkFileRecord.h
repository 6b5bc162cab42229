// The list of the work files one running program made, kept on disk so that a later start can
// remove what a killed program left beside the scripts. Each program writes a list of its own
// and holds a lock on it while it runs; a list whose lock is free belongs to a program that ended.
#pragma once

#include <sys/types.h>

#include <filesystem>
#include <string>

#include "platform/os/UniqueFd.h"
#include "platform/rtl/Exception.h"

namespace qm {

QM_DECLARE_EXCEPTION(EWorkFileRecordError, Exception);

class TWorkFileRecord {
public:
  // Starts an empty list in folder. Raises EWorkFileRecordError when it cannot be made.
  explicit TWorkFileRecord(const std::filesystem::path& folder);
  // Removes the list: the files it names were removed by the manager's end.
  ~TWorkFileRecord();
  // Deleted so that one list is removed once.
  TWorkFileRecord(const TWorkFileRecord&) = delete;
  TWorkFileRecord& operator=(const TWorkFileRecord&) = delete;

  // Notes a file just made, by its name and its identity on disk. A name that cannot be written
  // as one line is not noted: that file is not cleaned up after a kill.
  void Add(const std::string& fileName, dev_t device, ino_t inode);
  // Empties the list: every file it named is gone.
  void Forget();

  const std::filesystem::path& FileName() const { return fileName_; }

private:
  std::filesystem::path fileName_;
  TUniqueFd fd_;
};

// Removes the work files named by the lists in folder that no running program holds, then those
// lists. A file goes only while it still is the one that was made: a regular file of this user,
// named prefix + hexadecimal number + extension, with the recorded device and inode. Anything
// else at such a name is left alone. Returns the number of files removed.
int RemoveStaleWorkFiles(const std::filesystem::path& folder, const std::string& prefix);

}  // namespace qm
