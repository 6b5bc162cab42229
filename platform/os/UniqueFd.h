// A file descriptor that closes itself.
#pragma once

#include <unistd.h>

#include <utility>

namespace qm {

class TUniqueFd {
public:
  TUniqueFd() = default;
  explicit TUniqueFd(int fd) : fd_(fd) {}
  ~TUniqueFd() { Reset(); }
  TUniqueFd(TUniqueFd&& other) noexcept : fd_(other.Release()) {}
  TUniqueFd& operator=(TUniqueFd&& other) noexcept {
    if (this != &other) Reset(other.Release());
    return *this;
  }
  // Deleted so that one descriptor is closed once.
  TUniqueFd(const TUniqueFd&) = delete;
  TUniqueFd& operator=(const TUniqueFd&) = delete;

  int Get() const { return fd_; }
  explicit operator bool() const { return fd_ >= 0; }
  bool Valid() const { return fd_ >= 0; }
  // Gives the descriptor up without closing it; -1 when there is none.
  int Release() { return std::exchange(fd_, -1); }
  void Reset(int fd = -1) {
    // close is not retried on EINTR: on Linux the descriptor is gone either way.
    if (fd_ >= 0) ::close(fd_);
    fd_ = fd;
  }

private:
  int fd_ = -1;
};

}  // namespace qm
