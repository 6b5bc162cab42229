// The project file (".qnp": the file list and the run settings) and its desktop (".dsk": the
// entries' codes, the breakpoints and watches, the open pages and windows): which stores each
// holds, loads that leave out only what they cannot read, and writes that keep a backup.
#pragma once

#include <string>
#include <vector>

#include "foundation/CustomStore.h"
#include "foundation/TolerantStoreLoad.h"

namespace qm {

class TProjectManager;

// The project file's name with the extension ".dsk".
std::string DesktopFileName(const std::string& projectFile);
// The stores of the project file after the file list, in their order; the input text comes
// last, so files written before it was kept load as they did.
std::vector<TCustomStore*> ProjectSettingStores();

// Loads the list and the run settings; what was left out, as "section: key". Raises
// EStoreFileRefused, before anything changed, when the file cannot be read.
std::vector<std::string> LoadProjectStores(const std::string& fileName, TProjectManager& manager);
void SaveProjectStores(const std::string& fileName, TProjectManager& manager);

// The open failure of a refused file, with the reason.
std::string RefusedMessage(const std::string& fileName, TStoreFileFault fault);

// "section: key" lines for the user; empty when nothing was left out.
std::string SkippedMessage(const std::string& fileName, const std::vector<std::string>& skipped);

}  // namespace qm
