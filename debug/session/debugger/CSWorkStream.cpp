/*
 * Each override takes the stream's own mutex and passes the call to TWorkStream. The mutex is
 * recursive, so a thread that holds Lock() across a Seek and a Read can make both calls without
 * blocking itself.
 */
#include "debug/session/debugger/CSWorkStream.h"

namespace qm {

int64_t TCSWorkStream::Read(void* buffer, int64_t count) {
  std::lock_guard lock(mutex_);
  return TWorkStream::Read(buffer, count);
}

int64_t TCSWorkStream::Write(const void* buffer, int64_t count) {
  std::lock_guard lock(mutex_);
  return TWorkStream::Write(buffer, count);
}

int64_t TCSWorkStream::Seek(int64_t offset, TSeekOrigin origin) {
  std::lock_guard lock(mutex_);
  return TWorkStream::Seek(offset, origin);
}

void TCSWorkStream::SetSize(int64_t size) {
  std::lock_guard lock(mutex_);
  TWorkStream::SetSize(size);
}

int64_t TCSWorkStream::GetSize() {
  std::lock_guard lock(mutex_);
  return TWorkStream::GetSize();
}

}  // namespace qm
