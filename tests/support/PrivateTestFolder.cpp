// The private folder every test process works in, made before main. It is compiled into each
// test executable itself, so no test program can miss it by not calling into the support library.
#include "tests/support/TestEnvironment.h"

#include <stdlib.h>
#include <unistd.h>

#include <stdexcept>

namespace qm::test {

namespace {

// Made before main so that nothing a test constructs can see the user's environment. A forked
// child must leave with _exit, or it would remove the folder its parent still uses.
class PrivateFolder {
public:
  PrivateFolder() : owner_(::getpid()) {
    const char* base = std::getenv("TMPDIR");
    std::string pattern = std::string(base && *base ? base : "/tmp") + "/qm-test-XXXXXX";
    if (!::mkdtemp(pattern.data())) throw std::runtime_error("cannot make the test folder");
    folder_ = pattern;
    ::setenv("TMPDIR", folder_.c_str(), 1);
    ::setenv("QUARNEL_REGISTRY", (folder_ / "registry.db").c_str(), 1);
    ::setenv("XDG_CONFIG_HOME", (folder_ / "config").c_str(), 1);
    ::setenv("XDG_RUNTIME_DIR", (folder_ / "runtime").c_str(), 1);
    ::setenv("XDG_STATE_HOME", (folder_ / "state").c_str(), 1);
    // The desktop's runtime folder is the user's alone; the toolkit warns about any other mode.
    std::filesystem::create_directory(folder_ / "runtime");
    std::filesystem::permissions(folder_ / "runtime", std::filesystem::perms::owner_all);
  }
  ~PrivateFolder() {
    if (::getpid() != owner_) return;
    std::error_code ignored;
    std::filesystem::remove_all(folder_, ignored);
  }
  const std::filesystem::path& Folder() const { return folder_; }

private:
  pid_t owner_;
  std::filesystem::path folder_;
};

PrivateFolder privateFolder;

}  // namespace

const std::filesystem::path& TestFolder() { return privateFolder.Folder(); }

}  // namespace qm::test
