/*
 * Reads the running executable's path from /proc/self/exe once, takes the folder two levels up as
 * the prefix and joins the fixed bin, library and share names to it.
 */
#include "platform/os/ProgramFolders.h"

#include <system_error>

namespace qm {
namespace {

std::filesystem::path ReadPrefix() {
  std::error_code error;
  const std::filesystem::path executable = std::filesystem::read_symlink("/proc/self/exe", error);
  if (error || !executable.is_absolute()) return {};
  // /opt/x/bin/prog gives /opt/x.
  return executable.parent_path().parent_path();
}

std::filesystem::path Below(const std::filesystem::path& relative) {
  const std::filesystem::path prefix = ProgramPrefixFolder();
  // An empty prefix is passed on as it is: joined, it would give the relative path "bin", looked
  // up in the current folder.
  return prefix.empty() ? prefix : prefix / relative;
}

}  // namespace

std::filesystem::path ProgramPrefixFolder() {
  // The executable cannot move while it runs: read once.
  static const std::filesystem::path prefix = ReadPrefix();
  return prefix;
}

std::filesystem::path ProgramBinFolder() { return Below("bin"); }
std::filesystem::path ProgramLibraryFolder() { return Below("lib/quarnel-mill"); }
std::filesystem::path ProgramShareFolder() { return Below("share/quarnel-mill"); }

}  // namespace qm
