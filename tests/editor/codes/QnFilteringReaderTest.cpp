// Output decoded as it arrives: whatever the cut between chunks, the text equals iconv's decoding
// of the whole, in every code; the mark rules; invalid bytes; re-decoding in bounded pieces.
#include <gtest/gtest.h>
#include <iconv.h>

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "CoverterDrivers.h"
#include "JapaneseSamples.h"
#include "editor/codes/ConverterLibrary.h"
#include "editor/codes/QnFilteringReader.h"

namespace qm {
namespace {

// Half-width katakana, kanji, a JIS X 0208 symbol, ASCII, line ends.
const std::string kSample = "perl: ｶﾀｶﾅ 漢字と「記号」※\n次の行 tab\there\r\n終わり";

// Bytes appended as a running script writes them, read back by the reader.
struct TGrowingOutput {
  std::string bytes;
  // The next byte Read hands out. It never passes the end of bytes, so the subtraction in Read
  // cannot wrap; at the end Read returns 0 until more is appended.
  size_t position = 0;
  static int32_t Read(void* self, void* buffer, int32_t count) {
    auto& output = *static_cast<TGrowingOutput*>(self);
    const size_t size = std::min(output.bytes.size() - output.position, static_cast<size_t>(count));
    std::memcpy(buffer, output.bytes.data() + output.position, size);
    output.position += size;
    return static_cast<int32_t>(size);
  }
};

// The reader is given the address of output, and its callback captures this, so a page has to stay
// where it was constructed.
struct TPage {
  TGrowingOutput output;
  TQnFilteringReader reader;
  std::u16string text;
  // The byte count of each OnText call, kept so that tests can check the size limit of a piece.
  std::vector<int32_t> pieces;

  explicit TPage(TCharCode code) {
    reader.SetCode(code);
    reader.SetSource(&TGrowingOutput::Read, &output);
    // OnText counts bytes, not units: 6 bytes are 3 UTF-16 units.
    reader.OnText = [this](const char16_t* units, int32_t byteCount) {
      text.append(units, static_cast<size_t>(byteCount) / 2);
      pieces.push_back(byteCount);
    };
  }
  // The chunk must be in output before the call, because the reader fetches it from there through
  // TGrowingOutput::Read.
  void Append(std::string_view chunk) {
    output.bytes.append(chunk);
    reader.Read(static_cast<int64_t>(chunk.size()));
  }
  // As the output page does: the bytes kept, and decoded from where they are.
  void Give(std::string_view chunk) {
    output.bytes.append(chunk);
    // Moves the source past the chunk, so that the bytes handed over in memory are not there to be
    // read a second time.
    output.position = output.bytes.size();
    reader.Feed(chunk.data(), static_cast<int64_t>(chunk.size()));
  }
};

// Cuts are ascending offsets into bytes: "abc" with the cut 2 arrives as "ab" and then "c". The
// closing Flush brings out what the reader still holds of an unfinished character.
std::u16string Feed(TCharCode code, const std::string& bytes, const std::vector<size_t>& cuts) {
  TPage page(code);
  size_t from = 0;
  for (const size_t cut : cuts) {
    page.Append(std::string_view(bytes).substr(from, cut - from));
    from = cut;
  }
  page.Append(std::string_view(bytes).substr(from));
  page.reader.Flush();
  return page.text;
}

struct TCodeCase {
  TCharCode code;
  const char* iconvName;
  // Null for the codes that need no converter library; LibraryMissing then has nothing to look
  // for.
  const char* library;
};

// UTF-8 stands here twice because ccUTF8 drops a leading mark while ccUTF8n keeps it as text.
const TCodeCase kCodes[] = {
    {TCharCode::ccSJIS, "CP932", "libzebsjis.so"},      {TCharCode::ccJIS, "ISO-2022-JP", "libzebjis.so"},
    {TCharCode::ccEUCJP, "EUC-JP", "libzebeuc.so"},     {TCharCode::ccUTF16le, "UTF-16LE", nullptr},
    {TCharCode::ccUTF16be, "UTF-16BE", nullptr},        {TCharCode::ccUTF8, "UTF-8", nullptr},
    {TCharCode::ccUTF8n, "UTF-8", nullptr},
};

// iconv's decoding of the whole, the oracle.
std::u16string IconvText(const std::string& bytes, const char* code) {
  const iconv_t cd = iconv_open("UTF-16LE", code);
  if (cd == reinterpret_cast<iconv_t>(-1)) {
    ADD_FAILURE() << "iconv cannot read " << code;
    return {};
  }
  // Room for the whole result in one iconv call: a single byte, such as an ASCII letter, becomes
  // two bytes of UTF-16LE, and longer characters grow less. A full buffer would therefore be a
  // real failure, not a reason to loop.
  std::string result(bytes.size() * 4 + 16, '\0');
  char* in = const_cast<char*>(bytes.data());
  size_t inLeft = bytes.size();
  char* out = result.data();
  size_t outLeft = result.size();
  if (iconv(cd, &in, &inLeft, &out, &outLeft) == static_cast<size_t>(-1)) ADD_FAILURE() << "iconv failed in " << code;
  iconv_close(cd);
  // outLeft is the part iconv did not fill; without the cut the text would end in zero units.
  result.resize(result.size() - outLeft);
  return test::UnitsOf(result);
}

bool LibraryMissing(const TCodeCase& code) {
  return code.library != nullptr && !std::filesystem::exists(ConverterLibraryPath(code.library));
}

TEST(QnFilteringReader, EveryCutBetweenTwoChunksGivesTheTextOfTheWhole) {
  for (const TCodeCase& code : kCodes) {
    SCOPED_TRACE(CharCodeName(code.code));
    if (LibraryMissing(code)) GTEST_SKIP() << code.library << " is not built";
    const std::string bytes = test::ConvertUtf8(kSample, code.iconvName);
    const std::u16string expected = IconvText(bytes, code.iconvName);
    // The uncut text goes first, so that a plain decoding difference from iconv is not mistaken
    // for an error at a cut.
    ASSERT_EQ(Feed(code.code, bytes, {}), expected);
    for (size_t cut = 1; cut < bytes.size(); ++cut) {
      ASSERT_EQ(Feed(code.code, bytes, {cut}), expected) << "cut at byte " << cut;
    }
  }
}

TEST(QnFilteringReader, JISKeepsItsSetAcrossCutsAndALineEndReturnsToASCII) {
  if (!std::filesystem::exists(ConverterLibraryPath("libzebjis.so"))) GTEST_SKIP() << "libzebjis.so is not built";
  const std::string bytes = "a\x1B(I6\x1B$B4A;z\n\x1B(Bb";
  const std::u16string expected = Feed(TCharCode::ccJIS, bytes, {});
  EXPECT_EQ(expected, u"a\uFF76漢字\nb");
  for (size_t cut = 1; cut < bytes.size(); ++cut) EXPECT_EQ(Feed(TCharCode::ccJIS, bytes, {cut}), expected) << cut;
  // Here no escape leads back to ASCII, so b comes out as a letter only because the line end
  // resets the set. The cut at 4 splits the kanji between 4 and A.
  EXPECT_EQ(Feed(TCharCode::ccJIS, "\x1B$B4A\nb", {4}), u"漢\nb");
}

TEST(QnFilteringReader, ALongTextInOddChunksEqualsIconv) {
  // Characters beyond U+FFFF only where the code has them.
  const std::string japanese = test::JapaneseManualText("grep");
  for (const TCodeCase& code : kCodes) {
    SCOPED_TRACE(CharCodeName(code.code));
    if (LibraryMissing(code)) GTEST_SKIP() << code.library << " is not built";
    std::string utf8 = japanese;
    if (code.library == nullptr) utf8 += "\xF0\x9F\x8D\xA3と\xF0\xA0\xAE\xB7\n";
    const std::string bytes = test::ConvertUtf8(utf8, code.iconvName);
    const std::u16string expected = IconvText(bytes, code.iconvName);
    for (const size_t step : {1u, 3u, 7u, 4096u}) {
      std::vector<size_t> cuts;
      // The distance changes with the position, so cuts do not settle into step with characters of
      // a fixed length: a step of 3 cuts at 3, 9, 16 and 20.
      for (size_t at = step; at < bytes.size(); at += step + (at % 5)) cuts.push_back(at);
      ASSERT_EQ(Feed(code.code, bytes, cuts), expected) << "chunks of about " << step;
    }
  }
}

TEST(QnFilteringReader, UTF8DropsItsMarkEvenWhenSplitAndUTF8nKeepsEveryByte) {
  const std::string bytes = "\xEF\xBB\xBFok\n";
  for (const std::vector<size_t>& cuts : {std::vector<size_t>{}, {1}, {2}, {1, 2}}) {
    EXPECT_EQ(Feed(TCharCode::ccUTF8, bytes, cuts), u"ok\n");
    EXPECT_EQ(Feed(TCharCode::ccUTF8n, bytes, cuts), u"\uFEFFok\n");
  }
  // The explicit length keeps the zero byte, at which a plain C string would end. The literal is
  // split because a is a hex digit and would otherwise join the escape before it.
  EXPECT_EQ(Feed(TCharCode::ccUTF16le, std::string("\xFF\xFE" "a\0", 4), {1}), u"a");
  EXPECT_EQ(Feed(TCharCode::ccUTF16be, std::string("\xFE\xFF\0a", 4), {1}), u"a");
  // A text shorter than the mark that starts like it is still shown.
  EXPECT_EQ(Feed(TCharCode::ccUTF8, "\xEF\xBB", {}), u"?");
  TPage page(TCharCode::ccUTF8);
  // Put straight into the source without a Read, so CheckMark has to fetch the mark itself.
  page.output.bytes = "\xEF\xBB\xBFx";
  EXPECT_TRUE(page.reader.CheckMark());
}

TEST(QnFilteringReader, InvalidBytesBecomeTheSubstituteAndTheOutputGoesOn) {
  // The first chunk ends right after FF. E3 81 starts a three-byte character that c interrupts,
  // and the two bytes together give one substitute.
  EXPECT_EQ(Feed(TCharCode::ccUTF8n, "a\xFF" "b\xE3\x81" "c", {2}), u"a?b?c");
  // The third byte is half a unit, which Flush turns into the substitute.
  EXPECT_EQ(Feed(TCharCode::ccUTF16le, std::string("a\0b", 3), {}), u"a?");
  // A character cut off by the end of the output comes out when the output ends.
  TPage page(TCharCode::ccUTF8n);
  // E3 announces three bytes, so E3 81 waits for a third and no text appears for it until Flush.
  page.Append("x\xE3\x81");
  EXPECT_EQ(page.text, u"x");
  EXPECT_EQ(page.reader.HeldBytes(), 2u);
  page.reader.Flush();
  EXPECT_EQ(page.text, u"x?");
  EXPECT_EQ(page.reader.HeldBytes(), 0u);
}

TEST(QnFilteringReader, CodeZeroReadsAsShiftJIS) {
  if (!std::filesystem::exists(ConverterLibraryPath("libzebsjis.so"))) GTEST_SKIP() << "libzebsjis.so is not built";
  TQnFilteringReader reader;
  reader.SetCode(TCharCode::ccUnknown);
  EXPECT_EQ(reader.Code(), TCharCode::ccSJIS);
  // Each kanji takes two bytes in CP932, so the cut at 1 splits the first one.
  EXPECT_EQ(Feed(TCharCode::ccUnknown, test::ConvertUtf8("漢字", "CP932"), {1}), u"漢字");
}

TEST(QnFilteringReader, BytesGivenInMemoryDecodeAsBytesReadFromTheSource) {
  const std::string japanese = test::JapaneseManualText("grep");
  for (const TCodeCase& code : kCodes) {
    SCOPED_TRACE(CharCodeName(code.code));
    if (LibraryMissing(code)) GTEST_SKIP() << code.library << " is not built";
    std::string bytes = test::ConvertUtf8(japanese, code.iconvName);
    // One chunk larger than a piece as well.
    while (bytes.size() < 3 * TQnFilteringReader::kPieceSize) bytes += bytes;
    // The last step equals the size and makes no cut, so everything arrives as one chunk of at
    // least three pieces.
    for (const size_t step : std::vector<size_t>{7, 4096, bytes.size()}) {
      std::vector<size_t> cuts;
      for (size_t at = step; at < bytes.size(); at += step + (at % 5)) cuts.push_back(at);
      TPage page(code.code);
      size_t from = 0;
      for (const size_t cut : cuts) {
        page.Give(std::string_view(bytes).substr(from, cut - from));
        from = cut;
      }
      page.Give(std::string_view(bytes).substr(from));
      page.reader.Flush();
      // Feed sends the same chunks through Read, so only the way the bytes reach the reader
      // differs.
      ASSERT_EQ(page.text, Feed(code.code, bytes, cuts)) << "chunks of about " << step;
      // Twice the piece size, because a piece of one-byte characters doubles as UTF-16.
      for (const int32_t piece : page.pieces) ASSERT_LE(piece, 2 * TQnFilteringReader::kPieceSize);
    }
  }
}

TEST(QnFilteringReader, ReadingAWholeOutputAgainGoesInBoundedPiecesAndEndsEqual) {
  std::string bytes;
  while (bytes.size() < 3 * TQnFilteringReader::kPieceSize) bytes += "行の終わり\xF0\x9F\x8D\xA3\n";
  TPage page(TCharCode::ccUTF8n);
  page.output.bytes = bytes;
  // One call covers the whole text, so the division into pieces is left to the reader, and a piece
  // may end inside a character.
  page.reader.Read(static_cast<int64_t>(bytes.size()));
  page.reader.Flush();
  EXPECT_EQ(page.text, IconvText(bytes, "UTF-8"));
  // With at least three piece sizes of input, fewer calls would mean that one of them covered more
  // than kPieceSize bytes.
  ASSERT_GE(page.pieces.size(), 3u);
  for (const int32_t piece : page.pieces) EXPECT_LE(piece, 2 * TQnFilteringReader::kPieceSize);
}

}  // namespace
}  // namespace qm
