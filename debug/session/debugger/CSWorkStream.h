// A work stream that several threads may use: every call holds its lock, and a caller may hold it
// across several calls.
#pragma once

#include <mutex>

#include "editor/document/WorkStream.h"

namespace qm {

class TCSWorkStream : public TWorkStream {
public:
  using TWorkStream::TWorkStream;

  int64_t Read(void* buffer, int64_t count) override;
  int64_t Write(const void* buffer, int64_t count) override;
  int64_t Seek(int64_t offset, TSeekOrigin origin) override;
  void SetSize(int64_t size) override;
  int64_t GetSize() override;

  void Lock() { mutex_.lock(); }
  void Unlock() { mutex_.unlock(); }

private:
  std::recursive_mutex mutex_;
};

}  // namespace qm
