// What the about dialog tells of the program and the system it runs on: the program's version,
// the operating system, the memory, the toolkit's version and the Perl interpreter with its
// debugger module. The interpreter is asked with a time limit, so a hanging one delays nothing
// for long.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace qm {

// How long the interpreter may take to answer each question.
inline constexpr int kAboutProbeTimeoutMs = 10000;
inline constexpr char kNoDebuggerModuleText[] = "Can not found ReDizod.exe";

// "Version 1.0.0.0" from the program's own version; empty when it has none.
std::string ProgramVersionText();
// The physical memory in kilobytes, from the system's page count and size; 0 when unknown.
int64_t TotalPhysicalMemoryKb();
// "Perl Version %d.%d" as the interpreter at perlPath reports its version; empty when there is
// no path or the interpreter gives no answer in time.
std::string PerlProductText(const std::string& perlPath);
// "<module file> Version <version>" of the debugger module the interpreter loads (check.pl of the
// share folder), else kNoDebuggerModuleText.
std::string DebuggerModuleText(const std::string& perlPath);

// The lines of the about dialog's system memo: the operating system when known, the memory, the
// toolkit's version, and the interpreter with its product text when perlPath is set and answers.
std::vector<std::string> AboutSystemLines(const std::string& perlPath);
// The environment report the about dialog copies to the clipboard, one line per item.
std::string AboutEnvironmentReport(const std::string& perlPath);

}  // namespace qm
