// Tests of the sorted key maps: key orders, re-adding, deleting, renaming and owned values.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <functional>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "foundation/CustomHashList.h"
#include "foundation/StoreHashList.h"
#include "foundation/StrHashList.h"
#include "tests/foundation/PointerItems.h"

namespace qm {
namespace {

using test::P;

// Joins the keys in index order, so the text shows how the map sorts them. An empty key leaves
// nothing around its comma: ",B" is an empty key followed by "B".
std::string Keys(const TCustomHashList& map) {
  std::string text;
  for (int32_t i = 0; i < map.GetCount(); ++i) text += (i ? "," : "") + map.GetKey(i);
  return text;
}

std::string Keys(const TBaseHashList& map) {
  std::string text;
  for (int32_t i = 0; i < map.GetCount(); ++i) text += (i ? "," : "") + map.GetKey(i);
  return text;
}

// Records the data each map lets go of, in order.
struct DeleteLog {
  std::vector<void*> data;
  // The handler holds this log's address, so a log must neither move nor end while a map can still
  // call it. It ignores the sender and keeps only the data pointer.
  THashDeleteEvent Handler() {
    return [this](TObject*, void* item) { data.push_back(item); };
  }
};

// Keys go in unsorted, so a match with the expected text can only come from the map's own
// ordering. The data is null throughout because only key order matters here.
TEST(HashList, GeneralMapsKeepTheirOwnKeyOrder) {
  struct Row {
    const char* name;
    THashListFactory create;
    std::vector<std::string> keys;
    std::string expected;
  };
  // The length row shows both rules at once: "b" and "\xFF" have one byte and come first, with
  // 0x62 before 0xFF; "ab" and "zz" follow with two bytes; "aaa" is last although its bytes are
  // the lowest of the longer keys.
  const Row rows[] = {
      {"THashList: bytes, upper case first", &THashList::Create, {"b", "B", "a", "ab", "\xC3\xA9", "z"}, "B,a,ab,b,z,\xC3\xA9"},
      {"TSameHashList: ASCII folded", &TSameHashList::Create, {"b", "C", "a", "AB"}, "a,AB,b,C"},
      {"TAnsiSameHashList: ASCII folded", &TAnsiSameHashList::Create, {"b", "C", "a", "AB"}, "a,AB,b,C"},
      {"TLHashList: shorter first, then bytes", &TLHashList::Create, {"aaa", "zz", "b", "ab", "\xFF"}, "b,\xFF,ab,zz,aaa"},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    auto map = row.create();
    for (const std::string& key : row.keys) map->Add(key, nullptr);
    EXPECT_EQ(Keys(*map), row.expected);
  }
}

// The joined text begins with a comma because the empty key sorts first. "\xC3\xA9" comes last
// only when bytes compare as unsigned: 0xC3 is above 'z' (0x7A), while as a signed char it would
// be negative and sort before "B".
TEST(HashList, StoreMapsCompareUnsignedBytesWithPrefixesFirst) {
  TStoreHashList map;
  for (const char* key : {"b", "B", "a", "ab", "\xC3\xA9", "z", ""}) map.AddKey(key, nullptr);
  EXPECT_EQ(Keys(map), ",B,a,ab,b,z,\xC3\xA9");
}

TEST(HashList, SameHashListFindsLowerCaseUnderUpperCaseButHashListDoesNot) {
  TSameHashList same;
  THashList exact;
  same.Add("PATH", P(1));
  exact.Add("PATH", P(1));
  EXPECT_EQ(same.IndexOf("path"), 0);
  EXPECT_EQ(same.IndexOf("Path"), 0);
  EXPECT_EQ(exact.IndexOf("path"), -1);
  EXPECT_EQ(exact.IndexOf("PATH"), 0);
  // For the folding map "path" is the key "PATH", so Add returns the existing index 0 and the
  // count stays at 1.
  EXPECT_EQ(same.Add("path", P(2)), 0);
  EXPECT_EQ(same.GetCount(), 1);
}

TEST(HashList, TwoByteKeysSortBeforeThreeByteKeysInTheLengthMap) {
  TLHashList map;
  // The key of three zero bytes needs its explicit length; built from a plain C string it would
  // end at the first zero and be empty. Length is compared before content, so it still follows
  // both two-byte keys and precedes "aaa" only by its bytes.
  for (const std::string& key : {std::string("aaa"), std::string("\xFF\xFF"), std::string("\0\0\0", 3), std::string("zz")})
    map.Add(key, nullptr);
  ASSERT_EQ(map.GetCount(), 4);
  EXPECT_EQ(map.GetKey(0), "zz");
  EXPECT_EQ(map.GetKey(1), "\xFF\xFF");
  EXPECT_EQ(map.GetKey(2), std::string("\0\0\0", 3));
  EXPECT_EQ(map.GetKey(3), "aaa");
}

TEST(HashList, ReAddingAKeyKeepsTheCountAndHandsTheOldDataToOnDelete) {
  // The two families name their adding methods differently, Add and AddKey, so each row wraps one
  // map's calls in lambdas and the same steps run on both.
  struct Row {
    const char* name;
    std::function<int32_t(std::string_view, void*)> add;
    std::function<int32_t()> count;
    std::function<void*(int32_t)> data;
  };
  DeleteLog generalLog, storeLog;  // outlives the maps, whose destructors report to it
  THashList general;
  TStoreHashList store;
  general.OnDelete = generalLog.Handler();
  store.OnDelete = storeLog.Handler();
  const Row rows[] = {
      {"general map", [&](std::string_view k, void* d) { return general.Add(k, d); }, [&] { return general.GetCount(); },
       [&](int32_t i) { return general.GetData(i); }},
      {"store map", [&](std::string_view k, void* d) { return store.AddKey(k, d); }, [&] { return store.GetCount(); },
       [&](int32_t i) { return store.GetData(i); }},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    row.add("a", P(1));
    row.add("c", P(3));
    // "b" lands between "a" and "c", hence index 1; the index checks below rely on it.
    ASSERT_EQ(row.add("b", P(2)), 1);
    // The key is found again at index 1, its data changes from P(2) to P(20), and P(2) goes to
    // OnDelete.
    EXPECT_EQ(row.add("b", P(20)), 1);
    EXPECT_EQ(row.count(), 3);
    EXPECT_EQ(row.data(1), P(20));
    EXPECT_EQ(row.add("b", P(20)), 1);  // the same data again is not deleted
  }
  // Checked while the maps are still alive, since their destructors report the remaining data to
  // the same logs. P(2) is the one pointer that was replaced by a different one.
  EXPECT_EQ(generalLog.data, std::vector<void*>{P(2)});
  EXPECT_EQ(storeLog.data, std::vector<void*>{P(2)});
}

// Adding a batch at once leaves the same keys, data and deleted data as adding them one by one:
// rows of keys drawn with repeats, into an empty map and into one that already holds some.
TEST(HashList, AddingABatchEndsAsAddingEachKeyInTurn) {
  // A fixed seed draws the same keys on each run, so a failing combination can be repeated.
  std::mt19937 random(20261214);
  for (const int32_t held : {0, 1, 50}) {
    for (const int32_t batch : {0, 1, 7, 400}) {
      SCOPED_TRACE("held " + std::to_string(held) + ", batch " + std::to_string(batch));
      DeleteLog oneLog, batchLog;  // outlive the maps
      TStoreHashList one, all;
      one.OnDelete = oneLog.Handler();
      all.OnDelete = batchLog.Handler();
      intptr_t next = 1;
      // There are only 60 possible keys, so a batch of 400 must contain repeats, and many of its
      // keys meet ones already held.
      const auto drawKey = [&random] { return "k" + std::to_string(random() % 60); };
      for (int32_t i = 0; i < held; ++i) {
        const std::string key = drawKey();
        // Each newly drawn entry gets its own number as data, so the logs tell exactly which one
        // was let go.
        void* data = P(next++);
        one.AddKey(key, data);
        all.AddKey(key, data);
      }
      std::vector<std::pair<std::string, void*>> entries;
      for (int32_t i = 0; i < batch; ++i) {
        // Now and then the data a key already holds comes again; it is not deleted.
        const bool same = !entries.empty() && random() % 8 == 0;
        entries.emplace_back(same ? entries.back() : std::make_pair(drawKey(), P(next++)));
      }
      for (const auto& [key, data] : entries) one.AddKey(key, data);
      all.AddKeys(entries);
      ASSERT_EQ(Keys(all), Keys(one));
      for (int32_t i = 0; i < one.GetCount(); ++i) EXPECT_EQ(all.GetData(i), one.GetData(i)) << one.GetKey(i);
      // Sorted before comparing because a batch may let go of data in another order than single
      // adds; which pointers are deleted has to agree, and how often.
      std::sort(oneLog.data.begin(), oneLog.data.end());
      std::sort(batchLog.data.begin(), batchLog.data.end());
      EXPECT_EQ(batchLog.data, oneLog.data);
      oneLog.data.clear();
      batchLog.data.clear();
      // Detaching the handlers keeps the destructors from reporting the entries still held.
      one.OnDelete = nullptr;
      all.OnDelete = nullptr;
    }
  }
}

// Both maps start with "a" to "d" holding P(1) to P(4). Deleting by index reports the data to
// OnDelete as well as returning it, so P(2) opens both logs.
TEST(HashList, DeleteReturnsTheDataAndClearDeletesInEachFamilysOrder) {
  DeleteLog generalLog, storeLog;  // outlives the maps, whose destructors report to it
  THashList general;
  TStoreHashList store;
  general.OnDelete = generalLog.Handler();
  store.OnDelete = storeLog.Handler();
  for (intptr_t i = 1; i <= 4; ++i) {
    const std::string key(1, static_cast<char>('a' + i - 1));
    general.Add(key, P(i));
    store.AddKey(key, P(i));
  }
  EXPECT_EQ(general.Delete(1), P(2));
  EXPECT_EQ(store.Delete(1), P(2));
  EXPECT_TRUE(store.DeleteKey("c"));
  // The key is already gone, so the call returns false and adds nothing to the log.
  EXPECT_FALSE(store.DeleteKey("c"));
  general.Clear();
  store.Clear();
  // Clear runs from front to back here: "a", "c" and "d" are left, giving P(1), P(3), P(4).
  EXPECT_EQ(generalLog.data, (std::vector<void*>{P(2), P(1), P(3), P(4)}));
  // DeleteKey took P(3) before the clearing. Clear then runs from back to front over "a" and "d",
  // giving P(4) before P(1).
  EXPECT_EQ(storeLog.data, (std::vector<void*>{P(2), P(3), P(4), P(1)}));
  EXPECT_EQ(general.GetCount(), 0);
  EXPECT_EQ(store.GetCount(), 0);
}

TEST(HashList, IndexOfDataSearchesLinearlyAndBadIndexesRaise) {
  THashList map;
  map.Add("b", P(7));
  map.Add("a", P(9));
  // "a" sorts first although it was added second, so P(7), the data of "b", sits at index 1.
  EXPECT_EQ(map.IndexOfData(P(7)), 1);
  EXPECT_EQ(map.IndexOfData(P(8)), -1);
  // With two entries the valid indexes are 0 and 1; one past the end raises just as a negative
  // index does.
  EXPECT_THROW(map.GetKey(2), EListError);
  EXPECT_THROW(map.Delete(-1), EListError);
  TStoreHashList store;
  EXPECT_THROW(store.GetData(0), EListError);
  EXPECT_THROW(store.RenameKey(0, "x"), EListError);
}

TEST(HashList, RenamingMovesTheEntryToItsNewPlace) {
  THashList general;
  TStoreHashList store;
  for (const char* key : {"a", "c", "e"}) {
    // The data is the letter of the original key, so after a rename it still shows which entry
    // moved.
    general.Add(key, P(key[0]));
    store.AddKey(key, P(key[0]));
  }
  // The returned index is the place after the move: without "a" the list is "c,e", and "f" goes
  // behind both at 2.
  EXPECT_EQ(general.SetKey(0, "f"), 2);
  EXPECT_EQ(store.RenameKey(0, "f"), 2);
  EXPECT_EQ(Keys(general), "c,e,f");
  EXPECT_EQ(Keys(store), "c,e,f");
  EXPECT_EQ(general.GetData(2), P('a'));
  EXPECT_EQ(store.GetData(2), P('a'));
  // An entry's own key must not count as a clash with another entry, and the entry stays where it
  // is.
  EXPECT_EQ(store.RenameKey(1, store.GetKey(1)), 1);  // to its own key
}

TEST(HashList, RenamingOntoAnotherEntrysKeyRaisesAndChangesNothing) {
  THashList general;
  TStoreHashList store;
  for (const char* key : {"a", "c", "e"}) {
    general.Add(key, P(key[0]));
    store.AddKey(key, P(key[0]));
  }
  // "e" belongs to another entry, so the rename is refused. The checks below would catch a map
  // that took the entry out before looking for the clash.
  EXPECT_THROW(general.SetKey(0, "e"), EListError);
  EXPECT_THROW(store.RenameKey(0, "e"), EListError);
  EXPECT_EQ(Keys(general), "a,c,e");
  EXPECT_EQ(Keys(store), "a,c,e");
  EXPECT_EQ(general.GetData(0), P('a'));
  EXPECT_EQ(store.GetData(0), P('a'));
}

TEST(HashList, AllowDuplicatesInsertsBeforeTheEqualEntry) {
  TStoreHashList store;
  store.AllowDuplicates = true;
  store.AddKey("k", P(1));
  store.AddKey("m", P(3));
  // The new "k" takes the first place among its equals, index 0, and pushes P(1) to index 1.
  EXPECT_EQ(store.AddKey("k", P(2)), 0);
  EXPECT_EQ(Keys(store), "k,k,m");
  EXPECT_EQ(store.GetData(0), P(2));
  EXPECT_EQ(store.GetData(1), P(1));
  // "m" with P(3) is at index 2. Renamed to "k" it goes before both equal entries, so P(3) is now
  // at index 0.
  EXPECT_EQ(store.RenameKey(2, "k"), 0);  // renames may meet an equal key too
  EXPECT_EQ(store.GetData(0), P(3));
}

TEST(HashList, WideKeysAreStoredAsUtf8) {
  TStoreHashList store;
  store.AddWideKey(u"表示", P(1));
  // The narrow literal finds the key that was added as UTF-16, which shows that both forms end up
  // as the same stored bytes.
  EXPECT_EQ(store.IndexOfKey("表示"), 0);
  EXPECT_EQ(store.IndexOfWideKey(u"表示"), 0);
  EXPECT_EQ(store.GetWideKey(0), u"表示");
  EXPECT_EQ(store.RenameWideKey(0, u"設定"), 0);
  EXPECT_EQ(store.GetKey(0), "設定");
  EXPECT_TRUE(store.DeleteWideKey(u"設定"));
  EXPECT_EQ(store.GetCount(), 0);
}

TEST(HashList, StrHashListOwnsItsValues) {
  TStrHashList map;  // ASan reports any value that is not freed
  map.Add("PATH", "/usr/bin");
  map.Add("HOME", "/home/me");
  map.Add("TERM", "xterm");
  // The sorted order is HOME, PATH, TERM, so PATH is at index 1. Its old value is replaced and has
  // to be freed by the map.
  EXPECT_EQ(map.Add("PATH", "/bin"), 1);
  EXPECT_EQ(map.GetCount(), 3);
  EXPECT_EQ(map.GetValue(1), "/bin");
  EXPECT_EQ(map.IndexOf("TERM"), 2);
  // Unlike in TSameHashList, case matters in the lookup.
  EXPECT_EQ(map.IndexOf("term"), -1);
  map.Delete(0);
  // Deleting index 0 removed HOME, so PATH moved down from 1 to 0.
  EXPECT_EQ(map.GetKey(0), "PATH");
  map.Clear();
  EXPECT_EQ(map.GetCount(), 0);
  map.Add("LANG", "ja_JP.UTF-8");  // freed by the destructor
}

// Lookups and Clear have to work before anything was added: the count is 0, a search finds
// nothing, and only reading a value by index raises.
TEST(HashList, StrHashListBeforeItsFirstAddIsEmpty) {
  TStrHashList map;
  EXPECT_EQ(map.GetCount(), 0);
  EXPECT_EQ(map.IndexOf("x"), -1);
  EXPECT_THROW(map.GetValue(0), EListError);
  map.Clear();
}

TEST(HashList, SectionListOwnsItsSectionsAndDropsEmptyOnes) {
  THashStoreList sections;  // ASan reports any section or value that is not freed
  sections.OpenSection("main");
  sections.SetValue("k", "1");
  // Setting a key again replaces its value, which the lookup of "k" at the end confirms.
  sections.SetValue("k", "2");
  // Opening a section is enough to create it, even when no value follows; that is what
  // DropEmptySections has to remove.
  sections.OpenSection("empty");
  sections.OpenSection("other");
  sections.SetValue("x", "y");
  EXPECT_EQ(Keys(sections), "empty,main,other");
  sections.DropEmptySections();
  EXPECT_EQ(Keys(sections), "main,other");
  // Opens the existing section again with its values intact. FindValue looks only in the open
  // section, so "k" is found here while "x", set under "other", is not.
  sections.OpenSection("main");
  ASSERT_NE(sections.FindValue("k"), nullptr);
  EXPECT_EQ(*sections.FindValue("k"), "2");
  EXPECT_EQ(sections.FindValue("x"), nullptr);
}

}  // namespace
}  // namespace qm
