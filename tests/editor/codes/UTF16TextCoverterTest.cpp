// UTF-16 reading and writing in both byte orders: marks, odd bytes and pieces split inside units.
#include <gtest/gtest.h>

#include <string>

#include "CoverterDrivers.h"
#include "editor/codes/UTF16TextReadCoverter.h"
#include "editor/codes/UTF16TextWriteCoverter.h"
#include "tests/editor/document/ByteCallbacks.h"

namespace qm {
namespace {

using test::LoadThrough;
using test::SaveThrough;

// Runs whole texts through the UTF-16 readers and writers by way of creator functions, one for
// each byte order and direction. LoadThrough turns bytes into units and SaveThrough turns units
// into bytes, so a test just compares the result with what it expects. The bytes from
// test::BytesOf serve as the little-endian form, and Swapped derives the big-endian form from
// them. The odd-byte test drives a reader object directly, because it also looks at the tally and
// at Reset.
const TTextReadCoverterClass kReadLE = &NewTextReadCoverter<TUTF16leTextReadCoverter>;
const TTextReadCoverterClass kReadBE = &NewTextReadCoverter<TUTF16beTextReadCoverter>;
const TTextWriteCoverterClass kWriteLE = &NewTextWriteCoverter<TUTF16leTextWriteCoverter>;
const TTextWriteCoverterClass kWriteBE = &NewTextWriteCoverter<TUTF16beTextWriteCoverter>;

// The loop condition is i + 1 < size, so an odd last byte stays where it is and an empty string is
// left alone, where size() - 1 would wrap around.
std::string Swapped(std::string bytes) {
  for (size_t i = 0; i + 1 < bytes.size(); i += 2) std::swap(bytes[i], bytes[i + 1]);
  return bytes;
}

TEST(UTF16TextReadCoverter, ReadsBothOrdersAndSkipsOnlyTheirOwnMark) {
  struct Row {
    const char* name;
    TTextReadCoverterClass coverterClass;
    std::string bytes;
    std::u16string expected;
  };
  // Inputs holding zero bytes are built with an explicit length, since a plain literal would end
  // at the first one. In the first row the units D842 and DFB7 join as 0x10000 + (0x42 << 10) +
  // 0x3B7 = 0x20BB7.
  const Row rows[] = {
      {"LE with its mark", kReadLE, std::string("\xFF\xFE" "A\0\x42\xD8\xB7\xDF", 8), u"A\U00020BB7"},
      {"LE without a mark", kReadLE, std::string("A\0B\0", 4), u"AB"},
      {"LE with the BE mark keeps it as a unit", kReadLE, std::string("\xFE\xFF" "A\0", 4), u"\xFFFE" "A"},
      {"BE with its mark", kReadBE, std::string("\xFE\xFF\0A\xD8\x42\xDF\xB7", 8), u"A\U00020BB7"},
      {"BE without a mark", kReadBE, std::string("\0A\0B", 4), u"AB"},
      {"BE with the LE mark keeps it as a unit", kReadBE, std::string("\xFF\xFE\0A", 4), u"\xFFFE" "A"},
      {"empty", kReadLE, "", u""},
      {"a single byte is half a unit, read as the substitution unit", kReadBE, "A", u"?"},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    EXPECT_EQ(LoadThrough(row.coverterClass, row.bytes), row.expected);
  }
}

TEST(UTF16TextReadCoverter, JoinsUnitsSplitBetweenSourceReads) {
  const std::u16string text = u"\uFEFFA\u65E5\U0001F600z";
  const std::string little = test::BytesOf(text);
  // A source piece of 3 ends after FF FE 41, between the two bytes of "A", so the reader has to
  // keep a half unit until more input arrives.
  for (const int32_t sourcePiece : {1, 3, 5, 4097, INT32_MAX}) {
    for (const int32_t readSize : {2, 3, 6, 8192}) {
      SCOPED_TRACE(testing::Message() << "source pieces of " << sourcePiece << ", reads of " << readSize);
      EXPECT_EQ(LoadThrough(kReadLE, little, {sourcePiece, readSize}), text.substr(1));
      EXPECT_EQ(LoadThrough(kReadBE, Swapped(little), {sourcePiece, readSize}), text.substr(1));
    }
  }
}

TEST(UTF16TextReadCoverter, ReadsTheOddLastByteOfAFileAsTheSubstitutionUnitAndTalliesIt) {
  for (const int32_t readSize : {2, 8}) {
    SCOPED_TRACE(readSize);
    // With pieces of 3 the source is cut as 00 41 00 and 42 00, so "B" is joined across the cut
    // and the byte at offset 4 has no partner.
    test::StringSource source(std::string("\0A\0B\0", 5), 3);
    TUTF16beTextReadCoverter coverter(&test::StringSource::Read, &source);
    EXPECT_EQ(test::ReadAll(coverter, readSize), u"AB?");
    EXPECT_EQ(coverter.Substitutions().Count, 1);
    // The value matches the zero-based offset of the odd byte, not the index 2 of the "?" in the
    // text.
    EXPECT_EQ(coverter.Substitutions().First, 4);
    coverter.Reset();
    EXPECT_EQ(coverter.Substitutions().Count, 0) << "a reset starts the tally again";
  }
}

TEST(UTF16TextWriteCoverter, WritesBothOrdersWithTheirMarks) {
  const std::u16string text = u"A\U00020BB7";
  EXPECT_EQ(SaveThrough(kWriteLE, text), std::string("\xFF\xFE" "A\0\x42\xD8\xB7\xDF", 8));
  EXPECT_EQ(SaveThrough(kWriteBE, text), std::string("\xFE\xFF\0A\xD8\x42\xDF\xB7", 8));
}

TEST(UTF16TextWriteCoverter, JoinsUnitsSplitBetweenWrites) {
  std::u16string text;
  // The units run from 0x3000 to 0x3BB7 without a repeat, so a lost, doubled or misplaced unit
  // changes the result.
  for (int i = 0; i < 3000; ++i) text += static_cast<char16_t>(0x3000 + i);  // beyond the 2048-unit stage
  const std::string expected = std::string("\xFE\xFF", 2) + Swapped(test::BytesOf(text));
  for (const int32_t writePiece : {1, 3, 4095, 4096, 4097, 8192}) {
    SCOPED_TRACE(testing::Message() << "writes of " << writePiece << " bytes");
    EXPECT_EQ(SaveThrough(kWriteBE, text, writePiece), expected);
    EXPECT_EQ(SaveThrough(kWriteLE, text, writePiece), std::string("\xFF\xFE", 2) + test::BytesOf(text));
  }
}

}  // namespace
}  // namespace qm
