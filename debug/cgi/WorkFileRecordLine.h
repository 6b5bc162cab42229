// One line of a work file list: the identity on disk of a file the program made, and its name.
#pragma once

#include <sys/types.h>

#include <string>
#include <string_view>
#include <vector>

namespace qm {

struct TWorkFileRecordLine {
  std::string FileName;
  dev_t Device = 0;
  ino_t Inode = 0;
};

// "<device> <inode> <absolute file name>\n"; empty when the name cannot stand on one line.
std::string FormatWorkFileRecordLine(const TWorkFileRecordLine& line);
// The well-formed lines of a list; a line that is not is skipped, as a list cut short by a kill
// may end in half a line.
std::vector<TWorkFileRecordLine> ParseWorkFileRecord(std::string_view text);
// Whether the file's own name is prefix + one to eight upper-case hexadecimal digits + "." + one
// to sixteen letters or digits, as the work file manager names its files.
bool IsWorkFileName(std::string_view fileName, std::string_view prefix);

}  // namespace qm
