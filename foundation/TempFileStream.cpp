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
  // Absolute, so that a fresh file lands beside this one whatever the working directory becomes.
  folder_ = fileName_.parent_path();
  prefix_ = name;
}

TTempFileStream::~TTempFileStream() { CloseFile(); }

// Close before unlinking, as the base would close only after the destructor's body has run.
void TTempFileStream::CloseFile() {
  if (handle_ >= 0) {
    ::close(handle_);
    handle_ = -1;
  }
  if (deleteOnDestroy_) ::unlink(fileName_.c_str());
}

// A file truncated to nothing is marked by ext4 (auto_da_alloc) to have everything written to it
// afterwards pushed to the disk when it is closed, and the unlink that follows waits for those
// writes: the scratch files of a big document made quitting wait for the disk. So an empty
// scratch file is left alone and a used one is swapped for a fresh file, whose dirty pages are
// simply dropped when it goes. Where no fresh file can be made, the old one is truncated.
void TTempFileStream::SetSize(int64_t size) {
  if (size != 0 || !deleteOnDestroy_) {
    THandleStream::SetSize(size);
    return;
  }
  if (GetSize() == 0) {
    Seek(0, TSeekOrigin::Beginning);
    return;
  }
  TTempFile fresh;
  if (!CreateTempFile(folder_, prefix_, fresh)) {
    THandleStream::SetSize(0);
    return;
  }
  CloseFile();
  handle_ = fresh.handle;
  fileName_ = fresh.fileName;
}

}  // namespace qm
