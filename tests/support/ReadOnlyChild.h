// Runs a test's body in a forked child that cannot write a given file, as a user meets a
// read-only settings file.
#pragma once

#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <exception>
#include <filesystem>
#include <functional>

#include "tests/support/TestEnvironment.h"

namespace qm::test {

// As root permission bits bind nobody, so the child becomes the unprivileged user; the file's
// folder must then let that user in and make the database's log beside it. Returns 0 when body
// returned true, else the child's exit code (-1 when it did not exit).
inline int RunWithoutWriteAccess(const std::filesystem::path& file, const std::function<bool()>& body) {
  const pid_t pid = ::fork();
  if (pid == 0) {
    bool passed = false;
    try {
      if (::geteuid() == 0) {
        // The private test folder is the owner's alone; the other user must pass through it.
        ::chmod(TestFolder().c_str(), 0711);
        if (::setgid(65534) != 0 || ::setuid(65534) != 0) ::_exit(3);
      } else {
        ::chmod(file.c_str(), 0444);
      }
      passed = body();
    } catch (const std::exception& error) {
      std::fprintf(stderr, "child: %s\n", error.what());
    }
    std::fflush(stderr);
    ::_exit(passed ? 0 : 1);  // never the parent's exit handlers
  }
  int status = 0;
  if (::waitpid(pid, &status, 0) != pid || !WIFEXITED(status)) return -1;
  return WEXITSTATUS(status);
}

// A folder of the test's own that the unprivileged user can write in, emptied.
inline std::filesystem::path FreshTestFolder(const std::string& name) {
  const std::filesystem::path folder = TestFolder() / name;
  std::filesystem::remove_all(folder);
  std::filesystem::create_directories(folder);
  ::chmod(folder.c_str(), 0777);
  return folder;
}

}  // namespace qm::test
