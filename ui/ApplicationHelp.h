// The program's help: HTML pages under the program's share folder, shown in the desktop's browser.
#pragma once

#include <cstdint>
#include <filesystem>

namespace qm {

// The page of a help context: help/<context>.html when it exists, else the index page; empty
// when neither exists.
std::filesystem::path HelpPageOf(const std::filesystem::path& shareFolder, int32_t context);

// Opens the page of the context in the desktop's browser; false when there is no page to open.
bool ShowHelpContext(int32_t context);

}  // namespace qm
