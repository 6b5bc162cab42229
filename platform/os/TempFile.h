// Fresh, uniquely named temporary files.
#pragma once

#include <filesystem>
#include <string>

namespace qm {

// $TMPDIR when set and not empty, else /tmp.
std::filesystem::path TemporaryDirectory();

struct TTempFile {
  int handle = -1;  // open for reading and writing, close-on-exec; the caller owns it
  std::filesystem::path fileName;  // absolute, so a later change of directory cannot lose the file
};

// Creates directory/prefixXXXXXX with mode 0600. Returns false and sets errno on failure.
bool CreateTempFile(const std::filesystem::path& directory, const std::string& prefix, TTempFile& result);

}  // namespace qm
