// Finding the Perl interpreter the way a shell would run "perl": in the folders of PATH.
#pragma once

#include <string>
#include <string_view>

namespace qm {

// The first executable regular file called name in the folders of pathList (":"-separated), in
// their order; empty when there is none. Empty entries are skipped: they would name whatever
// folder the IDE happens to run in.
std::string FindProgramInPath(std::string_view pathList, std::string_view name);
// "perl" in the folders of this process's PATH.
std::string DetectPerl();

}  // namespace qm
