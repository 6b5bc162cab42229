// The .pm files of the installed perl.
#include "tests/perl/highlight/InstalledPerlModules.h"

#include <fstream>
#include <set>
#include <sstream>
#include <string>

#include "foundation/RunAndCapture.h"

namespace qm::test {

// Asks perl for the folders of its @INC, walks them and gathers the modules below. The paths go
// into a set in canonical form, which sorts them and keeps a file reached through two folders or a
// link only once. A folder that cannot be opened is passed over.
std::vector<std::filesystem::path> InstalledPerlModules() {
  std::string output;
  if (!RunAndCapture(std::vector<std::string>{"perl", "-e", "print join qq{\\n}, grep { -d } @INC"}, "", output, 30000))
    return {};
  std::set<std::filesystem::path> modules;
  std::istringstream folders(output);
  for (std::string folder; std::getline(folders, folder);) {
    std::error_code error;
    for (std::filesystem::recursive_directory_iterator it(folder, error), end; !error && it != end; it.increment(error)) {
      if (it->path().extension() != ".pm" || !it->is_regular_file(error)) continue;
      modules.insert(std::filesystem::canonical(it->path(), error));
    }
  }
  return {modules.begin(), modules.end()};
}

std::string InstalledPerlModulesText() {
  std::string all;
  for (const std::filesystem::path& module : InstalledPerlModules()) {
    std::ifstream in(module, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    all += text.str();
    // Without this the first line of the next module would join the last line of this one.
    if (!all.empty() && all.back() != '\n') all += '\n';
  }
  return all;
}

}  // namespace qm::test
