// Tests of the line markers: adding, deleting, scanning, and following row changes.
#include "editor/control/MarkerList.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <map>
#include <random>
#include <string>
#include <vector>

namespace qm {
namespace {

// The list as text: "row:[values of its markers, newest first]" per item, in list order.
std::string Render(TMarkerList& list) {
  std::string text;
  for (int32_t i = 0; i < list.GetCount(); ++i) {
    TMarkerItem* item = list.GetItem(i);
    if (!text.empty()) text += ' ';
    text += std::to_string(item->GetRow()) + ":[";
    // The walk uses a position kept inside the item. It has to be rewound first, and rendering
    // disturbs any other walk under way on the same item.
    item->Rewind();
    bool first = true;
    while (TMarker* marker = item->NextMarker()) {
      if (!first) text += ',';
      text += static_cast<char>(marker->GetValue());
      first = false;
    }
    text += ']';
  }
  return text;
}

// The list's own invariants, and every item found by its row and every marker on its row.
bool Consistent(TMarkerList& list) {
  // CheckInvariants reports by throwing. The error becomes a test failure with its message, so a
  // handler can call this function without the exception passing through the list's own code.
  try {
    list.CheckInvariants();
  } catch (const EListError& error) {
    ADD_FAILURE() << error.what();
    return false;
  }
  for (int32_t i = 0; i < list.GetCount(); ++i) {
    TMarkerItem* item = list.GetItem(i);
    // Looking up the row must lead back to the same index. This also fails when two items share a
    // row, since the lookup can return only one of them.
    if (list.IndexOfLine(item->GetRow()) != i || item->GetList() != &list) return false;
    item->Rewind();
    while (TMarker* marker = item->NextMarker())
      if (marker->GetLine() != item->GetRow()) return false;
  }
  return true;
}

// Records what the handlers saw.
// Declared before the list it watches: the list's destructor runs the last delete handlers.
struct Journal {
  // Filled in after construction, because the list is created later than the journal.
  TMarkerList* list = nullptr;
  std::vector<std::string> events;
  bool consistentThroughout = true;

  static void Moved(void* self, TMarker& marker) {
    auto& journal = *static_cast<Journal*>(self);
    journal.events.push_back(std::string("move ") + static_cast<char>(marker.GetValue()) + "@" +
                             std::to_string(marker.GetLine()));
    // Once false, this stays false. The check runs inside the handler, so the list must be whole
    // at that moment and not only when the change is finished.
    journal.consistentThroughout = journal.consistentThroughout && Consistent(*journal.list);
  }
  static void Deleted(void* self, TMarker& marker) {
    auto& journal = *static_cast<Journal*>(self);
    // The rendered list shows whether the dying marker was still in it when its handler ran.
    journal.events.push_back(std::string("delete ") + static_cast<char>(marker.GetValue()) + " [" +
                             Render(*journal.list) + "]");
    journal.consistentThroughout = journal.consistentThroughout && Consistent(*journal.list);
  }
};

// The handlers get a raw pointer to the journal, so it must outlive the list. The value serves as
// the marker's name in the events.
TMarker* AddWatched(TMarkerList& list, Journal& journal, int32_t row, char value) {
  TMarker* marker = list.AddMarker(row);
  marker->SetValue(value);
  marker->SetMoveHandler(&Journal::Moved, &journal);
  marker->SetDeleteHandler(&Journal::Deleted, &journal);
  return marker;
}

TEST(MarkerList, MarkersOfOneRowShareAnItemThatLivesWhileItHoldsOne) {
  Journal journal;
  TMarkerList list;
  journal.list = &list;
  TMarker* first = AddWatched(list, journal, 4, 'a');
  TMarker* second = AddWatched(list, journal, 4, 'b');
  AddWatched(list, journal, 2, 'c');
  // Items are sorted by row whatever the order of adding, while the markers of one item stand
  // newest first, hence b before a.
  EXPECT_EQ(Render(list), "2:[c] 4:[b,a]");
  EXPECT_EQ(first->GetItem(), second->GetItem());

  list.DeleteMarker(first);
  EXPECT_EQ(Render(list), "2:[c] 4:[b]");
  list.DeleteMarker(second);
  EXPECT_EQ(Render(list), "2:[c]");
  EXPECT_EQ(list.IndexOfLine(4), -1);
  // A handler of a marker deleted directly runs first, while the marker is still on its row.
  EXPECT_EQ(journal.events, (std::vector<std::string>{"delete a [2:[c] 4:[b,a]]", "delete b [2:[c] 4:[b]]"}));
}

// Markers from index + oldCount on move by newCount - oldCount. Of the rest, those below index +
// newCount stay and the others die. With index 4, three old rows and one new one, d moves from 9
// to 7, while b on 5 and c on 6 die; a marker on 4 would stay. The moves are told first, in rising
// order, then the deaths, when the dying markers have already left the list.
TEST(MarkerList, MarkersMoveAndDieAsRowsChange) {
  struct Row {
    const char* name;
    int32_t index, oldCount, newCount;
    const char* expected;
    std::vector<std::string> events;
  };
  // Before each change: a on row 2, b on 5, c on 6, d on 9.
  const Row rows[] = {
      {"two rows inserted above b move b, c and d down by two", 3, 0, 2, "2:[a] 7:[b] 8:[c] 11:[d]",
       {"move b@7", "move c@8", "move d@11"}},
      {"the row of b deleted: b dies, a stays, c and d move up", 5, 1, 0, "2:[a] 5:[c] 8:[d]",
       {"move c@5", "move d@8", "delete b [2:[a] 5:[c] 8:[d]]"}},
      {"the row below b deleted: b on the row just above stays", 6, 1, 0, "2:[a] 5:[b] 8:[d]",
       {"move d@8", "delete c [2:[a] 5:[b] 8:[d]]"}},
      {"three rows replaced by three: nothing moves", 4, 3, 3, "2:[a] 5:[b] 6:[c] 9:[d]", {}},
      {"rows 4 to 6 replaced by one row: b and c die", 4, 3, 1, "2:[a] 7:[d]",
       {"move d@7", "delete b [2:[a] 7:[d]]", "delete c [2:[a] 7:[d]]"}},
      {"rows 5 to 6 replaced by one: b on the first new row stays, c dies", 5, 2, 1, "2:[a] 5:[b] 8:[d]",
       {"move d@8", "delete c [2:[a] 5:[b] 8:[d]]"}},
      {"row 5 split in three: b stays, those below move by two", 5, 1, 3, "2:[a] 5:[b] 8:[c] 11:[d]",
       {"move c@8", "move d@11"}},
      {"rows 0 to 9 deleted: all but nothing above die", 0, 10, 0, "", {"delete a []", "delete b []",
       "delete c []", "delete d []"}},
      {"rows below every marker deleted", 20, 5, 0, "2:[a] 5:[b] 6:[c] 9:[d]", {}},
      {"rows added at the very top", 0, 0, 1, "3:[a] 6:[b] 7:[c] 10:[d]",
       {"move a@3", "move b@6", "move c@7", "move d@10"}},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    Journal journal;
    TMarkerList list;
    journal.list = &list;
    AddWatched(list, journal, 2, 'a');
    AddWatched(list, journal, 5, 'b');
    AddWatched(list, journal, 6, 'c');
    AddWatched(list, journal, 9, 'd');
    list.RowsReplaced(row.index, row.oldCount, row.newCount);
    EXPECT_EQ(Render(list), row.expected);
    EXPECT_EQ(journal.events, row.events);
    EXPECT_TRUE(journal.consistentThroughout);
    EXPECT_TRUE(Consistent(list));
    journal.events.clear();
  }
}

TEST(MarkerList, ADyingMarkerHasNoRowInItsDeleteHandler) {
  TMarkerList list;
  std::vector<int32_t> lines;
  TMarker* marker = list.AddMarker(3);
  // The lambda captures nothing; what it needs comes through the pointer registered with it, as in
  // the static handlers above.
  marker->SetDeleteHandler([](void* seen, TMarker& dying) { static_cast<std::vector<int32_t>*>(seen)->push_back(dying.GetLine()); },
                           &lines);
  // Rows 2 to 5 shrink to one, so only row 2 could keep a marker and the one on 3 dies. It has
  // left its item before its handler runs, and GetLine gives -1. A direct DeleteMarker differs:
  // there the handler still finds the row.
  list.RowsReplaced(2, 4, 1);
  EXPECT_EQ(lines, std::vector<int32_t>{-1});
  EXPECT_EQ(list.GetCount(), 0);
}

// A delete handler that frees other markers, as freeing a breakpoint can. Declared before
// the list, whose destructor runs the last handlers.
struct Chain {
  TMarkerList* list;
  std::map<char, TMarker*> victims;  // value of the dying marker -> marker it deletes
  std::vector<char> died;

  static void Deleted(void* self, TMarker& marker) {
    auto& chain = *static_cast<Chain*>(self);
    const char value = static_cast<char>(marker.GetValue());
    chain.died.push_back(value);
    // The victim's own handler runs nested inside this call. In the test below the victims have no
    // entries of their own in the map, so the nesting ends after one level.
    if (auto it = chain.victims.find(value); it != chain.victims.end()) chain.list->DeleteMarker(it->second);
    // Deleting the dying marker itself again does nothing.
    chain.list->DeleteMarker(&marker);
  }
};

TEST(MarkerList, DeleteHandlersMayDeleteOtherMarkersDoomedOrNot) {
  Chain chain{nullptr, {}, {}};
  TMarkerList list;
  chain.list = &list;
  auto add = [&](int32_t row, char value) {
    TMarker* marker = list.AddMarker(row);
    marker->SetValue(value);
    marker->SetDeleteHandler(&Chain::Deleted, &chain);
    return marker;
  };
  add(1, 'a');
  TMarker* b = add(4, 'b');
  add(5, 'c');
  add(5, 'd');
  TMarker* e = add(6, 'e');
  add(12, 'f');
  // c (doomed) deletes a live marker; d (doomed, same row) deletes doomed e.
  chain.victims = {{'c', b}, {'d', e}};
  // Rows 5 and 6 go, so c, d and e are doomed and f moves from 12 to 10. b on row 4 would have
  // lived, had c's handler not deleted it.
  list.RowsReplaced(5, 2, 0);
  EXPECT_EQ(Render(list), "1:[a] 10:[f]");
  // Sorting leaves the order of the deaths open, but a marker that dies twice or not at all still
  // fails the comparison.
  std::vector<char> died = chain.died;
  std::sort(died.begin(), died.end());
  EXPECT_EQ(died, (std::vector<char>{'b', 'c', 'd', 'e'}));
  EXPECT_TRUE(Consistent(list));
}

TEST(MarkerList, AHandlerMayClearTheListWhileRowsAreRemoved) {
  TMarkerList list;
  std::vector<char> died;
  struct Context {
    TMarkerList* list;
    std::vector<char>* died;
  } context{&list, &died};
  for (auto [row, value] : {std::pair{1, 'a'}, {3, 'b'}, {3, 'c'}, {4, 'd'}, {8, 'e'}}) {
    TMarker* marker = list.AddMarker(row);
    marker->SetValue(value);
    marker->SetDeleteHandler([](void* raw, TMarker& dying) {
      auto& ctx = *static_cast<Context*>(raw);
      ctx.died->push_back(static_cast<char>(dying.GetValue()));
      // Clear runs while the removal of rows 3 and 4 is still calling handlers. It also takes a
      // and e, which would have lived, and the outcome must still be one death for each of the
      // five.
      if (dying.GetValue() == 'c') ctx.list->Clear();
    }, &context);
  }
  list.RowsReplaced(3, 2, 0);
  std::sort(died.begin(), died.end());
  EXPECT_EQ(died, (std::vector<char>{'a', 'b', 'c', 'd', 'e'}));
  EXPECT_EQ(list.GetCount(), 0);
}

TEST(MarkerList, MoveHandlersMayDeleteMarkersThatHaveNotMovedYet) {
  TMarkerList list;
  struct Context {
    TMarkerList* list;
    TMarker* victim;
    std::vector<std::string> moves;
  } context{&list, nullptr, {}};
  auto add = [&](int32_t row, char value) {
    TMarker* marker = list.AddMarker(row);
    marker->SetValue(value);
    marker->SetMoveHandler([](void* raw, TMarker& moved) {
      auto& ctx = *static_cast<Context*>(raw);
      ctx.moves.push_back(std::string(1, static_cast<char>(moved.GetValue())) + "@" + std::to_string(moved.GetLine()));
      // b stands further down and its move has not been told yet. The pointer is reset after the
      // deletion because the marker it named is gone.
      if (moved.GetValue() == 'a' && ctx.victim) {
        ctx.list->DeleteMarker(ctx.victim);
        ctx.victim = nullptr;
      }
    }, &context);
    return marker;
  };
  add(2, 'a');
  add(2, 'x');
  context.victim = add(7, 'b');
  add(9, 'c');
  // Three rows added at the top move 2 to 5 and 9 to 12. b would have come to 10, but it is
  // deleted before its turn and reports no move.
  list.RowsReplaced(0, 0, 3);
  EXPECT_EQ(Render(list), "5:[x,a] 12:[c]");
  EXPECT_EQ(context.moves, (std::vector<std::string>{"x@5", "a@5", "c@12"}));
}

TEST(MarkerList, ClearAndDestructionRunEveryDeleteHandlerOnAnEmptyList) {
  // Declared outside the block, so it is still there when the list's destructor runs the last
  // handler at the closing brace.
  std::vector<std::string> lateEvents;
  {
    Journal journal;
    TMarkerList list;
    journal.list = &list;
    AddWatched(list, journal, 3, 'a');
    AddWatched(list, journal, 3, 'b');
    AddWatched(list, journal, 8, 'c');
    list.Clear();
    EXPECT_EQ(list.GetCount(), 0);
    // The handlers run in rising rows and newest first within a row. The empty brackets show that
    // the list is already empty when the first one is called.
    EXPECT_EQ(journal.events, (std::vector<std::string>{"delete b []", "delete a []", "delete c []"}));

    TMarker* last = list.AddMarker(1);
    last->SetValue('d');
    // This handler writes only to lateEvents and leaves the list alone, which is being destroyed
    // when it runs.
    last->SetDeleteHandler(
        [](void* raw, TMarker& dying) {
          static_cast<std::vector<std::string>*>(raw)->push_back(std::string("delete ") +
                                                                 static_cast<char>(dying.GetValue()));
        },
        &lateEvents);
  }
  EXPECT_EQ(lateEvents, std::vector<std::string>{"delete d"});
}

TEST(MarkerList, ScanFindsTheItemsOfAPaintedRange) {
  TMarkerList list;
  list.AddMarker(5);
  list.AddMarker(12);
  list.AddMarker(15);
  list.AddMarker(20);
  // The range is given as first row and count, so it covers rows 10 to 19. The item on row 5 lies
  // before it and has to be passed over.
  list.BeginScan(10, 10);
  for (int32_t row = 10; row < 20; ++row) {
    SCOPED_TRACE(row);
    TMarkerItem* item = list.ScanLine(row);
    if (row == 12 || row == 15) {
      ASSERT_NE(item, nullptr);
      EXPECT_EQ(item->GetRow(), row);
    } else {
      EXPECT_EQ(item, nullptr);
    }
  }
  // Row 20 lies outside the scanned range.
  EXPECT_EQ(list.ScanLine(20), nullptr);
  // A range of no rows finds nothing, although row 5 has a marker.
  list.BeginScan(0, 0);
  EXPECT_EQ(list.ScanLine(5), nullptr);
}

TEST(MarkerList, BadRowsAndForeignMarkersAreRefusedAndChangeNothing) {
  TMarkerList list;
  TMarkerList other;
  list.AddMarker(3)->SetValue('m');
  TMarker* foreign = other.AddMarker(3);
  EXPECT_THROW(list.AddMarker(-1), EListError);
  // The foreign marker sits on row 3 as well, so the refusal must rest on the list it belongs to
  // and not on its row.
  EXPECT_THROW(list.DeleteMarker(foreign), EListError);
  EXPECT_THROW(list.GetItem(1), EListError);
  struct Row {
    const char* name;
    int32_t index, oldCount, newCount;
  };
  // The last two rows would overflow 32 bits: INT32_MAX + 1 as the end of the range, and 3 +
  // 2147483646 as the new row of m. Both must be noticed before anything has moved.
  const Row rows[] = {
      {"negative first row", -1, 0, 1},
      {"negative old count", 0, -1, 0},
      {"negative new count", 0, 0, -1},
      {"range beyond the last row", INT32_MAX, 1, 0},
      {"markers pushed beyond the last row", 0, 0, INT32_MAX - 1},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    EXPECT_THROW(list.RowsReplaced(row.index, row.oldCount, row.newCount), EListError);
    EXPECT_EQ(Render(list), "3:[m]");
  }
  list.DeleteMarker(nullptr);
  EXPECT_EQ(list.GetCount(), 1);
}

// Random adds, deletes and row changes, checked against a plain map of marker rows.
TEST(MarkerList, FollowsAPlainModelUnderRandomChanges) {
  // The fixed seed gives the same numbers in each run. Which marker a delete step picks can still
  // differ, since the model is ordered by marker address.
  std::mt19937 random(1234);
  TMarkerList list;
  std::map<TMarker*, int32_t> model;
  // Counts handler calls by marker, so a second call for the same one is noticed.
  std::map<TMarker*, int> deaths;
  auto died = [](void* raw, TMarker& marker) { ++(*static_cast<std::map<TMarker*, int>*>(raw))[&marker]; };
  for (int step = 0; step < 5000; ++step) {
    // Of the six values two add, one deletes and three change rows. A delete turns into a row
    // change while the model is empty.
    const int op = static_cast<int>(random() % 6);
    if (op < 2) {
      const auto row = static_cast<int32_t>(random() % 60);
      TMarker* marker = list.AddMarker(row);
      marker->SetDeleteHandler(died, &deaths);
      model[marker] = row;
    } else if (op == 2 && !model.empty()) {
      auto it = model.begin();
      std::advance(it, random() % model.size());
      TMarker* marker = it->first;
      model.erase(it);
      list.DeleteMarker(marker);
      ASSERT_EQ(deaths[marker], 1);
      // A marker added later may get the same address, so the old count has to go. The check after
      // each step also needs the map empty.
      deaths.erase(marker);
    } else {
      const auto index = static_cast<int32_t>(random() % 60);
      const auto oldCount = static_cast<int32_t>(random() % 6);
      const auto newCount = static_cast<int32_t>(random() % 6);
      std::vector<TMarker*> doomed;
      for (auto& [marker, row] : model) {
        // row refers to the model's own value, so it is shifted in place. With index 10, four old
        // rows and one new one, 14 becomes 11, 10 stays and 11 to 13 die. The doomed are only
        // collected here, since erasing from the map would break the loop.
        if (row >= index + oldCount)
          row += newCount - oldCount;
        else if (newCount < oldCount && row >= index + newCount)
          doomed.push_back(marker);
      }
      list.RowsReplaced(index, oldCount, newCount);
      for (TMarker* marker : doomed) {
        ASSERT_EQ(deaths[marker], 1);
        deaths.erase(marker);
        model.erase(marker);
      }
    }
    // The expected deaths were taken out above, so an entry left here is a marker that should have
    // lived.
    ASSERT_TRUE(deaths.empty()) << "step " << step;
    ASSERT_TRUE(Consistent(list)) << "step " << step;
    for (const auto& [marker, row] : model) ASSERT_EQ(marker->GetLine(), row) << "step " << step;
    // The model's markers are all on their rows by now; an equal total shows that the list holds
    // no others.
    size_t markers = 0;
    for (int32_t i = 0; i < list.GetCount(); ++i) markers += static_cast<size_t>(list.GetItem(i)->GetCount());
    ASSERT_EQ(markers, model.size()) << "step " << step;
  }
  // Each marker left must die here, so the map ends with one entry for each marker of the model.
  list.Clear();
  EXPECT_EQ(deaths.size(), model.size());
}

}  // namespace
}  // namespace qm
