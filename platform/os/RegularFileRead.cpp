/*
 * Opens a named file, refuses it unless fstat reports a regular file within the limit, then reads
 * to end of file into a buffer that grows as needed. The checks are made on the open descriptor,
 * so the file that was checked is the one read, even if its name is replaced meanwhile. Each
 * failure leaves through Fail.
 */
#include "platform/os/RegularFileRead.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdint>

#include "platform/os/UniqueFd.h"

namespace qm {

namespace {

// The errno value is passed by value, so it is captured before the caller's descriptor closes.
TRegularFileRead Fail(TRegularFileRead why, std::string& content, int& error, int code) {
  content.clear();
  error = code;
  return why;
}

}  // namespace

TRegularFileRead ReadRegularFile(const std::string& fileName, uint64_t limit, std::string& content, int& error) {
  content.clear();
  error = 0;
  const TUniqueFd fd(::open(fileName.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY));
  if (!fd) return Fail(TRegularFileRead::rfCannotOpen, content, error, errno);
  struct stat info {};
  if (::fstat(fd.Get(), &info) != 0) return Fail(TRegularFileRead::rfReadFailed, content, error, errno);
  if (!S_ISREG(info.st_mode)) return Fail(TRegularFileRead::rfNotRegular, content, error, 0);
  if (info.st_size < 0 || static_cast<uint64_t>(info.st_size) > limit)
    return Fail(TRegularFileRead::rfTooLarge, content, error, 0);
  // One byte past the limit is read, so that a file that grew while it was read is noticed.
  const uint64_t most = limit == UINT64_MAX ? limit : limit + 1;
  constexpr size_t kGrowth = 64 * 1024;
  // The spare byte lets the read that reports end of file happen without growing the buffer: a
  // 100-byte file gets 101 bytes, fills 100 and then reads 0.
  content.resize(static_cast<size_t>(info.st_size) + 1);
  size_t done = 0;
  for (;;) {
    if (done == content.size()) {
      if (done >= most) break;
      content.resize(static_cast<size_t>(std::min<uint64_t>(most, done + kGrowth)));
    }
    const ssize_t got = ::read(fd.Get(), content.data() + done, content.size() - done);
    if (got < 0 && errno == EINTR) continue;
    if (got < 0) return Fail(TRegularFileRead::rfReadFailed, content, error, errno);
    if (got == 0) break;
    done += static_cast<size_t>(got);
  }
  if (done > limit) return Fail(TRegularFileRead::rfTooLarge, content, error, 0);
  content.resize(done);
  return TRegularFileRead::rfOk;
}

}  // namespace qm
