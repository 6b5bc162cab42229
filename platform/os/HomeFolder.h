// The user's home folder, where the per-user folders default to.
#pragma once

#include <filesystem>

namespace qm {

// $HOME, else the home folder of the password database; empty when neither names one.
std::filesystem::path HomeFolder();

}  // namespace qm
