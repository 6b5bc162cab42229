// UTF-8 reading and writing: well-formed and ill-formed input, characters beyond U+FFFF as
// surrogate pairs, the mark, and pieces split at every awkward place.
#include <gtest/gtest.h>

#include <string>

#include "CoverterDrivers.h"
#include "editor/codes/UTF8TextReadCoverter.h"
#include "editor/codes/UTF8TextWriteCoverter.h"
#include "tests/editor/document/ByteCallbacks.h"

namespace qm {
namespace {

using test::LoadThrough;
using test::SaveThrough;

// Checks UTF-8 against UTF-16 in both directions, with the marked and the unmarked classes wrapped
// as creator functions. Tables settle how short inputs convert, and long repeated texts then go
// through many piece sizes that must not change the result. Tests about state kept between calls,
// such as a carried half or staged text, drive a converter object directly. kMixedBytes and
// kMixedText are two forms of one text and serve both directions, so they must be changed
// together.
const TTextReadCoverterClass kReadNoMark = &NewTextReadCoverter<TUTF8nhTextReadCoverter>;
const TTextReadCoverterClass kReadMarked = &NewTextReadCoverter<TUTF8TextReadCoverter>;
const TTextWriteCoverterClass kWriteNoMark = &NewTextWriteCoverter<TUTF8nhTextWriteCoverter>;
const TTextWriteCoverterClass kWriteMarked = &NewTextWriteCoverter<TUTF8TextWriteCoverter>;

// ASCII, two-, three- and four-byte characters, and a pair of them.
const std::string kMixedBytes = "a\xC3\xA9\xE6\x97\xA5\xF0\x9F\x98\x80\xF0\xA0\xAE\xB7z";
// The 15 bytes of kMixedBytes become these 8 units, since the two characters beyond U+FFFF take
// two units each.
const std::u16string kMixedText = u"a\u00E9\u65E5\U0001F600\U00020BB7z";

TEST(UTF8TextReadCoverter, DecodesWellAndIllFormedInput) {
  struct Row {
    const char* name;
    std::string bytes;
    std::u16string expected;
  };
  // A broken sequence costs one "?" however many bytes it spans, and decoding goes on at the first
  // byte that cannot belong to it. F4 90 80 80 would be 0x110000, one past the highest character.
  // E0 82 A9 would be 0xA9, which fits in two bytes, and F0 8F BF BF would be 0xFFFF, which fits
  // in three. Surrogate halves in three bytes are let through: ED A0 BD gives D83D.
  const Row rows[] = {
      {"one to four bytes", kMixedBytes, kMixedText},
      {"emoji F0 9F 98 80 as a surrogate pair", "\xF0\x9F\x98\x80", u"\xD83D\xDE00"},
      {"the highest character U+10FFFF", "\xF4\x8F\xBF\xBF", u"\xDBFF\xDFFF"},
      {"a value above U+10FFFF", "\xF4\x90\x80\x80" "A", u"?A"},
      {"a continuation byte as a lead", "\x80" "A\xBF", u"?A?"},
      {"a lead followed by ASCII keeps the ASCII", "\xE6\x97" "A", u"?A"},
      {"a lead followed by another lead keeps the second", "\xE6\xE6\x97\xA5", u"?\u65E5"},
      {"a lead cut off by the end", "A\xF0\x9F\x98", u"A?"},
      {"a lone FF at the end", "\xFF", u"?"},
      {"the mark is a character without a mark check", "\xEF\xBB\xBF" "A", u"\uFEFFA"},
      {"three-byte surrogate halves stay as units", "\xED\xA0\xBD\xED\xB8\x80", u"\xD83D\xDE00"},
      {"an overlong slash in two bytes", "\xC0\xAF" "A", u"?A"},
      {"an overlong two-byte character in three bytes", "\xE0\x82\xA9" "A", u"?A"},
      {"an overlong three-byte character in four bytes", "\xF0\x8F\xBF\xBF" "A", u"?A"},
      {"a five-byte form of nothing", "\xF8\x80\x80\x80\x80" "A", u"?A"},
      {"the lowest characters of each length", "\xC2\x80\xE0\xA0\x80\xF0\x90\x80\x80",
       u"\u0080\u0800\xD800\xDC00"},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    EXPECT_EQ(LoadThrough(kReadNoMark, row.bytes), row.expected);
  }
}

TEST(UTF8TextReadCoverter, GivesTheSameTextForEverySplitOfSourceAndReads) {
  // Long enough that the 4096-byte input buffer refills inside sequences.
  std::string bytes;
  std::u16string expected;
  for (int i = 0; i < 700; ++i) {
    // A round is 17 bytes, so 4096 bytes hold 240 rounds and 16 bytes more, and a full first
    // buffer ends between E6 and 97. The last round leaves its cut sequence at the very end of the
    // input, which must give a "?" as well.
    bytes += kMixedBytes + "\xE6\x97";  // a cut sequence before the next "a"
    expected += kMixedText + u"?";
  }
  for (const int32_t sourcePiece : {1, 2, 3, 5, 7, 4095, 4096, INT32_MAX}) {
    // Read sizes are in bytes, so a size of 2 takes one unit at a time and separates the halves of
    // each surrogate pair.
    for (const int32_t readSize : {2, 4, 6, 14, 8192}) {
      SCOPED_TRACE(testing::Message() << "source pieces of " << sourcePiece << ", reads of " << readSize);
      ASSERT_EQ(LoadThrough(kReadNoMark, bytes, {sourcePiece, readSize}), expected);
    }
  }
}

TEST(UTF8TextReadCoverter, CarriesTheLowHalfOfAPairToTheNextRead) {
  test::StringSource source("\xF0\x9F\x98\x80" "A");
  TUTF8nhTextReadCoverter coverter(&test::StringSource::Read, &source);
  char16_t unit = 0;
  // The buffer has room for one unit while the character needs two. 0x1F600 - 0x10000 is 0xF600,
  // whose upper ten bits give D83D and whose lower ten bits give DE00. The second half must come
  // out before "A" is decoded.
  ASSERT_EQ(coverter.Read(&unit, 2), 2);
  EXPECT_EQ(unit, 0xD83D);
  ASSERT_EQ(coverter.Read(&unit, 2), 2);
  EXPECT_EQ(unit, 0xDE00);
  ASSERT_EQ(coverter.Read(&unit, 2), 2);
  EXPECT_EQ(unit, u'A');
  // A return of 0 marks the end of the text, so it must not appear while a half is still waiting.
  EXPECT_EQ(coverter.Read(&unit, 2), 0);
}

TEST(UTF8TextReadCoverter, ResetForgetsTheCarriedHalfAndTheBufferedInput) {
  test::StringSource source("\xF0\x9F\x98\x80" "AB");
  TUTF8nhTextReadCoverter coverter(&test::StringSource::Read, &source);
  char16_t unit = 0;
  ASSERT_EQ(coverter.Read(&unit, 2), 2);
  // At this point DE00 is still owed and "AB" may already be buffered. If either outlived the
  // reset, it would come out ahead of the text read again from the start. The test rewinds the
  // source itself.
  coverter.Reset();
  source.at = 0;
  EXPECT_EQ(test::ReadAll(coverter, 64), u"\U0001F600AB");
}

TEST(UTF8TextReadCoverter, FindsAndSkipsOnlyTheMark) {
  struct Row {
    const char* name;
    TTextReadCoverterClass coverterClass;
    std::string bytes;
    std::u16string expected;
  };
  // Looking for the mark takes bytes from the source, and they must be decoded after all when they
  // are not EF BB BF. "AB" is shorter than the mark, and F0 9F 98 80 is longer, so both ways of
  // failing the check are covered.
  const Row rows[] = {
      {"marked file", kReadMarked, "\xEF\xBB\xBF" "A", u"A"},
      {"unmarked file read from its first byte", kReadMarked, "AB", u"AB"},
      {"unmarked file starting with a pair", kReadMarked, "\xF0\x9F\x98\x80", u"\U0001F600"},
      {"empty file", kReadMarked, "", u""},
      {"the reader without a mark keeps EF BB BF", kReadNoMark, "\xEF\xBB\xBF" "A", u"\uFEFFA"},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    EXPECT_EQ(LoadThrough(row.coverterClass, row.bytes), row.expected);
  }
}

TEST(UTF8TextWriteCoverter, EncodesUnitsAndPairsAndReplacesLoneSurrogates) {
  struct Row {
    const char* name;
    std::u16string text;
    std::string expected;
  };
  // A high surrogate cannot be judged until the next unit is known. In D842 D842 DFB7 the second
  // unit shows that the first is alone, which gives "?", and the third completes the second. At
  // the end of the text no partner can follow, so the waiting half becomes "?" too.
  const Row rows[] = {
      {"one to four bytes", kMixedText, kMixedBytes},
      {"a pair as one four-byte sequence", u"\xD842\xDFB7", "\xF0\xA0\xAE\xB7"},
      {"a lone high surrogate before a letter", u"\xD842" "A", "?A"},
      {"a lone low surrogate", u"A\xDFB7", "A?"},
      {"two high surrogates then a low one", u"\xD842\xD842\xDFB7", "?\xF0\xA0\xAE\xB7"},
      {"a high surrogate at the end of the text", u"A\xD842", "A?"},
      {"U+0000 stays", std::u16string(1, u'\0'), std::string(1, '\0')},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    EXPECT_EQ(SaveThrough(kWriteNoMark, row.text), row.expected);
  }
}

TEST(UTF8TextWriteCoverter, GivesTheSameBytesForEverySplitOfWrites) {
  std::u16string text;
  std::string expected;
  for (int i = 0; i < 600; ++i) {
    text += kMixedText;
    expected += kMixedBytes;
  }
  // Odd pieces end inside a unit, and a piece of 2 bytes parts the two halves of a pair, so both
  // kinds of remainder are carried from one Write to the next.
  for (const int32_t writePiece : {1, 2, 3, 4, 5, 7, 4095, 8192}) {
    SCOPED_TRACE(testing::Message() << "writes of " << writePiece << " bytes");
    ASSERT_EQ(SaveThrough(kWriteNoMark, text, writePiece), expected);
  }
}

TEST(UTF8TextWriteCoverter, WritesTheMarkOnlyForTheMarkedCode) {
  test::StringSink marked;
  // These two checks cover the return value alone; the mark's bytes are compared through
  // SaveThrough below.
  EXPECT_TRUE(TUTF8TextWriteCoverter(&test::StringSink::Write, &marked).WriteBOM());
  test::StringSink plain;
  EXPECT_FALSE(TUTF8nhTextWriteCoverter(&test::StringSink::Write, &plain).WriteBOM());
  EXPECT_EQ(SaveThrough(kWriteMarked, u"A"), "\xEF\xBB\xBF" "A");
  EXPECT_EQ(SaveThrough(kWriteNoMark, u"A"), "A");
}

TEST(UTF8TextWriteCoverter, ResetDropsWhatWasHeldBack) {
  test::StringSink sink;
  TUTF8nhTextWriteCoverter coverter(&test::StringSink::Write, &sink);
  const std::string held = test::BytesOf(u"AB\xD842") + "C";  // a staged text, a high half, an odd byte
  coverter.Write(held.data(), static_cast<int32_t>(held.size()));
  // If the odd byte 0x43 stayed, it would join the first byte of "x", 0x78, into the unit 0x7843
  // and shift whatever follows by one byte.
  coverter.Reset();
  const std::string next = test::BytesOf(u"x");
  coverter.Write(next.data(), 2);
  coverter.Flush();
  EXPECT_EQ(sink.data, "x");
}

}  // namespace
}  // namespace qm
