// zebjis: 7-bit JIS with escape sequences; the encoder's staged output and the decoder's
// escape-sequence machine.
#include <gtest/gtest.h>

#include <cstring>
#include <memory>

#include "tests/converters/ConverterCase.h"

namespace qm::test {
namespace {

// Checks the 7-bit JIS library in both directions through tables of short cases, and drives its
// callback interface directly where the size of a write or a refusing writer matters. In those
// direct tests a TMemoryInput feeds UTF-16LE bytes to ReadProc and a TWriteLog gathers what
// WriteProc receives. ConvertFromUnicode has to run before ConvertFromUnicodeEnd, which writes the
// closing return to ASCII if the text stopped in another set.
constexpr TConverterCode kJis = TConverterCode::Jis;

// U+3042 is the pair 24 22, written as $ and a double quote. The substitution byte # is an ASCII
// byte, so an unmappable unit between two kanji costs an ESC ( B before it and a new ESC $ B after
// it; line ends do the same.
TEST(JisConverter, EncodesWithEscapesOnlyWhereTheSetChanges) {
  ExpectEncodes(kJis, {
      {"ASCII needs no escape", u"AB", "AB"},
      {"kanji, then back to ASCII at the end", u"\u3042", "\x1B$B$\"\x1B(B"},
      {"unmappable inside kanji", u"\u3042\uE000\u3044", "\x1B$B$\"\x1B(B#\x1B$B$$\x1B(B"},
      {"half-width katakana", u"\uFF71A", "\x1B(I1\x1B(BA"},
      {"JIS X 0212", u"\u4E02", "\x1B$(D0!\x1B(B"},
      {"yen sign and overline are ASCII", u"\u00A5\u203E", "\x5C\x7E"},
      {"wave dash, both forms", u"\u301C\uFF5E", "\x1B$B!A!A\x1B(B"},
      {"numero: NEC row 13", u"\u2116", "\x1B$B-b\x1B(B"},
      {"small Roman numeral: IBM row 92", u"\u2170", "\x1B$B|q\x1B(B"},
      {"line end inside kanji", u"\u3042\r\n\u3044", "\x1B$B$\"\x1B(B\r\n\x1B$B$$\x1B(B"},
  });
}

TEST(JisConverter, TheEndOfAStreamReturnsToAsciiOnlyWhenNeeded) {
  const TConverterLibrary& library = ConverterLibrary(kJis);
  TStreamShape withoutEnd;
  withoutEnd.callEnd = false;
  // Without the end call the output stays in the kanji set. In the next two cases the A has
  // already brought back ASCII, so the end call has nothing to add.
  EXPECT_EQ(Encode(library, u"\u3042", withoutEnd), "\x1B$B$\"");
  EXPECT_EQ(Encode(library, u"\u3042A", withoutEnd), "\x1B$B$\"\x1B(BA");
  EXPECT_EQ(Encode(library, u"\u3042A"), "\x1B$B$\"\x1B(BA");
}

// Records the size of every hand-over.
struct TWriteLog {
  std::string output;
  // One entry per call, so a test can check where the output was divided as well as what it says.
  std::vector<int32_t> sizes;
  static int32_t Write(void* data, void* buffer, int32_t count) {
    auto& log = *static_cast<TWriteLog*>(data);
    log.sizes.push_back(count);
    log.output.append(static_cast<const char*>(buffer), static_cast<size_t>(count));
    return count;
  }
};

struct TMemoryInput {
  std::string bytes;
  size_t position = 0;
  static int32_t Read(void* data, void* buffer, int32_t count) {
    auto& input = *static_cast<TMemoryInput*>(data);
    // Capped at what is left, so reads past the end copy nothing and return 0.
    const size_t size = std::min(static_cast<size_t>(count), input.bytes.size() - input.position);
    std::memcpy(buffer, input.bytes.data() + input.position, size);
    input.position += size;
    return static_cast<int32_t>(size);
  }
};

// The first 4096 bytes hold the 3-byte escape, 2046 whole pairs and the first byte of pair 2047,
// so the stage boundary falls inside a character. The total is 5008 bytes, which leaves 912 for
// the second write.
TEST(JisConverter, OutputCrossingTheStageReachesTheWriterWholeInStagesOf4096Bytes) {
  const TConverterLibrary& library = ConverterLibrary(kJis);
  // 3 + 2 * 2500 + 3 bytes: the kanji run crosses the 4096-byte stage, and a designation follows.
  std::u16string text(2500, u'\u3042');
  text += u"xy";
  TMemoryInput input{Utf16LeBytes(text)};
  TWriteLog log;
  // The library's own deallocator is the deleter, so the info is released on every way out of the
  // test.
  std::unique_ptr<TConvInfo, void (*)(TConvInfo*)> info(library.AllocConvInfo(), library.DeallocConvInfo);
  info->ReadUserData = &input;
  info->ReadProc = TMemoryInput::Read;
  info->WriteUserData = &log;
  info->WriteProc = TWriteLog::Write;
  // Counted in bytes, not units: 2502 units give 5004.
  info->InputRemaining = static_cast<int32_t>(input.bytes.size());
  library.ConvertFromUnicode(info.get());
  EXPECT_EQ(log.sizes, (std::vector<int32_t>{4096, 3 + 5000 + 3 + 2 - 4096}));
  std::string expected = "\x1B$B";
  for (int i = 0; i < 2500; ++i) expected += "$\"";
  expected += "\x1B(Bxy";
  EXPECT_EQ(log.output, expected);
}

int32_t TakeNothing(void*, void*, int32_t) { return 0; }

TEST(JisConverter, TheEndOfAStreamGivesUpOnAWriterThatTakesNothing) {
  const TConverterLibrary& library = ConverterLibrary(kJis);
  TMemoryInput input{Utf16LeBytes(u"\u3042")};
  TWriteLog log;
  std::unique_ptr<TConvInfo, void (*)(TConvInfo*)> info(library.AllocConvInfo(), library.DeallocConvInfo);
  info->ReadUserData = &input;
  info->ReadProc = TMemoryInput::Read;
  info->WriteUserData = &log;
  info->WriteProc = TWriteLog::Write;
  info->InputRemaining = 2;
  library.ConvertFromUnicode(info.get());
  // Swapped only after the kanji is written, so the stream is still in the kanji set and the end
  // call has an escape sequence to offer.
  info->WriteProc = TakeNothing;
  library.ConvertFromUnicodeEnd(info.get());  // returns rather than offering ESC ( B for ever
  EXPECT_EQ(log.output, "\x1B$B$\"");
}

// Controls, DEL among them, return to ASCII, which is why the pair after DEL in the last case
// comes out as two ASCII characters. A space leaves the set as it is. Bit 7 is dropped first: A4
// A2 reads as 24 22, and C1 as 41, the letter A.
TEST(JisConverter, DecodesEachSetAndEscapeSequence) {
  ExpectDecodes(kJis, {
      {"ASCII", "AB", u"AB"},
      {"JIS X 0208 by ESC $ B", "\x1B$B$\"", u"\u3042"},
      {"JIS X 0208 by ESC $ @", "\x1B$@$\"", u"\u3042"},
      {"JIS X 0208 by ESC $ ( B", "\x1B$(B$\"", u"\u3042"},
      {"JIS X 0212", "\x1B$(D0!", u"\u4E02"},
      {"katakana", "\x1B(I1", u"\uFF71"},
      {"ESC ( J and ESC ( H are ASCII", "\x1B(J\x5C\x7E\x1B(HA", u"\\~A"},
      {"ESC ) X is skipped", "\x1B$B$\"\x1B)X$$", u"\u3042\u3044"},
      {"unknown escape sequence is skipped", "A\x1BxB", u"AB"},
      {"wave dash as CP932 maps it", "\x1B$B!A", u"\uFF5E"},
      {"NEC row 13", "\x1B$B-!", u"\u2460"},
      {"IBM row 89", "\x1B$By!", u"\u7E8A"},
      {"line end inside kanji returns to ASCII", "\x1B$B$\"\n$$", u"\u3042\n$$"},
      {"line end inside katakana returns to ASCII", "\x1B(I1\n1", u"\uFF71\n1"},
      {"bytes with bit 7 set are read as 7-bit", "\x1B$B\xA4\xA2\x1B(B\xC1", u"\u3042A"},
      {"space in katakana", "\x1B(I 1", u" \uFF71"},
      {"space in kanji", "\x1B$B $\"", u" \u3042"},
      {"DEL in ASCII and in kanji", "\x7F\x1B$B\x7F$\"", u"\u007F\u007F$\""},
  });
}

// A lead byte that cannot be completed gives one U+FFFD, and the byte that interrupted it is then
// read in its own right, so the line end, space or escape sequence still takes effect. An escape
// sequence cut off by the end gives nothing at all.
TEST(JisConverter, MalformedBytesBecomeTheSubstitutionUnitAndLoseNothingAfterThem) {
  ExpectDecodes(kJis, {
      {"empty cell", "\x1B$B)!", u"\uFFFD"},
      {"row-84 cell (not in this library's JIS X 0212)", "\x1B$(Dt.", u"\uFFFD"},
      {"katakana byte with no character", "\x1B(I`", u"\uFFFD"},
      {"lead before a line end", "\x1B$B$\n", u"\uFFFD\n"},
      {"lead before an escape sequence", "\x1B$B$\x1B(BA", u"\uFFFDA"},
      {"lead before a space", "\x1B$B$ $\"", u"\uFFFD \u3042"},
      {"lead cut off by the end of the text", "\x1B$B$\"$", u"\u3042\uFFFD"},
      {"escape sequence cut off by the end of the text", "A\x1B$", u"A"},
  });
}

// The current set, a waiting lead byte and a partly read escape sequence all have to survive from
// one call to the next for these to pass.
TEST(JisConverter, EscapeSequencesAndPairsSplitOverTwoCallsDecodeAsWholeOnes) {
  ExpectDecodesCutAnywhere(kJis, {
      {"every set", "a\x1B$B$\"\x1B(I1\x1B$(D0!\x1B(Bz", u"a\u3042\uFF71\u4E02z"},
      {"malformed", "\x1B$B$\n\x1B$B$\x1B(BA", u"\uFFFD\n\uFFFDA"},
  });
}

}  // namespace
}  // namespace qm::test
