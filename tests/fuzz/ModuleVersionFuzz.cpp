// A module file as the environment check reads its version, and check.pl's output as the module
// file's name: the version is one line's text between quotes, the same whatever line ends the
// file uses, and a name keeps no blank or control character at either end.
#include <string>

#include "perl/check/ModuleVersion.h"
#include "tests/fuzz/FuzzInput.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace qm::fuzz;
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  const std::string version = qm::ModuleVersionOfText(text);
  Check(version.find_first_of("'\r\n") == std::string::npos, "a version is one line's quoted text", Shown(text));
  Check(version.empty() || text.find("$VERSION") != std::string_view::npos, "a version comes from a version line",
        Shown(text));
  Check(version == qm::ModuleVersionOfText(WithLineFeeds(text)), "the same version whatever the line ends",
        Shown(text));
  const std::string_view name = qm::TrimBlanksAndControls(text);
  Check(name.empty() || (static_cast<unsigned char>(name.front()) > ' ' && static_cast<unsigned char>(name.back()) > ' '),
        "a trimmed name", Shown(text));
  return 0;
}
