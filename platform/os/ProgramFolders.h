// The program's own folders, found from the executable's path: <prefix>/bin holds the programs
// and <prefix>/share/quarnel-mill what they read beside them (menu files, scripts, help). The
// build tree mirrors that layout, so a program runs from it as from an installation.
#pragma once

#include <filesystem>

namespace qm {

// The folder of the running executable; empty when /proc/self/exe cannot be read.
std::filesystem::path ProgramBinFolder();
// <prefix>/share/quarnel-mill beside ProgramBinFolder(); empty when that is empty.
std::filesystem::path ProgramShareFolder();

}  // namespace qm
