// Tests of the function-code list, key words, the key map with its shared entries and stored
// form, and the default bindings.
#include "editor/control/KeyControler.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <initializer_list>
#include <string>
#include <utility>
#include <vector>

#include "editor/control/DefaultKeyBindings.h"
#include "editor/control/FuncCode.h"
#include "editor/control/KeyWord.h"
#include "platform/rtl/MemoryStream.h"

namespace qm {
namespace {

// Copies the entries in index order, so comparing two results checks the order of the map as well
// as its content.
std::vector<TKeyMapEntry> Entries(const TKeyControler& map) {
  std::vector<TKeyMapEntry> entries;
  for (int32_t i = 0; i < map.GetCount(); ++i) entries.push_back(map.GetEntry(i));
  return entries;
}

// Little-endian 32-bit words as bytes.
std::string Words(std::initializer_list<uint32_t> words) {
  // The low byte goes first whatever the host's byte order: 0x00014026 becomes 26 40 01 00.
  // Negative codes are passed as their unsigned pattern, such as 0xFFFFFFFE for -2.
  std::string bytes;
  for (uint32_t word : words)
    for (int shift = 0; shift < 32; shift += 8) bytes += static_cast<char>((word >> shift) & 0xFF);
  return bytes;
}

TEST(FuncCodeList, HoldsTheFiftyFiveBindableCodesInOrder) {
  EXPECT_EQ(GetFuncCodeList(nullptr), 55);
  // The expected list is 36 codes from 1 to 36, four from the 257 group and 15 from 513 to 527,
  // which makes 55.
  std::vector<int32_t> expected;
  for (int32_t code = 1; code <= 36; ++code) expected.push_back(code);
  expected.insert(expected.end(), {257, 258, 259, 262});
  for (int32_t code = 513; code <= 527; ++code) expected.push_back(code);

  // Two slots more than the list needs, preset to -1, so that a write past the 55th code shows up
  // in buffer[55].
  std::vector<int32_t> buffer(57, -1);
  EXPECT_EQ(GetFuncCodeList(buffer.data()), 55);
  EXPECT_EQ(std::vector<int32_t>(buffer.begin(), buffer.begin() + 55), expected);
  EXPECT_EQ(buffer[55], -1) << "wrote past the list";
  // Both codes have values but fall in the gap between 259 and 262, so the list of bindable codes
  // must not contain them.
  EXPECT_EQ(FuncCodeValue(TFuncCode::PageLeft), 260);
  EXPECT_EQ(FuncCodeValue(TFuncCode::PageRight), 261);
}

TEST(KeyWord, PutsTheShiftStateAboveAnEightBitKey) {
  EXPECT_EQ(MakeKeyWord(0x26, false, false, false), 0x0026);
  EXPECT_EQ(MakeKeyWord(0x26, true, false, false), 0x2026);
  EXPECT_EQ(MakeKeyWord(0x26, false, true, false), 0x4026);
  EXPECT_EQ(MakeKeyWord(0x26, false, false, true), 0x8026);
  // The three flags combine as bits: 0x2000 + 0x4000 + 0x8000 gives 0xE000 above the key 0xFF.
  EXPECT_EQ(MakeKeyWord(0xFF, true, true, true), 0xE0FF);
  EXPECT_EQ(MakeKeyWord(0x100, true, false, false), 0) << "a key beyond 8 bits has no word";
}

TEST(KeyControler, KeepsOneEntryPerKeyWord) {
  TKeyControler map;
  int32_t code = -7;
  EXPECT_FALSE(map.GetFuncCode(0x26, code));
  EXPECT_EQ(code, -7) << "a miss leaves the code alone";

  map.SetFuncCode(0x4041, 513);
  map.SetFuncCode(0x4041, 517);
  // Only the low 16 bits identify an entry, so this key and the next both mean 0x0026. The second
  // call replaces the code but keeps the key first stored, which is why the entry reads
  // {0x00010026, 2}.
  map.SetFuncCode(0x00010026, 1);
  map.SetFuncCode(0xFFFF0026, 2);  // the same key word above bit 15
  map.SetFuncCode(0x0025, 3);
  EXPECT_EQ(Entries(map), (std::vector<TKeyMapEntry>{{0x0025, 3}, {0x00010026, 2}, {0x4041, 517}}));
  // Lookup ignores the upper half too: 0x7FFF0026 was never stored, yet it finds the entry for
  // 0x0026.
  ASSERT_TRUE(map.GetFuncCode(0x7FFF0026, code));
  EXPECT_EQ(code, 2);

  map.Clear();
  EXPECT_EQ(map.GetCount(), 0);
  EXPECT_FALSE(map.GetFuncCode(0x4041, code));
}

TEST(KeyControler, SharersChangeOnlyThemselves) {
  TKeyControler a;
  StoreDefaultKeyBindings(a);
  const std::vector<TKeyMapEntry> defaults = Entries(a);

  TKeyControler b;
  // The target has a binding of its own before Assign, so equality with the defaults afterwards
  // shows that Assign replaces the entries and does not merge them.
  b.SetFuncCode(0x70, 1);
  b.Assign(a);
  EXPECT_TRUE(b.SharesEntriesWith(a));
  EXPECT_EQ(Entries(b), defaults);

  // The first change to a sharer must give it entries of its own; otherwise the new code for
  // 0x4041 would appear in a as well.
  b.SetFuncCode(0x4041, FuncCodeValue(TFuncCode::SelectAll));
  EXPECT_FALSE(b.SharesEntriesWith(a));
  EXPECT_EQ(Entries(a), defaults);

  TKeyControler c;
  c.Assign(a);
  TKeyControler d(c);
  // Clearing one sharer must only detach it. The entries live on for c and d, which still share
  // them with each other.
  a.Clear();
  EXPECT_EQ(a.GetCount(), 0);
  EXPECT_EQ(Entries(c), defaults);
  EXPECT_TRUE(d.SharesEntriesWith(c));

  // A count of 0 is valid data for an empty map. Loading it through d must not empty the entries
  // that c still uses.
  d.LoadFromBytes(Words({0}));
  EXPECT_EQ(d.GetCount(), 0);
  EXPECT_EQ(Entries(c), defaults);
}

TEST(KeyControler, StoresEntriesAsCountThenKeyAndCodeInKeyOrder) {
  TKeyControler map;
  // Set out of order on purpose: sorting looks at the low 16 bits, so 0x0008 comes before 0x4026,
  // while the stored key keeps its upper half, 0x00014026.
  map.SetFuncCode(0x00014026, -2);
  map.SetFuncCode(0x0008, 522);
  const std::string bytes = map.SaveToBytes();
  EXPECT_EQ(bytes, Words({2, 0x0008, 522, 0x00014026, 0xFFFFFFFE}));

  TMemoryStream stream;
  map.WriteData(stream);
  EXPECT_EQ(stream.ToString(), bytes);
}

TEST(KeyControler, MapDataRoundTripsTheDefaultMap) {
  TKeyControler original;
  StoreDefaultKeyBindings(original);
  const std::string bytes = original.SaveToBytes();
  // A 4-byte count, then 50 entries of a 4-byte key and a 4-byte code: 404 bytes.
  EXPECT_EQ(bytes.size(), 4u + 50u * 8u);

  TKeyControler fromBytes;
  fromBytes.LoadFromBytes(bytes);
  EXPECT_EQ(Entries(fromBytes), Entries(original));

  // A block inside a longer stream: exactly its bytes are read.
  TMemoryStream stream(bytes + "tail");
  TKeyControler fromStream;
  fromStream.ReadData(stream);
  EXPECT_EQ(Entries(fromStream), Entries(original));
  EXPECT_EQ(stream.GetPosition(), static_cast<int64_t>(bytes.size()));
}

TEST(KeyControler, ReadingSortsByKeyWordAndTheLaterDuplicateWins) {
  TKeyControler map;
  // After the count of 4 come key and code pairs. 0x0041 and 0x00010041 are the same key word, so
  // three entries remain. Here the later duplicate replaces the key as well as the code, whereas
  // SetFuncCode keeps the key first stored.
  map.LoadFromBytes(Words({4, 0x0041, 1, 0x0026, 2, 0x00010041, 3, 0x0025, 4}));
  EXPECT_EQ(Entries(map), (std::vector<TKeyMapEntry>{{0x0025, 4}, {0x0026, 2}, {0x00010041, 3}}));
  for (const auto& [key, code] : {std::pair<uint32_t, int32_t>{0x25, 4}, {0x26, 2}, {0x41, 3}}) {
    int32_t found = 0;
    ASSERT_TRUE(map.GetFuncCode(key, found)) << key;
    EXPECT_EQ(found, code) << key;
  }
}

TEST(KeyControler, MalformedMapDataIsRefusedAndLeavesTheMapEmpty) {
  struct Row {
    const char* name;
    std::string bytes;
  };
  // The wrapping count is 0x20000000 entries of 8 bytes, or 2^32 bytes. In 32 bits that is 0,
  // which would match the missing entries, so the size check has to be made in a wider type or by
  // division.
  const Row rows[] = {
      {"no count", std::string("\x01\x00\x00", 3)},
      {"count larger than the entries", Words({3, 0x26, 1, 0x28, 2})},
      {"huge count", Words({0xFFFFFFFF, 0x26, 1})},
      {"count whose byte size wraps 32 bits", Words({0x20000000})},
      {"half an entry", Words({1, 0x26})},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    TKeyControler fromBytes;
    // Both maps start with the default bindings, so a count of 0 after the exception proves that a
    // refused load empties the map and does not keep the old entries.
    StoreDefaultKeyBindings(fromBytes);
    EXPECT_THROW(fromBytes.LoadFromBytes(row.bytes), EReadError);
    EXPECT_EQ(fromBytes.GetCount(), 0);

    TKeyControler fromStream;
    StoreDefaultKeyBindings(fromStream);
    TMemoryStream stream(row.bytes);
    EXPECT_THROW(fromStream.ReadData(stream), EReadError);
    EXPECT_EQ(fromStream.GetCount(), 0);
  }
  TKeyControler map;
  StoreDefaultKeyBindings(map);
  // LoadFromBytes expects the bytes to be exactly one map, so a surplus word is an error. ReadData
  // differs: it stops after its entries and leaves what follows in the stream.
  EXPECT_THROW(map.LoadFromBytes(Words({1, 0x26, 1, 0})), EReadError) << "bytes after the entries";
  EXPECT_EQ(map.GetCount(), 0);
}

TEST(DefaultKeyBindings, BindFiftyKeys) {
  struct Binding {
    uint32_t key;
    int32_t code;
  };
  // Caret keys: none, Shift, Shift+Alt, Ctrl, Shift+Ctrl, Shift+Alt+Ctrl.
  const Binding expected[] = {
      {0x0026, 1},   {0x2026, 5},   {0xA026, 9},   {0x4026, 13},  {0x6026, 17},  {0xE026, 21},   // Up
      {0x0028, 2},   {0x2028, 6},   {0xA028, 10},  {0x4028, 14},  {0x6028, 18},  {0xE028, 22},   // Down
      {0x0025, 3},   {0x2025, 7},   {0xA025, 11},  {0x4025, 15},  {0x6025, 19},  {0xE025, 23},   // Left
      {0x0027, 4},   {0x2027, 8},   {0xA027, 12},  {0x4027, 16},  {0x6027, 20},  {0xE027, 24},   // Right
      {0x0024, 25},  {0x2024, 27},  {0xA024, 29},  {0x4024, 31},  {0x6024, 33},  {0xE024, 35},   // Home
      {0x0023, 26},  {0x2023, 28},  {0xA023, 30},  {0x4023, 32},  {0x6023, 34},  {0xE023, 36},   // End
      {0x0021, 258}, {0x0022, 259}, {0x002D, 257},                                              // pages, Insert
      {0x4043, 513}, {0x4058, 514}, {0x4056, 515}, {0x405A, 516}, {0x4041, 517},                // Ctrl+C X V Z A
      {0x6049, 518}, {0x6055, 519},                                                             // Shift+Ctrl+I U
      {0x000D, 521}, {0x0008, 522}, {0x0009, 523}, {0x002E, 524},                               // Enter BS Tab Del
  };
  TKeyControler map;
  StoreDefaultKeyBindings(map);
  // The table also has 50 distinct keys, so this count together with a successful lookup of each
  // key rules out further bindings.
  EXPECT_EQ(map.GetCount(), 50);
  for (const Binding& binding : expected) {
    int32_t code = 0;
    ASSERT_TRUE(map.GetFuncCode(binding.key, code)) << std::hex << binding.key;
    EXPECT_EQ(code, binding.code) << std::hex << binding.key;
  }
  // Strictly rising low halves prove two things at once: the entries are sorted, and no key word
  // occurs twice.
  for (int32_t i = 1; i < map.GetCount(); ++i)
    EXPECT_LT(map.GetEntry(i - 1).Key & 0xFFFF, map.GetEntry(i).Key & 0xFFFF) << "entries out of key order";
}

}  // namespace
}  // namespace qm
