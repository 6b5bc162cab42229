/*
 * Keeps a list of items for each client and reuses them from one update to the next. UpdateClient
 * runs the update handler of a dirty client; meanwhile NextHistory hands out that client's items
 * in order, creating one when they run out, and cursor_ counts those handed out. Items past
 * cursor_ are destroyed afterwards. updating_ marks the running update and blocks a nested one.
 * Clients and items are registered for free notification, so Notification can drop those destroyed
 * elsewhere.
 */
#include "foundation/HistoryManager.h"

#include <algorithm>

namespace qm {

// Each record leaves clients_ before its items are destroyed, so a handler that calls back finds a
// consistent list. During this destructor a derived class's DestroyHistory is no longer called.
TCustomHistoryManager::~TCustomHistoryManager() {
  updating_ = nullptr;
  while (!clients_.empty()) {
    Client client = std::move(clients_.back());
    clients_.pop_back();
    RemoveFreeNotification(client.component);
    DestroyItemsFrom(client, 0);
  }
}

int32_t TCustomHistoryManager::IndexOfClient(TComponent* client) const {
  for (size_t i = 0; i < clients_.size(); ++i)
    if (clients_[i].component == client) return static_cast<int32_t>(i);
  return -1;
}

int32_t TCustomHistoryManager::AddClient(TComponent* client) {
  const int32_t index = IndexOfClient(client);
  if (index >= 0) return index;
  FreeNotification(client);
  clients_.push_back(Client{client, true, {}});
  return static_cast<int32_t>(clients_.size() - 1);
}

void TCustomHistoryManager::InvalidateAll() {
  for (Client& client : clients_) client.dirty = true;
}

void TCustomHistoryManager::UpdateClient(TComponent* component) {
  const int32_t index = IndexOfClient(component);
  if (index < 0 || !clients_[static_cast<size_t>(index)].dirty || updating_) return;
  // Cleared before the handler runs, so an InvalidateAll made during the update still leads to
  // another one later.
  clients_[static_cast<size_t>(index)].dirty = false;
  cursor_ = 0;
  updating_ = component;
  // Clears updating_ even when the handler throws; otherwise later calls to UpdateClient would
  // return at once.
  struct Reset {
    TComponent*& updating;
    ~Reset() { updating = nullptr; }
  } reset{updating_};
  Update(component);
  // The client may have gone while its handler ran.
  const int32_t still = IndexOfClient(component);
  if (still >= 0) DestroyItemsFrom(clients_[static_cast<size_t>(still)], cursor_);
}

void TCustomHistoryManager::UpdateAll() {
  // A copy: an update may add or remove clients.
  std::vector<TComponent*> components;
  for (const Client& client : clients_) components.push_back(client.component);
  for (TComponent* component : components) UpdateClient(component);
}

TComponent* TCustomHistoryManager::NextHistory() {
  // Looked up each time: a handler that adds clients may move the records.
  const int32_t index = updating_ ? IndexOfClient(updating_) : -1;
  if (index < 0) return nullptr;
  Client& client = clients_[static_cast<size_t>(index)];
  // With 3 items, a handler that asks for 2 leaves cursor_ at 2 and the third is destroyed; one
  // that asks for 4 has the fourth created here.
  if (cursor_ >= client.items.size()) {
    TComponent* created = CreateHistory(client.component);
    if (!created) return nullptr;
    FreeNotification(created);
    client.items.push_back(created);
  }
  return client.items[cursor_++];
}

void TCustomHistoryManager::DestroyItemsFrom(Client& client, size_t first) {
  while (client.items.size() > first) {
    TComponent* item = client.items.back();
    // The item is unlisted and its notification cancelled before it is destroyed, so its end does
    // not change this vector a second time.
    client.items.pop_back();
    RemoveFreeNotification(item);
    DestroyHistory(client.component, item);
  }
}

TComponent* TCustomHistoryManager::CreateHistory(TComponent* client) {
  TComponent* object = nullptr;
  if (OnCreateHistory) OnCreateHistory(this, client, object);
  return object;
}

void TCustomHistoryManager::DestroyHistory(TComponent* client, TComponent* object) {
  if (OnDestroyHistory)
    OnDestroyHistory(this, client, object);
  else
    delete object;
}

void TCustomHistoryManager::Update(TComponent* client) {
  if (OnUpdate) OnUpdate(this, client);
}

void TCustomHistoryManager::Notification(TComponent* component, TOperation operation) {
  TComponent::Notification(component, operation);
  if (operation != TOperation::Remove) return;
  const int32_t index = IndexOfClient(component);
  if (index >= 0) {
    // The record is moved out first because destroying its items may run handlers that look at or
    // change clients_.
    Client client = std::move(clients_[static_cast<size_t>(index)]);
    clients_.erase(clients_.begin() + index);
    if (updating_ == component) updating_ = nullptr;  // the update ends with its client
    DestroyItemsFrom(client, 0);
    return;
  }
  for (Client& client : clients_) {
    const auto found = std::find(client.items.begin(), client.items.end(), component);
    if (found != client.items.end()) {
      client.items.erase(found);
      return;
    }
  }
}

}  // namespace qm
