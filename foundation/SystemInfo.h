// Names the running operating system and gives the program's own file version.
#pragma once

#include <array>
#include <cstdint>
#include <filesystem>
#include <string>

namespace qm {

struct TOSVersionInfo {
  std::string sysName;     // the kernel's name from uname(), "Linux"
  std::string release;     // the kernel release from uname(), e.g. "6.1.0-18-amd64"
  std::string prettyName;  // the distribution from os-release: PRETTY_NAME, else NAME; may be empty
};

// Four 16-bit numbers: major, minor, release, build.
using TFileVersion = std::array<uint16_t, 4>;

// Fills info from uname() and the os-release file (/etc/os-release, else /usr/lib/os-release).
// False when uname() fails; a missing os-release file only leaves prettyName empty.
bool GetOSVersion(TOSVersionInfo& info);
// The same with the os-release file given.
bool GetOSVersion(TOSVersionInfo& info, const std::filesystem::path& osReleaseFile);

// The distribution's name, else the kernel's.
std::string GetOSName(const TOSVersionInfo& info);
// "<kernel> (Build <release>)", empty without a release.
std::string GetOSBuildText(const TOSVersionInfo& info);
// The name, then " " and the build text when there is one.
std::string GetOSVersionText(const TOSVersionInfo& info);

// The program's own version, set at build time, for the program's own file (the running
// executable); false with version unchanged for any other file.
bool GetFileVersion(const std::filesystem::path& fileName, TFileVersion& version);

}  // namespace qm
