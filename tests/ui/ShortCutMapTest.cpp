// The two shortcut maps: their entries, their packed images read from well-formed and malformed
// bytes, streams and shortcut files.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include "platform/rtl/FileStream.h"
#include "platform/rtl/MemoryStream.h"
#include "tests/support/LittleEndianBytes.h"
#include "tests/support/TestEnvironment.h"
#include "ui/ShortCutData.h"
#include "ui/ShortCutDataStr.h"
#include "ui/ShortCutMgrError.h"

namespace qm {
namespace {

using test::U16;
using test::U32;

// Builds the bytes of one code-keyed entry: a 4-byte code, a 4-byte count, then 2 bytes for each
// shortcut. Two shortcuts make 4 + 4 + 2 * 2 = 12 bytes.
std::string CodeEntry(uint32_t code, std::vector<uint16_t> shortCuts) {
  std::string bytes = U32(code) + U32(static_cast<uint32_t>(shortCuts.size()));
  for (const uint16_t shortCut : shortCuts) bytes += U16(shortCut);
  return bytes;
}

std::string NameEntry(const std::string& name, std::vector<uint16_t> shortCuts) {
  // The name-keyed entry differs only in its key, a 4-byte length and the name's bytes. The count
  // and shortcuts are borrowed from CodeEntry by cutting off its 4-byte code, so "Undo" with one
  // shortcut takes 4 + 4 + 4 + 2 = 14 bytes.
  return U32(static_cast<uint32_t>(name.size())) + name + CodeEntry(0, std::move(shortCuts)).substr(4);
}

// Pairs as "key:shortcut" in walk order.
template <class Map>
std::string Pairs(const Map& map) {
  std::string text;
  map.Enumerate([&text](const auto& key, TShortCut shortCut) {
    if (!text.empty()) text += ' ';
    // The choice has to be made at compile time, because std::to_string does not accept a
    // std::string key.
    if constexpr (std::is_same_v<std::decay_t<decltype(key)>, std::string>)
      text += key;
    else
      text += std::to_string(key);
    char hex[8];
    std::snprintf(hex, sizeof hex, ":%X", shortCut);
    text += hex;
    // Returning true keeps the walk going; false would end it after this pair.
    return true;
  });
  return text;
}

// One image and what loading it must yield; the last two fields are checked separately, as pairs
// and as bytes.
struct TImageRow {
  const char* name;
  std::string image;
  std::string pairs;  // what the walk takes
  size_t wellFormed;  // bytes of the image that the taken entries fill
};

// Every case keeps the entries before the first bad one, and writing the map back gives exactly
// the bytes they came from.
template <class Map>
void CheckWalks(const std::vector<TImageRow>& rows) {
  for (const TImageRow& row : rows) {
    SCOPED_TRACE(row.name);
    Map map;
    // The map starts with an entry under a zero code or an empty name, so a load that left old
    // contents in place would fail even the rows that expect nothing.
    map.AddShortCut({}, 0x41);
    TMemoryStream stream(row.image);
    map.LoadFromStream(stream);
    EXPECT_EQ(Pairs(map), row.pairs);
    // For a row such as 12 good bytes followed by a bad entry, GetData must return those 12 bytes
    // and no trace of the rest.
    EXPECT_EQ(map.GetData(), row.image.substr(0, row.wellFormed));
  }
}

TEST(ShortCutMap, ACodeKeyedWalkEndsQuietlyAtTheFirstBadEntry) {
  // In the rows below, counts are chosen around the limits of 32 bits: 0x80000000 shortcuts of 2
  // bytes each would come to 0 if the size were computed in 32 bits, and 0x7FFFFFFF to a negative
  // number if signed. Neither may get past the check against the bytes left. A bad entry also
  // hides good ones behind it, as the entry for code 8 shows.
  const std::string good = CodeEntry(516, {0x405A, 0x4041});  // 12 bytes
  CheckWalks<TShortCutData>({
      {"empty", "", "", 0},
      {"two entries", good + CodeEntry(32773, {0x4053}), "516:405A 516:4041 32773:4053", 22},
      {"count 0", CodeEntry(7, {}), "", 0},
      {"count 0 after an entry", good + CodeEntry(7, {}) + CodeEntry(8, {1}), "516:405A 516:4041", 12},
      {"count promising more than the bytes", good + U32(9) + U32(3) + U16(1) + U16(2), "516:405A 516:4041", 12},
      {"count 0x7FFFFFFF", good + U32(9) + U32(0x7FFFFFFF) + U16(1), "516:405A 516:4041", 12},
      {"count 0x80000000", good + U32(9) + U32(0x80000000) + U16(1), "516:405A 516:4041", 12},
      {"count 0xFFFFFFFF", U32(9) + U32(0xFFFFFFFF) + U16(1), "", 0},
      {"trailing bytes fewer than an entry", good + "\x01\x02\x03\x04\x05\x06\x07", "516:405A 516:4041", 12},
      {"code with the top bit set", CodeEntry(0x80000001, {0x72}), "-2147483647:72", 10},
      {"a shortcut repeated within an entry is kept", CodeEntry(5, {0x26, 0x26}), "5:26 5:26", 12},
  });
}

TEST(ShortCutMap, ANameKeyedWalkEndsQuietlyAtTheFirstBadEntry) {
  // The second good entry adds 4 + 9 + 4 + 2 * 2 = 21 bytes, which gives 35. A length of 7 before
  // "Redo" swallows three bytes of the count, so too few remain to read one. The image of seven
  // zeros passes its size explicitly, since a plain literal would end at the first zero.
  const std::string good = NameEntry("Undo", {0x405A});  // 14 bytes
  CheckWalks<TShortCutDataStr>({
      {"empty", "", "", 0},
      {"shorter than one entry", std::string("\0\0\0\0\0\0\0", 7), "", 0},
      {"two entries", good + NameEntry("SetTarget", {0x78, 0x79}), "Undo:405A SetTarget:78 SetTarget:79", 35},
      {"an empty name", NameEntry("", {0x72}), ":72", 10},
      {"count 0", NameEntry("Undo", {}), "", 0},
      {"length -1", good + U32(0xFFFFFFFF) + U32(1) + U16(1), "Undo:405A", 14},
      {"length 0x7FFFFFFF", good + U32(0x7FFFFFFF) + "Redo" + U32(1) + U16(1), "Undo:405A", 14},
      {"length reaching past the count", good + U32(7) + "Redo" + U32(1) + U16(1), "Undo:405A", 14},
      {"count 0x7FFFFFFF", good + U32(4) + "Redo" + U32(0x7FFFFFFF) + U16(1), "Undo:405A", 14},
      {"count 0x80000000", good + U32(4) + "Redo" + U32(0x80000000) + U16(1), "Undo:405A", 14},
      {"count promising more than the bytes", good + U32(4) + "Redo" + U32(2) + U16(1), "Undo:405A", 14},
      {"trailing bytes fewer than an entry", good + "\x01\x02\x03\x04\x05\x06\x07", "Undo:405A", 14},
      {"names are bytes, compared exactly", NameEntry("undo\xff", {0x41}), "undo\xff:41", 15},
  });
}

// One image serves both maps: the four zero bytes of CodeEntry's key read as code 0 in one and as
// the length of an empty name in the other.
template <class Map>
void CheckOversizeRefused() {
  Map map;
  map.AddShortCut({}, 0x41);
  const std::string before = map.GetData();
  // A well-formed image that is one byte too large.
  std::string image;
  while (image.size() + 10 <= kMaxShortCutImageSize) image += CodeEntry(0, {0x41});
  // 104857 entries of 10 bytes fill 1048570 bytes, and zeros bring that to 1048577. Those trailing
  // zeros alone would just end the walk quietly, so the exception can only come from the size.
  image.resize(kMaxShortCutImageSize + 1, '\0');
  TMemoryStream stream(image);
  EXPECT_THROW(map.LoadFromStream(stream), EShortCutMgrError);
  EXPECT_EQ(map.GetData(), before) << "nothing is loaded";

  // Dropping a single byte reaches the limit exactly, which shows that the limit itself is
  // allowed.
  image.resize(kMaxShortCutImageSize);
  TMemoryStream fits(image);
  map.LoadFromStream(fits);
  EXPECT_NE(map.GetData(), before) << "1 MiB itself is read";
}

TEST(ShortCutMap, AnImageOverOneMebibyteIsRefusedUnread) {
  CheckOversizeRefused<TShortCutData>();
  CheckOversizeRefused<TShortCutDataStr>();
}

TEST(ShortCutMap, ImagesAreReadFromTheStreamPositionOn) {
  TMemoryStream stream("head" + CodeEntry(3, {0x25}));
  // Reading from the start would take "head" as a code, so the result shows that the load neither
  // rewinds the stream nor counts the bytes already passed.
  stream.SetPosition(4);
  TShortCutData map;
  map.LoadFromStream(stream);
  EXPECT_EQ(Pairs(map), "3:25");
}

TEST(ShortCutMap, AddingKeepsEntriesInFirstUseOrderAndEachShortCutOnce) {
  TShortCutData map;
  map.AddShortCut(9, 0x78);
  map.AddShortCut(2, 0x28);
  // Code 9 already has an entry, so 0x79 joins it ahead of code 2. The repeated 0x78 after it
  // changes nothing.
  map.AddShortCut(9, 0x79);
  map.AddShortCut(9, 0x78);
  EXPECT_EQ(Pairs(map), "9:78 9:79 2:28");
  EXPECT_EQ(map.GetData(), CodeEntry(9, {0x78, 0x79}) + CodeEntry(2, {0x28}));

  std::string walked;
  map.Enumerate([&walked](int32_t code, TShortCut) {
    walked += std::to_string(code) + ' ';
    // After the first pair the text is "9 ", 2 characters, and the walk goes on. After the second
    // it is "9 9 ", 4 characters, so the callback returns false and code 2 is never reached.
    return walked.size() < 4;
  });
  EXPECT_EQ(walked, "9 9 ") << "the callback's false ends the walk";

  map.Clear();
  EXPECT_EQ(map.GetData(), "");
}

TEST(ShortCutMap, ANameMayHaveEntriesOfItsOwn) {
  TShortCutDataStr map;
  const TShortCut first[] = {0x78};
  // AddEntry drops the second 0x79, whereas an image loaded from bytes keeps a repeat within an
  // entry.
  const TShortCut second[] = {0x79, 0x79, 0x7A};
  map.AddEntry("SetTarget", first);
  map.AddEntry("SetTarget", second);
  // An entry without shortcuts is not stored. Its count of 0 would end the walk when the image is
  // read back.
  map.AddEntry("Empty", {});
  // With two entries of the name, AddShortCut extends the first, giving 78, 41 and leaving the
  // second as it was.
  map.AddShortCut("SetTarget", 0x41);
  EXPECT_EQ(map.GetData(), NameEntry("SetTarget", {0x78, 0x41}) + NameEntry("SetTarget", {0x79, 0x7A}));
}

TEST(ShortCutMap, AShortCutFileHoldsTheCodeKeyedImage) {
  const auto path = test::TestFolder() / "keys.map";
  TShortCutData map;
  map.AddShortCut(33270, 0x78);
  map.AddShortCut(516, 0x405A);
  map.SaveToFile(path);
  // The file is the bare image with no header, and the entries keep the order they were added in,
  // not the order of their codes.
  EXPECT_EQ(test::ReadWholeFile(path), CodeEntry(33270, {0x78}) + CodeEntry(516, {0x405A}));

  TShortCutData loaded;
  loaded.LoadFromFile(path);
  EXPECT_EQ(Pairs(loaded), "33270:78 516:405A");
}

TEST(ShortCutMap, AShortCutFileThatCannotBeLoadedLeavesTheMapAndSaysWhichFile) {
  TShortCutData map;
  map.AddShortCut(1, 0x26);
  const auto large = test::TestFolder() / "large.map";
  test::WriteWholeFile(large, std::string(kMaxShortCutImageSize + 1, '\0'));
  try {
    map.LoadFromFile(large);
    // FAIL records a failure and returns from the test; it throws nothing, so the handler below
    // cannot swallow it.
    FAIL() << "a file over 1 MiB was read";
  } catch (const EShortCutMgrError& error) {
    EXPECT_EQ(error.Message(),
              "Shortcut file \"" + large.string() + "\" is too large (1048577 bytes, at most 1048576)");
  }
  const auto missing = test::TestFolder() / "missing.map";
  try {
    map.LoadFromFile(missing);
    FAIL() << "a missing file was read";
  } catch (const EFOpenError& error) {
    // The check looks for the path alone and leaves the rest of the message open.
    EXPECT_NE(error.Message().find(missing.string()), std::string::npos) << error.Message();
  }
  // Neither failed load may have cleared or changed the entry made at the start.
  EXPECT_EQ(Pairs(map), "1:26");
}

}  // namespace
}  // namespace qm
