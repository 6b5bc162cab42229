// Loads (with code detection) and saves a 100 MB Shift_JIS file and a 100 MB UTF-8 file made from
// the Japanese manual pages, wrapping off and no parser package, and prints wall time and peak
// resident memory beside, in the same run, iconv(1) converting the file to UTF-16LE into
// /dev/null (the conversion floor) and vim opening it and quitting (a real editor). Each runs in
// a child process of its own, so that its peak memory is its own.
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

#include "bench/convert/BenchText.h"
#include "editor/document/MOXDocument.h"

namespace qm::bench {
namespace {

namespace fs = std::filesystem;

constexpr size_t kFileSize = 100 * 1024 * 1024;

// The text repeated to kFileSize bytes, cut after a line end so no character is split.
void WriteFile(const fs::path& path, const std::string& unit) {
  std::ofstream file(path, std::ios::binary | std::ios::trunc);
  size_t written = 0;
  while (written + unit.size() <= kFileSize) {
    file.write(unit.data(), static_cast<std::streamsize>(unit.size()));
    written += unit.size();
  }
  const size_t cut = unit.rfind('\n', kFileSize - written);
  if (cut != std::string::npos) file.write(unit.data(), static_cast<std::streamsize>(cut + 1));
  if (!file) throw std::runtime_error("cannot write " + path.string());
}

struct TMeasure {
  double seconds = 0;
  double peakMegabytes = 0;
  bool ok = false;
};

double Now() {
  return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

// Runs body in a child; the child's exit status 0 means success.
TMeasure InChild(const std::function<int()>& body) {
  // The child must not write out what the parent has buffered.
  std::fflush(stdout);
  const double start = Now();
  const pid_t pid = fork();
  if (pid < 0) throw std::runtime_error("fork failed");
  if (pid == 0) _exit(body());
  int status = 0;
  rusage usage{};
  if (wait4(pid, &status, 0, &usage) != pid) throw std::runtime_error("wait4 failed");
  return {Now() - start, static_cast<double>(usage.ru_maxrss) / 1024.0, WIFEXITED(status) && WEXITSTATUS(status) == 0};
}

TMeasure RunProgram(std::vector<std::string> argv) {
  return InChild([&] {
    std::vector<char*> args;
    for (std::string& arg : argv) args.push_back(arg.data());
    args.push_back(nullptr);
    if (!freopen("/dev/null", "r", stdin) || !freopen("/dev/null", "w", stdout)) return 126;
    execvp(args[0], args.data());
    return 127;
  });
}

void Print(const char* file, const char* what, const TMeasure& measure, double fileMegabytes) {
  std::printf("%-10s %-44s %8.2f %10.1f %9.2f  %s\n", file, what, measure.seconds, measure.peakMegabytes,
              measure.peakMegabytes / fileMegabytes, measure.ok ? "ok" : "FAILED");
}

void Bench(const char* label, const fs::path& path, const char* iconvCode, TCharCode saveCode) {
  const double fileMegabytes = static_cast<double>(fs::file_size(path)) / (1024.0 * 1024.0);
  const fs::path saved = path.string() + ".saved";
  // The same cached file for everyone.
  RunProgram({"cat", path.string()});
  double loadSeconds = 0;
  double saveSeconds = 0;
  int pipeEnds[2];
  if (pipe(pipeEnds) != 0) throw std::runtime_error("pipe failed");
  const TMeasure document = InChild([&] {
    TMOXDocument text;
    double start = Now();
    text.DetectCharCode(path, TCharCode::ccUnknown, text.DetectLimit);
    const double detect = Now() - start;
    start = Now();
    if (!text.LoadFromFile(path, TCharCode::ccUnknown, TCharCode::ccUnknown)) return 1;
    const double load = Now() - start;
    start = Now();
    if (!text.SaveToFile(saved, saveCode)) return 2;
    const double times[3] = {load, Now() - start, detect};
    return write(pipeEnds[1], times, sizeof times) == sizeof times ? 0 : 3;
  });
  double times[3] = {0, 0, 0};
  if (document.ok && read(pipeEnds[0], times, sizeof times) == sizeof times) {
    loadSeconds = times[0];
    saveSeconds = times[1];
  }
  const double detectSeconds = times[2];
  close(pipeEnds[0]);
  close(pipeEnds[1]);
  bool same = false;
  {
    std::ifstream a(path, std::ios::binary);
    std::ifstream b(saved, std::ios::binary);
    same = std::equal(std::istreambuf_iterator<char>(a), {}, std::istreambuf_iterator<char>(b), {});
  }
  fs::remove(saved);
  const TMeasure iconvRun =
      RunProgram({"iconv", "-f", iconvCode, "-t", "UTF-16LE", path.string(), "-o", "/dev/null"});
  const TMeasure vimRun = RunProgram(
      {"vim", "-u", "NONE", "-es", "--cmd", "set fileencodings=ucs-bom,utf-8,cp932", "-c", "q!", path.string()});
  std::printf("%-10s %-44s %8.2f\n", label, "document load (detect + read)", loadSeconds);
  std::printf("%-10s %-44s %8.2f\n", label, "  of which detection (a pass of its own)", detectSeconds);
  std::printf("%-10s %-44s %8.2f   saved file identical: %s\n", label, "document save", saveSeconds, same ? "yes" : "no");
  Print(label, "document load + save, whole process", document, fileMegabytes);
  Print(label, (std::string("iconv -f ") + iconvCode + " -t UTF-16LE > /dev/null").c_str(), iconvRun, fileMegabytes);
  Print(label, "vim -u NONE -es (ucs-bom,utf-8,cp932), :q!", vimRun, fileMegabytes);
  std::printf("%-10s load / iconv floor: %.2fx, load / vim: %.2fx\n\n", label, loadSeconds / iconvRun.seconds,
              loadSeconds / vimRun.seconds);
}

}  // namespace
}  // namespace qm::bench

int main() {
  using namespace qm::bench;
  namespace fs = std::filesystem;
  try {
    const fs::path folder = fs::temp_directory_path() / ("qm-document-bench-" + std::to_string(getpid()));
    fs::create_directories(folder);
    const std::string utf16 = Utf16TextWritableIn(JapaneseManualPages(), {"CP932"});
    const fs::path sjis = folder / "manpages-ja.sjis.txt";
    const fs::path utf8 = folder / "manpages-ja.utf8.txt";
    WriteFile(sjis, Utf16LeTo(utf16, "CP932"));
    WriteFile(utf8, Utf16LeTo(utf16, "UTF-8"));
    std::printf("Load and save of about 100 MB through TMOXDocument (code detection on, wrapping off, no parser\n"
                "package) beside iconv(1) and vim in the same run; wall seconds, peak RSS of each process.\n\n");
    std::printf("%-10s %-44s %8s %10s %9s\n", "file", "what", "seconds", "peak MB", "RSS/file");
    Bench("Shift_JIS", sjis, "CP932", qm::TCharCode::ccSJIS);
    Bench("UTF-8", utf8, "UTF-8", qm::TCharCode::ccUTF8n);
    fs::remove_all(folder);
  } catch (const std::exception& error) {
    std::fprintf(stderr, "document_bench: %s\n", error.what());
    return 1;
  }
  return 0;
}
