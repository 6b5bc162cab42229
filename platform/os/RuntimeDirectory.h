// The per-user runtime directory that holds lock files and the sockets between instances.
#pragma once

#include <filesystem>
#include <string>

#include "platform/rtl/Exception.h"

namespace qm {

QM_DECLARE_EXCEPTION(ERuntimeDirectoryError, Exception);

// $XDG_RUNTIME_DIR/quarnel-mill when $XDG_RUNTIME_DIR names an existing directory, else
// <temporary directory>/quarnel-mill-<uid>. Created with mode 0700 when missing. Raises
// ERuntimeDirectoryError when it cannot be made, is not a directory, is not owned by this user
// or can be reached by group or others: other users must not be able to plant locks or sockets.
std::filesystem::path RuntimeDirectory();

// A file name for the runtime directory made from any name: letters, digits and "._-" stay, every
// other byte becomes %XX, so that different names never share a file.
std::string RuntimeFileName(const std::string& name);

}  // namespace qm
