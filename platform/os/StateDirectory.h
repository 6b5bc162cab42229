// The per-user folder of what the program keeps between its runs that is neither a setting nor
// a document: the lists of files it must clean up after itself.
#pragma once

#include <filesystem>

#include "platform/rtl/Exception.h"

namespace qm {

QM_DECLARE_EXCEPTION(EStateDirectoryError, Exception);

// $XDG_STATE_HOME/quarnel-mill (XDG_STATE_HOME defaults to ~/.local/state), created with mode 0700
// when missing. Raises EStateDirectoryError when it cannot be made, is not a directory or belongs
// to another user.
std::filesystem::path StateDirectory();

}  // namespace qm
