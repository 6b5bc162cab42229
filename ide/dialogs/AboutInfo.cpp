/*
 * Gathers facts about the program, the system and the Perl interpreter and turns them into lines
 * of text. AboutSystemLines makes the short list for display and AboutEnvironmentReport the fuller
 * one for copying, both from the same helpers. The memo leaves out what cannot be found, while the
 * report mostly says that it is unknown. The interpreter's details come from running it, so those
 * calls block until it answers or the time limit passes.
 */
#include "ide/dialogs/AboutInfo.h"

#include <unistd.h>

#include <filesystem>

#include <QCoreApplication>
#include <QtGlobal>

#include "foundation/RunAndCapture.h"
#include "foundation/SystemInfo.h"
#include "ide/PerlEnvironment.h"
#include "ide/dialogs/PerlVersionText.h"
#include "platform/rtl/Exception.h"

namespace qm {

namespace {

std::filesystem::path ProgramFile() { return QCoreApplication::applicationFilePath().toStdString(); }

// "Qt Version 6.4": the toolkit the program runs on, from its run-time library.
std::string ToolkitVersionLine() {
  const QString version = QString::fromLatin1(qVersion());
  const QStringList parts = version.split(u'.');
  // "6.4.2" gives 6 and 4; value() yields an empty string for a missing part, which converts to 0.
  const int major = parts.value(0).toInt(), minor = parts.value(1).toInt();
  return Format("Qt Version %d.%d", major, minor);
}

std::string MemoryLine() { return Format("Total Physical Memory %lld Kbytes", static_cast<long long>(TotalPhysicalMemoryKb())); }

}  // namespace

std::string ProgramVersionText() {
  TFileVersion version{};
  if (!GetFileVersion(ProgramFile(), version)) return {};
  return Format("Version %d.%d.%d.%d", version[0], version[1], version[2], version[3]);
}

int64_t TotalPhysicalMemoryKb() {
  const long pages = sysconf(_SC_PHYS_PAGES);
  const long pageSize = sysconf(_SC_PAGE_SIZE);
  // sysconf answers -1 for a value it cannot supply.
  if (pages <= 0 || pageSize <= 0) return 0;
  // The page size is reduced to kilobytes before multiplying, which keeps the product small:
  // 2,000,000 pages of 4096 bytes give 2,000,000 * 4 = 8,000,000.
  return static_cast<int64_t>(pages) * (static_cast<int64_t>(pageSize) / 1024);
}

std::string PerlProductText(const std::string& perlPath) {
  if (perlPath.empty()) return {};
  std::string output;
  if (!RunAndCapture(std::vector<std::string>{perlPath, "-e", "print $]"}, {}, output, kAboutProbeTimeoutMs))
    return {};
  // Taking the last printed line skips anything the interpreter wrote before the version number.
  return PerlProductTextOf(LastPrintedLineOf(output));
}

std::string DebuggerModuleText(const std::string& perlPath) {
  // The check script's output names the module file; when no name can be read from it, the fixed
  // text is returned instead.
  const std::string module = ModuleFileNameOf(RunCheckScript(perlPath, kAboutProbeTimeoutMs));
  if (module.empty()) return kNoDebuggerModuleText;
  return module + " Version " + ReadModuleVersion(module);
}

std::vector<std::string> AboutSystemLines(const std::string& perlPath) {
  std::vector<std::string> lines;
  TOSVersionInfo os;
  if (GetOSVersion(os)) lines.push_back(GetOSVersionText(os));
  lines.push_back(MemoryLine());
  lines.push_back(ToolkitVersionLine());
  // The path is shown just when the interpreter answered, so a wrong path adds no line.
  if (const std::string product = PerlProductText(perlPath); !product.empty())
    lines.push_back(perlPath + " " + product);
  return lines;
}

std::string AboutEnvironmentReport(const std::string& perlPath) {
  std::vector<std::string> lines;
  TFileVersion version{};
  const std::string program = ProgramFile().filename().string();
  lines.push_back(GetFileVersion(ProgramFile(), version) ? Format("%s Version %d.%d", program.c_str(), version[0], version[1])
                                                         : program + " Version Unknown");
  TOSVersionInfo os;
  lines.push_back(GetOSVersion(os) ? GetOSVersionText(os) : std::string("OS Unknown"));
  lines.push_back(MemoryLine());
  lines.push_back(ToolkitVersionLine());
  lines.push_back("Perl: " + perlPath);
  // With no path set, no process is started and the report ends with the bare "Perl: " line.
  if (!perlPath.empty()) {
    if (const std::string product = PerlProductText(perlPath); !product.empty()) lines.push_back(product);
    lines.push_back(DebuggerModuleText(perlPath));
  }
  std::string text;
  // The last line gets its line break too, so text pasted after the report starts on a new line.
  for (const std::string& line : lines) text += line + "\n";
  return text;
}

}  // namespace qm
