/*
 * Drives a history manager through a small fake menu and checks that the number of live items
 * follows what each update asks for. The manager's update event asks for items one by one with
 * NextHistory, and its create event supplies new ones when needed. A shared counter in the items
 * shows when they are made and freed.
 */
#include "foundation/HistoryManager.h"

#include <gtest/gtest.h>

namespace qm {
namespace {

struct Item : TComponent {
  explicit Item(int* alive) : alive_(alive) { ++*alive_; }
  ~Item() override { --*alive_; }
  int* alive_;
};

struct Menu {
  int alive = 0;  // first, so it outlives the items the members below free
  THistoryManager manager;
  TComponent client;
  int updates = 0;
  int wanted = 0;
  std::vector<TComponent*> shown;

  Menu() {
    manager.OnCreateHistory = [this](TObject*, TComponent*, TComponent*& object) { object = new Item(&alive); };
    manager.OnUpdate = [this](TObject*, TComponent*) {
      ++updates;
      shown.clear();
      for (int i = 0; i < wanted; ++i) shown.push_back(manager.NextHistory());
    };
  }
};

TEST(HistoryManager, AnUpdateMakesWhatItAsksForAndDestroysTheSurplus) {
  Menu menu;
  EXPECT_EQ(menu.manager.AddClient(&menu.client), 0);
  EXPECT_EQ(menu.manager.AddClient(&menu.client), 0);
  menu.wanted = 3;
  menu.manager.UpdateClient(&menu.client);
  EXPECT_EQ(menu.alive, 3);
  // Copied because the next update clears the shown list.
  const auto first = menu.shown;

  menu.wanted = 1;
  // A client is clean after its update and would be skipped, so it must be invalidated before the
  // new count takes effect.
  menu.manager.InvalidateAll();
  menu.manager.UpdateClient(&menu.client);
  EXPECT_EQ(menu.alive, 1);
  EXPECT_EQ(menu.shown.front(), first.front());  // items are recycled in order

  menu.wanted = 2;
  menu.manager.InvalidateAll();
  menu.manager.UpdateClient(&menu.client);
  EXPECT_EQ(menu.alive, 2);
}

TEST(HistoryManager, CleanOrUnknownClientsAreNotUpdated) {
  Menu menu;
  TComponent stranger;
  menu.manager.UpdateClient(&stranger);
  menu.manager.AddClient(&menu.client);
  menu.manager.UpdateClient(&menu.client);
  menu.manager.UpdateClient(&menu.client);  // clean now
  EXPECT_EQ(menu.updates, 1);
  // Outside an update there is no client to hand items to.
  EXPECT_EQ(menu.manager.NextHistory(), nullptr);
}

TEST(HistoryManager, ItemsGoWithTheirClientAndItemsFreedElsewhereAreForgotten) {
  Menu menu;
  {
    TComponent client;
    menu.manager.AddClient(&client);
    menu.wanted = 2;
    menu.manager.UpdateClient(&client);
    EXPECT_EQ(menu.alive, 2);
    // Frees an item behind the manager's back. It has to forget the pointer, or the client's end
    // would free it twice.
    delete menu.shown[0];
    EXPECT_EQ(menu.alive, 1);
  }
  EXPECT_EQ(menu.alive, 0);
}

}  // namespace
}  // namespace qm
