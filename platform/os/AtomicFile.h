// Saving a file so that a failure never destroys the existing one: the bytes go to a temporary
// file in the same folder, which is flushed to the disk and then renamed over the target, and the
// folder is flushed too, so that the save also survives a power loss.
#pragma once

#include <filesystem>
#include <functional>

#include "platform/rtl/FileStream.h"

namespace qm {

// Calls write with a stream on the new file, then replaces path with it. A symbolic link is
// followed (its target is replaced), an existing file keeps its mode bits, a new one gets
// newFileMode less the umask. On any failure the temporary file is removed and the error
// (EFCreateError, EWriteError or what write raised) propagates; path is untouched. Only when the
// folder cannot be flushed after the rename is path already the new file: EWriteError still
// propagates, since the save may not survive a power loss.
void SaveFileAtomically(const std::filesystem::path& path, const std::function<void(TStream&)>& write,
                        int newFileMode = 0666);

}  // namespace qm
