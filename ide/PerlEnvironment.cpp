/*
 * Keeps the interpreter path and the system information in the registry, and decides whether that
 * information still fits the program and its Perl. The stored pair is the program's version and
 * the version of the module file that check.pl names. IsSystemInfoCurrent tests the first without
 * starting Perl, RunCheckScript and IsCheckOutputCurrent test the second, and UpdateSystemInfo
 * writes both anew.
 */
#include "ide/PerlEnvironment.h"

#include <cstdio>
#include <fstream>
#include <string_view>
#include <system_error>
#include <vector>

#include "foundation/RunAndCapture.h"
#include "foundation/SystemInfo.h"
#include "ide/options/RegistryKeys.h"
#include "perl/check/ModuleVersion.h"
#include "platform/os/ProgramFolders.h"
#include "platform/os/Registry.h"

namespace qm {
namespace {

constexpr const char* kVersionValue = "Version";
constexpr const char* kDebuggerVersionValue = "DebuggerVersion";
// A module file is a few kilobytes; a larger file is no module, whatever check.pl named.
constexpr std::uintmax_t kMaxModuleFileSize = 16 * 1024 * 1024;

}  // namespace

// False means the key could not be opened and path is untouched; a key without the value gives
// true and an empty path.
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
  // One transaction covers both values, because they only mean something as a pair.
  TRegistryTransaction transaction;
  registry.WriteString(kVersionValue, GetProgramVersionText());
  registry.WriteString(kDebuggerVersionValue, debuggerVersion);
  transaction.Commit();
  return true;
}

// Every failure gives an empty string, and so does a script that prints nothing; callers take
// either as no answer.
std::string RunCheckScript(const std::string& perlPath, int timeoutMs) {
  const std::filesystem::path share = ProgramShareFolder();
  if (perlPath.empty() || share.empty()) return {};
  std::string output;
  if (!RunAndCapture(std::vector<std::string>{perlPath, (share / "check.pl").string()}, {}, output, timeoutMs)) return {};
  return output;
}

std::string ModuleFileNameOf(const std::string& checkOutput) { return std::string(TrimBlanksAndControls(checkOutput)); }

std::string ReadModuleVersion(const std::filesystem::path& fileName) {
  std::error_code error;
  if (fileName.empty() || !std::filesystem::is_regular_file(fileName, error)) return {};
  const std::uintmax_t size = std::filesystem::file_size(fileName, error);
  // Checked before the buffer is allocated; exactly 16 MiB still passes. If the file shrinks
  // before the read, the read fails and the version is empty.
  if (error || size > kMaxModuleFileSize) return {};
  std::ifstream in(fileName, std::ios::binary);
  std::string text(static_cast<size_t>(size), '\0');
  if (!in.read(text.data(), static_cast<std::streamsize>(size))) return {};
  return ModuleVersionOfText(text);
}

bool IsSystemInfoCurrent(std::string& debuggerVersion) {
  std::string version;
  // Only equal texts count, so an older, newer or missing stored version is stale. debuggerVersion
  // is filled even when the versions differ.
  return ReadSystemInfo(version, debuggerVersion) && GetProgramVersionText() == version;
}

bool IsCheckOutputCurrent(const std::string& checkOutput, const std::string& debuggerVersion) {
  return !checkOutput.empty() && ReadModuleVersion(ModuleFileNameOf(checkOutput)) == debuggerVersion;
}

void UpdateSystemInfo(const std::string& perlPath) {
  const std::string output = RunCheckScript(perlPath);
  // Without an answer the stored pair stays as it was.
  if (output.empty()) return;
  WriteSystemInfo(ReadModuleVersion(ModuleFileNameOf(output)));
}

}  // namespace qm
