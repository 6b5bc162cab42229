// A file stream on a fresh, uniquely named temporary file, deleted when the stream goes.
#include "foundation/TempFileStream.h"

#include <unistd.h>

#include <cerrno>

#include "platform/os/TempFile.h"

namespace qm {

TTempFileStream::TTempFileStream() : TTempFileStream({}, {}) {}

TTempFileStream::TTempFileStream(const std::filesystem::path& directory, const std::string& prefix) {
  std::filesystem::path folder = directory;
  if (folder.empty()) {
    folder = TemporaryDirectory();
    // No system call can fail here; an empty answer is reported as "no such directory".
    if (folder.empty()) throw ETempFileStreamError::Fmt(kTempPathError, 0, static_cast<void*>(nullptr), ENOENT);
  }
  const std::string name = prefix.empty() ? std::string(kDefaultPrefix) : prefix;
  TTempFile created;
  if (!CreateTempFile(folder, name, created)) {
    const int code = errno;
    throw ETempFileStreamError::Fmt(kTempFileNameError, folder.string(), name, 0, static_cast<void*>(&created), code);
  }
  handle_ = created.handle;
  fileName_ = created.fileName;
}

TTempFileStream::~TTempFileStream() {
  // Close before unlinking, as the base would close only after this body has run.
  if (handle_ >= 0) {
    ::close(handle_);
    handle_ = -1;
  }
  if (deleteOnDestroy_) ::unlink(fileName_.c_str());
}

}  // namespace qm
