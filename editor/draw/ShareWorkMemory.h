// One scratch buffer that every editor kernel uses for line-sized work. It is as large as the
// largest request of any registered client, and each client is told when it changes.
#pragma once

#include <cstddef>
#include <memory>
#include <vector>

#include "platform/rtl/Method.h"

namespace qm {

class TShareWorkMemory {
public:
  // Called with the manager; the client reads the buffer's new address from it.
  using TChangeRoutine = TMethod<void(TShareWorkMemory&)>;

  // The process's one buffer.
  static TShareWorkMemory& Instance();

  TShareWorkMemory() = default;
  // Deleted because clients hold the buffer's address.
  TShareWorkMemory(const TShareWorkMemory&) = delete;
  TShareWorkMemory& operator=(const TShareWorkMemory&) = delete;

  // Adds the client (with a request of 0) or finds it, and sets its routine; calls nothing.
  void Register(const void* client, TChangeRoutine change);
  // Stores the client's size. A size beyond the buffer makes a new buffer of that size (the
  // contents are not kept) and tells every client; otherwise a changed size tells this
  // client only.
  void Request(const void* client, size_t size);
  // Drops the client. When it had the largest request the buffer shrinks to the largest one
  // left (none below 1 byte) and every remaining client is told.
  void Unregister(const void* client);

  char* Buffer() const { return buffer_.get(); }
  size_t Size() const { return size_; }

private:
  struct TClient {
    const void* client;
    size_t size;
    TChangeRoutine change;
  };

  TClient& FindOrAdd(const void* client);
  void Reallocate(size_t size);
  void TellAll();

  std::vector<TClient> clients_;  // the newest first
  std::unique_ptr<char[]> buffer_;
  size_t size_ = 0;
};

}  // namespace qm
