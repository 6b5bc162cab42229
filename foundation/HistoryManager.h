// Builds and recycles the components (menu items, in the IDE) that show histories for several
// client components: a client's update asks for one item per entry; surplus items are destroyed.
#pragma once

#include <cstdint>
#include <functional>
#include <vector>

#include "platform/rtl/Component.h"

namespace qm {

class TCustomHistoryManager : public TComponent {
public:
  explicit TCustomHistoryManager(TComponent* owner = nullptr) : TComponent(owner) {}
  ~TCustomHistoryManager() override;

  // (Sender, Client, AObject): the handler makes the item, or leaves it null.
  std::function<void(TObject* sender, TComponent* client, TComponent*& object)> OnCreateHistory;
  // (Sender, Client, AObject): the handler disposes of the item; without one it is freed.
  std::function<void(TObject* sender, TComponent* client, TComponent* object)> OnDestroyHistory;
  std::function<void(TObject* sender, TComponent* client)> OnUpdate;

  // Registers a client as dirty; an already registered one returns its index.
  int32_t AddClient(TComponent* client);
  void InvalidateAll();
  // Runs Update for a registered, dirty client, then destroys the items it did not ask for.
  void UpdateClient(TComponent* client);
  // UpdateClient for every registered client.
  void UpdateAll();
  // The next item of the client being updated, made when it has none left; null outside an update.
  TComponent* NextHistory();

protected:
  virtual TComponent* CreateHistory(TComponent* client);
  virtual void DestroyHistory(TComponent* client, TComponent* object);
  virtual void Update(TComponent* client);
  void Notification(TComponent* component, TOperation operation) override;

private:
  struct Client {
    TComponent* component = nullptr;
    bool dirty = true;
    std::vector<TComponent*> items;
  };
  int32_t IndexOfClient(TComponent* client) const;
  void DestroyItemsFrom(Client& client, size_t first);

  std::vector<Client> clients_;
  TComponent* updating_ = nullptr;  // the client whose update runs
  size_t cursor_ = 0;
};

class THistoryManager : public TCustomHistoryManager {
public:
  using TCustomHistoryManager::TCustomHistoryManager;
};

}  // namespace qm
