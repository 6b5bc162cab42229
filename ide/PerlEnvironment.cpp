#include "ide/PerlEnvironment.h"

#include <cstdio>
#include <fstream>
#include <string_view>
#include <system_error>
#include <vector>

#include "foundation/RunAndCapture.h"
#include "foundation/SystemInfo.h"
#include "ide/options/RegistryKeys.h"
#include "platform/os/ProgramFolders.h"
#include "platform/os/Registry.h"

namespace qm {
namespace {

constexpr const char* kVersionValue = "Version";
constexpr const char* kDebuggerVersionValue = "DebuggerVersion";
// A module file is a few kilobytes; a larger file is no module, whatever check.pl named.
constexpr std::uintmax_t kMaxModuleFileSize = 16 * 1024 * 1024;

// Blanks and control characters, as the class library's trimming takes them.
bool IsTrimmed(char c) { return static_cast<unsigned char>(c) <= ' '; }

std::string_view TrimLeft(std::string_view text) {
  while (!text.empty() && IsTrimmed(text.front())) text.remove_prefix(1);
  return text;
}

std::string_view Trim(std::string_view text) {
  text = TrimLeft(text);
  while (!text.empty() && IsTrimmed(text.back())) text.remove_suffix(1);
  return text;
}

// The version a line sets, when it is a version line.
bool VersionOfLine(std::string_view line, std::string& version) {
  constexpr std::string_view kName = "$VERSION";
  line = Trim(line);
  if (!line.starts_with(kName)) return false;
  line = TrimLeft(line.substr(kName.size()));
  if (!line.starts_with('=')) return false;
  line = TrimLeft(line.substr(1));
  if (!line.starts_with('\'')) return false;
  line.remove_prefix(1);
  const size_t close = line.find('\'');
  if (close == std::string_view::npos) return false;
  version = std::string(line.substr(0, close));
  return true;
}

}  // namespace

bool GetPerlExecutePath(std::string& path) {
  TRegistry registry;
  if (!registry.OpenKeyReadOnly(kEnvironmentOptionRegistryKey)) return false;
  path = registry.ValueExists(kPerlExecutePathValue) ? registry.ReadString(kPerlExecutePathValue) : std::string();
  return true;
}

bool SetPerlExecutePath(const std::string& path) {
  TRegistry registry;
  if (!registry.OpenKey(kEnvironmentOptionRegistryKey, true)) return false;
  registry.WriteString(kPerlExecutePathValue, path);
  return true;
}

bool GetFileVersionNumbers(const std::filesystem::path& fileName, uint32_t& ms, uint32_t& ls) {
  TFileVersion version{};
  if (!GetFileVersion(fileName, version)) return false;
  ms = (uint32_t{version[0]} << 16) | version[1];
  ls = (uint32_t{version[2]} << 16) | version[3];
  return true;
}

std::string GetProgramVersionText() {
  uint32_t ms = 0;
  uint32_t ls = 0;
  if (!GetFileVersionNumbers("/proc/self/exe", ms, ls)) ms = ls = 0;
  char text[17];
  std::snprintf(text, sizeof text, "%8.8X%8.8X", ms, ls);
  return text;
}

bool ReadSystemInfo(std::string& version, std::string& debuggerVersion) {
  TRegistry registry;
  if (!registry.OpenKeyReadOnly(kSystemInfoRegistryKey)) return false;
  version = registry.ValueExists(kVersionValue) ? registry.ReadString(kVersionValue) : std::string();
  debuggerVersion =
      registry.ValueExists(kDebuggerVersionValue) ? registry.ReadString(kDebuggerVersionValue) : std::string();
  return true;
}

bool WriteSystemInfo(const std::string& debuggerVersion) {
  TRegistry registry;
  if (!registry.OpenKey(kSystemInfoRegistryKey, true)) return false;
  TRegistryTransaction transaction;
  registry.WriteString(kVersionValue, GetProgramVersionText());
  registry.WriteString(kDebuggerVersionValue, debuggerVersion);
  transaction.Commit();
  return true;
}

std::string RunCheckScript(const std::string& perlPath) {
  const std::filesystem::path share = ProgramShareFolder();
  if (perlPath.empty() || share.empty()) return {};
  std::string output;
  if (!RunAndCapture(std::vector<std::string>{perlPath, (share / "check.pl").string()}, {}, output, -1)) return {};
  return output;
}

std::string ModuleFileNameOf(const std::string& checkOutput) { return std::string(Trim(checkOutput)); }

std::string ReadModuleVersion(const std::filesystem::path& fileName) {
  std::error_code error;
  if (fileName.empty() || !std::filesystem::is_regular_file(fileName, error)) return {};
  const std::uintmax_t size = std::filesystem::file_size(fileName, error);
  if (error || size > kMaxModuleFileSize) return {};
  std::ifstream in(fileName, std::ios::binary);
  std::string text(static_cast<size_t>(size), '\0');
  if (!in.read(text.data(), static_cast<std::streamsize>(size))) return {};
  // Lines end at LF, CR LF or a lone CR, as a text file of any system does.
  std::string_view rest = text;
  while (!rest.empty()) {
    const size_t end = rest.find_first_of("\r\n");
    std::string version;
    if (VersionOfLine(rest.substr(0, end), version)) return version;
    if (end == std::string_view::npos) break;
    rest.remove_prefix(end + 1);
  }
  return {};
}

bool IsEnvironmentCurrent(const std::string& perlPath) {
  std::string version;
  std::string debuggerVersion;
  if (!ReadSystemInfo(version, debuggerVersion)) return false;
  if (GetProgramVersionText() != version) return false;
  const std::string output = RunCheckScript(perlPath);
  if (output.empty()) return false;
  return ReadModuleVersion(ModuleFileNameOf(output)) == debuggerVersion;
}

void UpdateSystemInfo(const std::string& perlPath) {
  const std::string output = RunCheckScript(perlPath);
  if (output.empty()) return;
  WriteSystemInfo(ReadModuleVersion(ModuleFileNameOf(output)));
}

}  // namespace qm
