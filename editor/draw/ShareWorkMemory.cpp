// One scratch buffer shared by every editor kernel.
#include "editor/draw/ShareWorkMemory.h"

#include <algorithm>

namespace qm {

TShareWorkMemory& TShareWorkMemory::Instance() {
  static TShareWorkMemory memory;
  return memory;
}

TShareWorkMemory::TClient& TShareWorkMemory::FindOrAdd(const void* client) {
  auto found = std::find_if(clients_.begin(), clients_.end(), [&](const TClient& c) { return c.client == client; });
  if (found != clients_.end()) return *found;
  return *clients_.insert(clients_.begin(), TClient{client, 0, {}});
}

void TShareWorkMemory::Register(const void* client, TChangeRoutine change) { FindOrAdd(client).change = change; }

void TShareWorkMemory::Reallocate(size_t size) {
  // The new block first: when it cannot be had, the old one and every client stay as they were.
  std::unique_ptr<char[]> fresh = size > 0 ? std::make_unique<char[]>(size) : nullptr;
  buffer_ = std::move(fresh);
  size_ = size;
}

void TShareWorkMemory::TellAll() {
  // A routine may register or unregister; walk a copy of the routines.
  std::vector<TChangeRoutine> routines;
  for (const TClient& c : clients_) routines.push_back(c.change);
  for (const TChangeRoutine& routine : routines)
    if (routine) routine(*this);
}

void TShareWorkMemory::Request(const void* client, size_t size) {
  TClient& record = FindOrAdd(client);
  if (size > size_) {
    Reallocate(size);
    FindOrAdd(client).size = size;
    TellAll();
  } else if (record.size != size) {
    record.size = size;
    if (record.change) record.change(*this);
  }
}

void TShareWorkMemory::Unregister(const void* client) {
  auto found = std::find_if(clients_.begin(), clients_.end(), [&](const TClient& c) { return c.client == client; });
  if (found == clients_.end()) return;
  const bool largest = found->size == size_;
  clients_.erase(found);
  if (!largest) return;
  size_t remaining = 0;
  for (const TClient& c : clients_) remaining = std::max(remaining, c.size);
  if (remaining >= size_) return;
  Reallocate(remaining);
  TellAll();
}

}  // namespace qm
