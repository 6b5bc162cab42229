// Path handling: splitting a path into its parts and building it again, making a name absolute
// against a base folder, and the reverse. Paths are POSIX; "\" is read as a separator too,
// because stored paths written on Windows use it.
#pragma once

#include <string>
#include <vector>

#include "platform/rtl/Object.h"

namespace qm {

class TFileNameParser : public TObject {
public:
  // Empty parts (doubled separators) are skipped; the last part is the file name, empty when
  // the path ends with a separator.
  void Parse(const std::string& path);
  std::string Build() const;

  std::vector<std::string> DirParts;
  std::string FileName;
  // The path starts at the root. Linux has neither drives nor servers: this stands for both.
  bool Absolute = false;
};

// fileName against baseDir when it is relative, with "." and ".." parts resolved ("/.." stays "/").
void ExpandPath(const std::string& baseDir, const std::string& fileName, std::string& result);
std::string ExpandPath(const std::string& baseDir, const std::string& fileName);

// targetPath relative to basePath, as "./x.pl" or "../c/x.pl". basePath's last part counts as
// a file name unless it ends with a separator: callers pass folders with a trailing "/". A
// target that is absolute where the base is not (or the reverse) comes back unchanged.
void MakeRelativePath(const std::string& basePath, const std::string& targetPath, std::string& result);
std::string MakeRelativePath(const std::string& basePath, const std::string& targetPath);

// The path when it exists, else empty. Linux names have no short forms to lengthen.
std::string LongPathName(const std::string& path);

}  // namespace qm
