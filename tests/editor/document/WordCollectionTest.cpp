// Tests of the word-character set and its stored binary form.
#include "editor/document/WordCollection.h"

#include <gtest/gtest.h>

#include <random>
#include <string>

#include "platform/rtl/MemoryStream.h"

namespace qm {
namespace {

// Counts change notifications.
class CountingCollection : public TWordCollection {
public:
  int changes = 0;

protected:
  void Changed() override { ++changes; }
};

// Builds the same set for the same seed on each call, with roughly a third of all units switched
// on. The first and last units are set afterwards whatever the generator gave, so both ends of the
// bit array are exercised.
TWordCollection RandomCollection(unsigned seed) {
  TWordCollection words;
  std::mt19937 random(seed);
  // The counter is wider than char16_t, which would wrap from 65535 to 0 and keep the loop from
  // ending.
  for (uint32_t unit = 0; unit < 65536; ++unit)
    if (random() % 3 == 0) words.SetWordChar(static_cast<char16_t>(unit), true);
  words.SetWordChar(u'\xFFFF', true);
  words.SetWordChar(u'\0', true);
  return words;
}

void ExpectSameBits(const TWordCollection& actual, const TWordCollection& expected) {
  for (uint32_t unit = 0; unit < 65536; ++unit) {
    const auto ch = static_cast<char16_t>(unit);
    // A failed ASSERT leaves this helper at the first differing unit, so one wrong load does not
    // print thousands of failures; the calling test goes on.
    ASSERT_EQ(actual.IsWordChar(ch), expected.IsWordChar(ch)) << "unit " << unit;
  }
}

TEST(WordCollection, StartsWithNoWordCharacters) {
  const TWordCollection words;
  for (uint32_t unit = 0; unit < 65536; ++unit) ASSERT_FALSE(words.IsWordChar(static_cast<char16_t>(unit))) << unit;
  // 65536 units at one bit each make 8192 bytes.
  EXPECT_EQ(words.SaveToBytes(), std::string(8192, '\0'));
}

TEST(WordCollection, StoresUnitUAsBitUAnd7OfByteUShr3) {
  struct Row {
    const char* name;
    char16_t unit;
    size_t byte;
    uint8_t mask;
  };
  // For hiragana a, 0x3042 shifted right by 3 is byte 0x608, and 0x3042 & 7 is 2, which gives mask
  // 1 << 2 = 4.
  const Row rows[] = {
      {"unit 0", u'\0', 0, 1},        {"unit 7", u'\x0007', 0, 128}, {"unit 8", u'\x0008', 1, 1},
      {"letter A", u'A', 8, 2},       {"hiragana a", u'\x3042', 0x608, 4},
      {"unit FFFF", u'\xFFFF', 8191, 128},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    TWordCollection words;
    words.SetWordChar(row.unit, true);
    EXPECT_TRUE(words.IsWordChar(row.unit));
    std::string expected(8192, '\0');
    expected[row.byte] = static_cast<char>(row.mask);
    // Comparing all 8192 bytes also shows that setting one unit touches no other bit.
    EXPECT_EQ(words.SaveToBytes(), expected);
  }
}

TEST(WordCollection, StoredFormRestoresEveryBit) {
  const TWordCollection original = RandomCollection(5);
  TMemoryStream stream;
  original.WriteData(stream);
  EXPECT_EQ(stream.GetSize(), 8192);
  EXPECT_EQ(stream.ToString(), original.SaveToBytes());

  TWordCollection fromStream;
  // Writing left the position at the end, so the stream must be rewound before it is read.
  stream.SetPosition(0);
  fromStream.ReadData(stream);
  ExpectSameBits(fromStream, original);

  TWordCollection fromBytes;
  fromBytes.LoadFromBytes(original.SaveToBytes());
  ExpectSameBits(fromBytes, original);
  EXPECT_TRUE(fromBytes.IsWordChar(u'\xFFFF'));
}

TEST(WordCollection, StoredDataOfTheWrongLengthIsRefusedAndChangesNothing) {
  const TWordCollection original = RandomCollection(9);
  for (size_t length : {0u, 1u, 8191u, 8193u}) {
    SCOPED_TRACE(length);
    TWordCollection words = original;
    // The filler has every bit set, so bytes copied in before the length is refused would show up
    // as extra word characters in the comparison below.
    EXPECT_THROW(words.LoadFromBytes(std::string(length, '\xFF')), EReadError);
    ExpectSameBits(words, original);
  }
  TWordCollection words = original;
  TMemoryStream shortStream(std::string(8191, '\xFF'));
  EXPECT_THROW(words.ReadData(shortStream), EReadError);
  ExpectSameBits(words, original);
}

TEST(WordCollection, AssignCopiesTheSetAndAnnouncesOnlyRealChanges) {
  const TWordCollection source = RandomCollection(3);
  CountingCollection words;
  words.Assign(source);
  ExpectSameBits(words, source);
  EXPECT_EQ(words.changes, 1);
  // Neither call alters the set: the contents are already equal, and RandomCollection always
  // includes unit FFFF. The count must therefore stay at 1.
  words.Assign(source);
  words.SetWordChar(u'\xFFFF', true);
  EXPECT_EQ(words.changes, 1);
  words.SetWordChar(u'\xFFFF', false);
  EXPECT_FALSE(words.IsWordChar(u'\xFFFF'));
  EXPECT_EQ(words.changes, 2);
}

}  // namespace
}  // namespace qm
