// The program's help: HTML pages under the program's share folder, shown in the desktop's browser.
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>

namespace qm {

// The page of a help context: help/<context>.html when it exists, else the index page; empty
// when neither exists.
std::filesystem::path HelpPageOf(const std::filesystem::path& shareFolder, int32_t context);

// What the user is told when help cannot show: the page that is missing (named by the index page
// the program looked for), or the page no program could open, and what to install either way.
std::string HelpMissingText(const std::filesystem::path& shareFolder);
std::string HelpNotOpenedText(const std::filesystem::path& page);

// Opens the page of the context in the desktop's browser. Where there is no page, or no program
// opens it, a message box says so and the result is false.
bool ShowHelpContext(int32_t context);

}  // namespace qm
