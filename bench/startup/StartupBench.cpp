// The time from starting quarnel until its main window is mapped, with the Perl environment check
// and with "/NOCHECK", beside the floor: a bare Qt program mapping one empty window; and each
// one's resident memory once it has settled after the map, with no file open. Each program is
// started on a private registry and runtime folder, and closed after the map the way a window
// manager's close button does. Run it on an X server without a window manager:
//   xvfb-run -a build/bench/startup_bench [RUNS]
#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <optional>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "bench/startup/MapWatcher.h"

extern char** environ;

namespace qm::bench {
namespace {

using Clock = TMapWatcher::Clock;
namespace fs = std::filesystem;

constexpr int kDefaultRuns = 7;
// Generous, for sanitized builds; a program that maps nothing in this time has failed.
constexpr auto kMapTimeout = std::chrono::seconds(60);
constexpr auto kCloseTimeout = std::chrono::seconds(20);
// After the map, what follows the first paint (the check's answer, hidden windows) has settled
// well within this.
constexpr auto kSettle = std::chrono::milliseconds(1500);

struct TContender {
  std::string title;
  std::vector<std::string> command;
  // The start of the mapped window's title.
  std::string windowName;
  std::vector<double> milliseconds;
  std::vector<double> residentMegabytes;
  // Why it has no figures; it is not started again once it failed.
  std::string failure;
};

// The environment every started program gets: this one's, with the registry, the runtime folder
// and the Qt platform fixed.
class TEnvironment {
public:
  explicit TEnvironment(const fs::path& folder) {
    for (char** entry = environ; *entry; ++entry) {
      const std::string text = *entry;
      const size_t equals = text.find('=');
      if (equals != std::string::npos) values_[text.substr(0, equals)] = text.substr(equals + 1);
    }
    values_["QUARNEL_REGISTRY"] = (folder / "registry.db").string();
    values_["XDG_RUNTIME_DIR"] = (folder / "runtime").string();
    values_["QT_QPA_PLATFORM"] = "xcb";
    values_.erase("QT_IM_MODULE");
  }

  std::vector<std::string> Entries() const {
    std::vector<std::string> entries;
    for (const auto& [name, value] : values_) entries.push_back(name + "=" + value);
    return entries;
  }

private:
  std::map<std::string, std::string> values_;
};

class TChild {
public:
  // Starts command with its standard output and error in log.
  TChild(const std::vector<std::string>& command, const TEnvironment& environment, const fs::path& log) {
    std::vector<char*> argv;
    for (const std::string& argument : command) argv.push_back(const_cast<char*>(argument.c_str()));
    argv.push_back(nullptr);
    const std::vector<std::string> entries = environment.Entries();
    std::vector<char*> envp;
    for (const std::string& entry : entries) envp.push_back(const_cast<char*>(entry.c_str()));
    envp.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 1, log.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    posix_spawn_file_actions_adddup2(&actions, 1, 2);
    const int error = posix_spawn(&pid_, argv[0], &actions, nullptr, argv.data(), envp.data());
    posix_spawn_file_actions_destroy(&actions);
    if (error != 0) throw std::runtime_error("cannot start " + command.front());
  }

  ~TChild() {
    if (!status_) {
      ::kill(pid_, SIGKILL);
      ::waitpid(pid_, nullptr, 0);
    }
  }

  TChild(const TChild&) = delete;
  TChild& operator=(const TChild&) = delete;

  bool Running() {
    if (status_) return false;
    int status = 0;
    if (::waitpid(pid_, &status, WNOHANG) != pid_) return true;
    status_ = status;
    return false;
  }

  // Waits for the end until the deadline; false when it is still running.
  bool WaitForEnd(Clock::time_point deadline) {
    while (Running()) {
      if (Clock::now() >= deadline) return false;
      std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    return true;
  }

  void Signal(int signal) { ::kill(pid_, signal); }
  pid_t Pid() const { return pid_; }

  bool EndedWithZero() const { return status_ && WIFEXITED(*status_) && WEXITSTATUS(*status_) == 0; }

  std::string Status() const {
    if (!status_) return "still running";
    if (WIFEXITED(*status_)) return "ended with status " + std::to_string(WEXITSTATUS(*status_));
    return "was ended by signal " + std::to_string(WTERMSIG(*status_));
  }

private:
  pid_t pid_ = -1;
  std::optional<int> status_;
};

std::string Tail(const fs::path& log) {
  std::ifstream in(log);
  std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  constexpr size_t kTail = 2000;
  return text.size() > kTail ? text.substr(text.size() - kTail) : text;
}

// VmRSS of the process, in megabytes; negative when it cannot be read.
double ResidentMegabytes(pid_t pid) {
  std::ifstream status("/proc/" + std::to_string(pid) + "/status");
  std::string line;
  while (std::getline(status, line))
    if (line.starts_with("VmRSS:")) return std::atof(line.c_str() + 6) / 1024.0;
  return -1;
}

struct TMeasured {
  double milliseconds = 0;
  double residentMegabytes = -1;
};

// One start: the milliseconds from the start until the window is mapped, and the resident memory
// once settled. The program is closed before this returns, so that the next start does not hand
// over to it.
TMeasured MeasureOnce(TMapWatcher& watcher, const TContender& contender, const TEnvironment& environment,
                   const fs::path& log) {
  watcher.DiscardPendingEvents();
  const Clock::time_point start = Clock::now();
  TChild child(contender.command, environment, log);
  const TMapWatcher::TMapped mapped =
      watcher.WaitForMap(contender.windowName, start + kMapTimeout, [&] { return child.Running(); });
  if (mapped.window == XCB_WINDOW_NONE) {
    const std::string what = child.Running() ? "mapped no window \"" + contender.windowName + "\" within " +
                                                   std::to_string(kMapTimeout.count()) + " s"
                                             : child.Status() + " before mapping its window";
    throw std::runtime_error(contender.title + " " + what + "; its output:\n" + Tail(log));
  }
  TMeasured measured;
  measured.milliseconds = std::chrono::duration<double, std::milli>(mapped.at - start).count();
  std::this_thread::sleep_for(kSettle);
  if (child.Running()) measured.residentMegabytes = ResidentMegabytes(child.Pid());
  watcher.SendDeleteWindow(mapped.window);
  if (!child.WaitForEnd(Clock::now() + kCloseTimeout)) {
    std::fprintf(stderr, "%s did not close its window within %lld s: ended with SIGTERM\n", contender.title.c_str(),
                 static_cast<long long>(kCloseTimeout.count()));
    child.Signal(SIGTERM);
    if (!child.WaitForEnd(Clock::now() + kCloseTimeout)) child.Signal(SIGKILL);
  }
  return measured;
}

double Median(std::vector<double> values) {
  std::sort(values.begin(), values.end());
  const size_t middle = values.size() / 2;
  return values.size() % 2 ? values[middle] : (values[middle - 1] + values[middle]) / 2;
}

// A folder of its own, removed at the end, with the runtime folder that must be private.
class TWorkFolder {
public:
  TWorkFolder() {
    std::string pattern = (fs::temp_directory_path() / "startup-bench-XXXXXX").string();
    if (!::mkdtemp(pattern.data())) throw std::runtime_error("cannot make a temporary folder");
    path_ = pattern;
    if (::mkdir((path_ / "runtime").c_str(), 0700) != 0) throw std::runtime_error("cannot make the runtime folder");
  }
  ~TWorkFolder() {
    std::error_code ignored;
    fs::remove_all(path_, ignored);
  }
  TWorkFolder(const TWorkFolder&) = delete;
  TWorkFolder& operator=(const TWorkFolder&) = delete;

  const fs::path& Path() const { return path_; }

private:
  fs::path path_;
};

// Records the perl on PATH in the private registry, as the set-up helper does when asked to choose
// without a window, so that quarnel finds its environment current and starts straight away.
void PrepareRegistry(const TEnvironment& environment, const fs::path& folder) {
  const fs::path log = folder / "qnsetup.log";
  TChild setup({QM_QNSETUP, "--auto"}, environment, log);
  if (!setup.WaitForEnd(Clock::now() + kMapTimeout) || !setup.EndedWithZero())
    throw std::runtime_error("qnsetup --auto " + setup.Status() + "; its output:\n" + Tail(log));
}

int Run(int runs) {
  TMapWatcher watcher;
  TWorkFolder folder;
  const TEnvironment environment(folder.Path());
  PrepareRegistry(environment, folder.Path());

  std::vector<TContender> contenders = {
      {"quarnel", {QM_QUARNEL}, "Quarnel Mill", {}, {}, {}},
      {"quarnel /NOCHECK", {QM_QUARNEL, "/NOCHECK"}, "Quarnel Mill", {}, {}, {}},
      {"bare Qt program, one empty window (the floor)", {QM_FLOOR_WINDOW}, QM_FLOOR_TITLE, {}, {}, {}},
  };
  const fs::path log = folder.Path() / "program.log";
  const auto measure = [&](TContender& contender, bool counted) {
    if (!contender.failure.empty()) return;
    try {
      const TMeasured measured = MeasureOnce(watcher, contender, environment, log);
      if (counted) {
        contender.milliseconds.push_back(measured.milliseconds);
        if (measured.residentMegabytes >= 0) contender.residentMegabytes.push_back(measured.residentMegabytes);
      }
    } catch (const std::runtime_error& error) {
      contender.failure = error.what();
    }
  };
  // One start each that is not counted fills the file-system cache. The contenders then take
  // turns, so that a busy moment of the machine does not fall on one of them alone.
  for (TContender& contender : contenders) measure(contender, false);
  for (int round = 0; round < runs; ++round)
    for (TContender& contender : contenders) measure(contender, true);

  const TContender& floor = contenders.back();
  std::printf("start-up until the main window is mapped (median of %d runs; X server without a window manager)\n",
              runs);
  for (const TContender& contender : contenders) {
    if (!contender.failure.empty()) {
      std::printf("  %-46s no figures: it failed (below)\n", contender.title.c_str());
      continue;
    }
    const double median = Median(contender.milliseconds);
    const auto [least, most] = std::minmax_element(contender.milliseconds.begin(), contender.milliseconds.end());
    std::printf("  %-46s %8.1f ms  (%.1f-%.1f)", contender.title.c_str(), median, *least, *most);
    if (&contender != &floor && floor.failure.empty())
      std::printf("  %5.1f x the floor", median / Median(floor.milliseconds));
    std::printf("\n");
  }
  std::printf("resident memory %.1f s after the map, no file open (median of the same runs)\n",
              std::chrono::duration<double>(kSettle).count());
  for (const TContender& contender : contenders) {
    if (!contender.failure.empty() || contender.residentMegabytes.empty()) continue;
    const auto [least, most] =
        std::minmax_element(contender.residentMegabytes.begin(), contender.residentMegabytes.end());
    std::printf("  %-46s %8.1f MB  (%.1f-%.1f)", contender.title.c_str(), Median(contender.residentMegabytes), *least,
                *most);
    if (&contender != &floor && floor.failure.empty() && !floor.residentMegabytes.empty())
      std::printf("  %5.1f x the floor", Median(contender.residentMegabytes) / Median(floor.residentMegabytes));
    std::printf("\n");
  }
  bool allMeasured = true;
  for (const TContender& contender : contenders)
    if (!contender.failure.empty()) {
      std::fprintf(stderr, "startup_bench: %s\n", contender.failure.c_str());
      allMeasured = false;
    }
  return allMeasured ? 0 : 1;
}

}  // namespace
}  // namespace qm::bench

int main(int argc, char** argv) {
  int runs = qm::bench::kDefaultRuns;
  if (argc > 2 || (argc == 2 && (runs = std::atoi(argv[1])) < 1)) {
    std::fprintf(stderr, "usage: xvfb-run -a %s [RUNS]   (RUNS at least 1, %d when left out)\n", argv[0],
                 qm::bench::kDefaultRuns);
    return 2;
  }
  try {
    return qm::bench::Run(runs);
  } catch (const std::exception& error) {
    std::fprintf(stderr, "startup_bench: %s\n", error.what());
    return 1;
  }
}
