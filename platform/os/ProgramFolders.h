// Where the program's own files lie: the installed layout <prefix>/bin, <prefix>/lib/quarnel-mill
// and <prefix>/share/quarnel-mill, found from the running executable, which lies in <prefix>/bin.
// The build tree has the same layout, so a program started from it finds its files there.
#pragma once

#include <filesystem>

namespace qm {

// <prefix> of the running executable; empty when the executable's path cannot be read.
std::filesystem::path ProgramPrefixFolder();

// The folders below the prefix; empty when the prefix is unknown.
std::filesystem::path ProgramBinFolder();
std::filesystem::path ProgramLibraryFolder();
std::filesystem::path ProgramShareFolder();

}  // namespace qm
