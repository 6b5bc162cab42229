// The executable's folder, read once: the link does not change while the program runs.
#include "platform/os/ProgramFolders.h"

#include <system_error>

namespace qm {
namespace {

std::filesystem::path ReadBinFolder() {
  std::error_code error;
  const std::filesystem::path executable = std::filesystem::read_symlink("/proc/self/exe", error);
  if (error || !executable.is_absolute()) return {};
  return executable.parent_path();
}

}  // namespace

std::filesystem::path ProgramBinFolder() {
  static const std::filesystem::path folder = ReadBinFolder();
  return folder;
}

std::filesystem::path ProgramShareFolder() {
  const std::filesystem::path bin = ProgramBinFolder();
  if (bin.empty()) return {};
  return bin.parent_path() / "share" / "quarnel-mill";
}

}  // namespace qm
