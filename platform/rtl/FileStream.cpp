/*
 * Carries stream calls to POSIX descriptor calls and raises typed exceptions holding the errno
 * when reading, writing, seeking or sizing fails. The file stream's constructor opens the
 * descriptor; the base class does the transfers and closes it on destruction. The position belongs
 * to the open file in the kernel, not to the object, so other users of the same descriptor move it
 * too.
 */
#include "platform/rtl/FileStream.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace qm {

THandleStream::~THandleStream() {
  if (handle_ >= 0) ::close(handle_);
}

int64_t THandleStream::Read(void* buffer, int64_t count) {
  auto* out = static_cast<char*>(buffer);
  int64_t done = 0;
  while (done < count) {
    const ssize_t n = ::read(handle_, out + done, static_cast<size_t>(count - done));
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) {
      // Saved first, because building the message may itself change errno.
      const int code = errno;
      RaiseSystemError(EReadError::Fmt("Stream read error: %s", std::strerror(code)), code);
    }
    // Zero means the end of the file, so the caller gets a short count, or 0, instead of an
    // exception.
    if (n == 0) break;
    done += n;
  }
  return done;
}

int64_t THandleStream::Write(const void* buffer, int64_t count) {
  const auto* in = static_cast<const char*>(buffer);
  int64_t done = 0;
  while (done < count) {
    const ssize_t n = ::write(handle_, in + done, static_cast<size_t>(count - done));
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) {
      // A write that returns 0 sets no errno; treating it as EIO keeps the loop from running
      // forever.
      const int code = n < 0 ? errno : EIO;
      RaiseSystemError(EWriteError::Fmt("Stream write error: %s", std::strerror(code)), code);
    }
    done += n;
  }
  return done;
}

int64_t THandleStream::Seek(int64_t offset, TSeekOrigin origin) {
  const int whence = origin == TSeekOrigin::Beginning ? SEEK_SET : origin == TSeekOrigin::Current ? SEEK_CUR : SEEK_END;
  const off_t result = ::lseek(handle_, offset, whence);
  if (result < 0) {
    const int code = errno;
    RaiseSystemError(EStreamError::Fmt("Stream seek error: %s", std::strerror(code)), code);
  }
  return result;
}

void THandleStream::SetSize(int64_t size) {
  if (::ftruncate(handle_, size) != 0) {
    const int code = errno;
    RaiseSystemError(EStreamError::Fmt("Stream size error: %s", std::strerror(code)), code);
  }
  // ftruncate leaves the position alone, so after a cut from 100 to 40 bytes a position of 80 is
  // brought back to 40.
  if (GetPosition() > size) Seek(size, TSeekOrigin::Beginning);
}

int64_t THandleStream::GetSize() {
  struct stat info {};
  if (::fstat(handle_, &info) != 0) {
    const int code = errno;
    RaiseSystemError(EStreamError::Fmt("Stream size error: %s", std::strerror(code)), code);
  }
  return info.st_size;
}

void THandleStream::Flush() {
  // EINVAL and EROFS are passed over, since fsync gives them for descriptors that do not support
  // syncing, such as pipes.
  if (::fsync(handle_) != 0 && errno != EINVAL && errno != EROFS) {
    const int code = errno;
    RaiseSystemError(EWriteError::Fmt("Stream write error: %s", std::strerror(code)), code);
  }
}

TFileStream::TFileStream(const std::filesystem::path& fileName, TFileMode mode, int permissions)
    : fileName_(fileName) {
  int flags = O_CLOEXEC;
  switch (mode) {
    case TFileMode::Create: flags |= O_RDWR | O_CREAT | O_TRUNC; break;
    case TFileMode::OpenRead: flags |= O_RDONLY; break;
    case TFileMode::OpenWrite: flags |= O_WRONLY; break;
    case TFileMode::OpenReadWrite: flags |= O_RDWR; break;
  }
  do {
    handle_ = ::open(fileName.c_str(), flags, permissions);
  } while (handle_ < 0 && errno == EINTR);
  if (handle_ < 0) {
    const int code = errno;
    if (mode == TFileMode::Create)
      RaiseSystemError(EFCreateError::Fmt("Cannot create file \"%s\". %s", fileName.string(), std::strerror(code)), code);
    RaiseSystemError(EFOpenError::Fmt("Cannot open file \"%s\". %s", fileName.string(), std::strerror(code)), code);
  }
  // A directory opens read-only on Linux; treat it as the error it is on every other system.
  struct stat info {};
  if (::fstat(handle_, &info) == 0 && S_ISDIR(info.st_mode)) {
    ::close(handle_);
    // The base part is already built, so its destructor runs when this constructor throws; -1
    // keeps it from closing the descriptor a second time.
    handle_ = -1;
    RaiseSystemError(EFOpenError::Fmt("Cannot open file \"%s\". %s", fileName.string(), std::strerror(EISDIR)), EISDIR);
  }
}

}  // namespace qm
