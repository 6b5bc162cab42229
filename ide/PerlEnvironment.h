// What the program knows of the installed Perl interpreter and debugger module: the interpreter's
// path, the program and module versions the set-up helper last recorded ("SystemInfo"), and the
// check that both still hold. The set-up helper writes the same values through these routines.
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>

namespace qm {

// The stored interpreter path ("PerlExecutePath" of the environment option's key). False, path
// unchanged, when the key cannot be opened; a missing value gives an empty path.
bool GetPerlExecutePath(std::string& path);
// Writes the interpreter path, creating the key; false when the key cannot be opened.
bool SetPerlExecutePath(const std::string& path);

// The file's version as its high and low 32-bit halves; false when the file has none (only the
// program's own executable has one).
bool GetFileVersionNumbers(const std::filesystem::path& fileName, uint32_t& ms, uint32_t& ls);
// The running program's version as 16 upper-case hexadecimal digits, high half first; all zeros
// when it has none.
std::string GetProgramVersionText();

// Both values of "SystemInfo"; false when the key cannot be opened (missing values read empty).
bool ReadSystemInfo(std::string& version, std::string& debuggerVersion);
// "Version" (the running program's) and debuggerVersion, creating the key; false when it cannot
// be opened.
bool WriteSystemInfo(const std::string& debuggerVersion);

// Runs the interpreter on check.pl of the program's share folder, without input and within
// timeoutMs (-1: no limit): what it printed on standard output and standard error, or empty when
// it could not be started or ran out of time.
std::string RunCheckScript(const std::string& perlPath, int timeoutMs = -1);
// The module file named by check.pl's output. The script's whole output is the name, but a line
// end or blank printed after it (by another check script, or a shell's echo) is no part of a name.
std::string ModuleFileNameOf(const std::string& checkOutput);
// The version the module file sets: the text between single quotes on its first line that begins
// with "$VERSION" and an "=" (blanks allowed around it). Empty when the file cannot be read, is
// not a regular file, or holds no such line; double quotes are not recognised.
std::string ReadModuleVersion(const std::filesystem::path& fileName);

// Whether the environment is current, in two halves, so that a start can ask the interpreter
// later: "SystemInfo" written for this program's version, with the recorded module version; and
// check.pl's output naming a module of that version.
bool IsSystemInfoCurrent(std::string& debuggerVersion);
bool IsCheckOutputCurrent(const std::string& checkOutput, const std::string& debuggerVersion);
// Records the module version the interpreter finds; nothing when check.pl printed nothing.
void UpdateSystemInfo(const std::string& perlPath);

}  // namespace qm
