// The streaming contract that the three libraries share: how input is read, how output is handed
// over, what a call returns, and what survives the split of a stream over calls and blocks.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <memory>
#include <random>
#include <utility>
#include <vector>

#include "tests/converters/ConverterLibrary.h"

namespace qm::test {
namespace {

// A stream whose callbacks record what the library asks of them.
struct TRecordingStream {
  explicit TRecordingStream(std::string bytes) : input(std::move(bytes)) {}

  std::string input;
  size_t position = 0;
  std::vector<int32_t> askedCounts;
  int32_t readResultBonus = 0;  // added to what the reader reports, beyond what it placed
  bool writerRefuses = false;
  int32_t refusal = 0;  // what a refusing writer returns
  int writeCalls = 0;
  int32_t largestWrite = 0;
  std::string output;

  static int32_t Read(void* data, void* buffer, int32_t count) {
    auto& stream = *static_cast<TRecordingStream*>(data);
    stream.askedCounts.push_back(count);
    const size_t size = std::min(static_cast<size_t>(count), stream.input.size() - stream.position);
    std::memcpy(buffer, stream.input.data() + stream.position, size);
    stream.position += size;
    return size == 0 ? 0 : static_cast<int32_t>(size) + stream.readResultBonus;
  }
  static int32_t Write(void* data, void* buffer, int32_t count) {
    auto& stream = *static_cast<TRecordingStream*>(data);
    ++stream.writeCalls;
    stream.largestWrite = std::max(stream.largestWrite, count);
    if (stream.writerRefuses) return stream.refusal;
    stream.output.append(static_cast<const char*>(buffer), static_cast<size_t>(count));
    return count;
  }
};

class ConvertLoop : public ::testing::TestWithParam<TConverterCode> {
protected:
  const TConverterLibrary& library() const { return ConverterLibrary(GetParam()); }

  using TRecord = std::unique_ptr<TConvInfo, void (*)(TConvInfo*)>;
  TRecord NewRecord(TRecordingStream& stream) const {
    TRecord info(library().AllocConvInfo(), library().DeallocConvInfo);
    info->ReadUserData = &stream;
    info->ReadProc = TRecordingStream::Read;
    info->WriteUserData = &stream;
    info->WriteProc = TRecordingStream::Write;
    return info;
  }

  // Japanese text with ASCII, kana, kanji and half-width katakana, so that every library's
  // multi-byte forms and (in JIS) every escape sequence occur.
  static std::u16string SampleText() {
    std::u16string text;
    for (int i = 0; i < 300; ++i) text += u"Perl スクリプトを実行する。ｶﾀｶﾅ 漢字と\r\n";
    return text;
  }
};

TEST_P(ConvertLoop, InputRemainingOfZeroCallsNoCallbackAndReadsNothing) {
  TRecordingStream stream("ab");
  auto info = NewRecord(stream);
  info->InputRemaining = 0;
  EXPECT_EQ(library().ConvertToUnicode(info.get()), 0);
  EXPECT_EQ(library().ConvertFromUnicode(info.get()), 0);
  EXPECT_TRUE(stream.askedCounts.empty());
  EXPECT_EQ(stream.writeCalls, 0);
}

TEST_P(ConvertLoop, ReadsAskForWholeBlocksAndThenTheRest) {
  TRecordingStream stream(std::string(10000, 'a'));
  auto info = NewRecord(stream);
  info->InputRemaining = 10000;
  EXPECT_EQ(library().ConvertToUnicode(info.get()), 10000);
  EXPECT_EQ(stream.askedCounts, (std::vector<int32_t>{4096, 4096, 1808}));
  EXPECT_EQ(info->InputRemaining, 0);
  EXPECT_EQ(Utf16FromLeBytes(stream.output), std::u16string(10000, u'a'));
}

TEST_P(ConvertLoop, AReadOfNothingEndsTheCallWithTheBytesReadSoFar) {
  TRecordingStream stream("abcde");
  auto info = NewRecord(stream);
  info->InputRemaining = 100;
  EXPECT_EQ(library().ConvertToUnicode(info.get()), 5);
  EXPECT_EQ(info->InputRemaining, 95);
  EXPECT_EQ(stream.askedCounts, (std::vector<int32_t>{100, 95}));
  EXPECT_EQ(Utf16FromLeBytes(stream.output), u"abcde");
}

TEST_P(ConvertLoop, AReadResultAboveTheCountAskedCountsAsTheCountAsked) {
  TRecordingStream stream(std::string(5000, 'x'));
  stream.readResultBonus = 100000;
  auto info = NewRecord(stream);
  info->InputRemaining = 5000;
  EXPECT_EQ(library().ConvertToUnicode(info.get()), 5000);
  EXPECT_EQ(info->InputRemaining, 0);
  EXPECT_EQ(Utf16FromLeBytes(stream.output), std::u16string(5000, u'x'));
}

TEST_P(ConvertLoop, AWriterThatNeverTakesAnythingEndsTheCall) {
  for (int32_t refusal : {0, -2}) {
    SCOPED_TRACE(refusal);
    TRecordingStream stream(std::string(20000, 'x'));
    stream.writerRefuses = true;
    stream.refusal = refusal;
    auto info = NewRecord(stream);
    info->InputRemaining = 20000;
    const int32_t read = library().ConvertToUnicode(info.get());
    EXPECT_GT(read, 0);
    EXPECT_LT(read, 20000) << "the call goes on reading while nothing can be written";
    EXPECT_LT(stream.writeCalls, 100000);
    EXPECT_TRUE(stream.output.empty());
  }
}

TEST_P(ConvertLoop, SubstitutionSettingsStartAsQuestionMarks) {
  EXPECT_EQ(library().GetUnknownCode(), 0x3F);
  EXPECT_EQ(library().GetUnknownCodeW(), 0x003F);
}

TEST_P(ConvertLoop, MissingRecordOrCallbacksConvertNothing) {
  EXPECT_EQ(library().ConvertFromUnicode(nullptr), 0);
  EXPECT_EQ(library().ConvertToUnicode(nullptr), 0);
  library().ConvertFromUnicodeEnd(nullptr);
  library().ConvertToUnicodeEnd(nullptr);
  library().DeallocConvInfo(nullptr);
  TRecordingStream stream("ab");
  auto info = NewRecord(stream);
  info->InputRemaining = 2;
  info->WriteProc = nullptr;
  EXPECT_EQ(library().ConvertToUnicode(info.get()), 0);
  EXPECT_TRUE(stream.askedCounts.empty());
}

TEST_P(ConvertLoop, OddUtf16InputSplitThreeAndOneYieldsBothUnitsInOrder) {
  const std::u16string text = u"\u3042A";
  TStreamShape split;
  split.callSizes = {3, 1};
  EXPECT_EQ(Encode(library(), text, split), Encode(library(), text));
  EXPECT_EQ(Decode(library(), Encode(library(), text, split)), text);
}

TEST_P(ConvertLoop, AWriterTakingOneByteAtATimeReceivesEveryByteOnceInOrder) {
  const std::u16string text = SampleText();
  TStreamShape oneByteWrites;
  oneByteWrites.writeLimit = 1;
  const std::string encoded = Encode(library(), text);
  EXPECT_EQ(Encode(library(), text, oneByteWrites), encoded);
  EXPECT_EQ(Decode(library(), encoded, oneByteWrites), text);
}

// A character cut by the end of one call and spoilt by the first byte of the next one gives one
// unit more than the next block's bytes: all of them must still arrive, past a full output buffer.
TEST_P(ConvertLoop, ACutCharacterBeforeAFullBlockLosesNothing) {
  std::string cut;
  switch (GetParam()) {
    case TConverterCode::ShiftJis: cut = "\x82"; break;
    case TConverterCode::EucJp: cut = "\xA4"; break;
    case TConverterCode::Jis: cut = "\x1B$B$"; break;
  }
  const std::string block = "\n" + std::string(4095, 'A');
  const TSubstitutionScope substitution(library(), '#', u'\uFFFD');
  TRecordingStream stream(cut + block);
  auto info = NewRecord(stream);
  info->InputRemaining = static_cast<int32_t>(cut.size());
  library().ConvertToUnicode(info.get());
  info->InputRemaining = static_cast<int32_t>(block.size());
  library().ConvertToUnicode(info.get());
  EXPECT_TRUE(Utf16FromLeBytes(stream.output) == u"\uFFFD\n" + std::u16string(4095, u'A'));
  EXPECT_LE(stream.largestWrite, 8192) << "more output than the record's buffer holds";
}

// Streams cut at fixed-seed random places (calls, short reads, short writes) convert exactly as
// whole ones: a carried byte, a lead byte, an escape sequence or a pending state may fall on any cut.
TEST_P(ConvertLoop, StreamsCutAnywhereConvertAsWholeOnes) {
  const std::u16string text = SampleText();
  const std::string encoded = Encode(library(), text);
  ASSERT_EQ(Decode(library(), encoded), text);
  std::mt19937 random(20240);
  for (int round = 0; round < 40; ++round) {
    SCOPED_TRACE(round);
    TStreamShape shape;
    for (int call = 0; call < 30; ++call) shape.callSizes.push_back(static_cast<int32_t>(random() % 700));
    shape.readLimit = 1 + static_cast<int32_t>(random() % (round % 2 == 0 ? 5 : 5000));
    shape.writeLimit = 1 + static_cast<int32_t>(random() % 9000);
    EXPECT_EQ(Encode(library(), text, shape), encoded);
    EXPECT_EQ(Decode(library(), encoded, shape), text);
  }
}

// The same for random bytes, most of them malformed: a substitution, a byte read again or an
// escape sequence skipped never depends on where a block or a call ends.
TEST_P(ConvertLoop, RandomBytesDecodeAlikeHoweverTheyAreCut) {
  std::mt19937 random(4711);
  // Bytes that matter to the three codes: controls, ESC and the designation bytes, ASCII letters,
  // 0x8E and 0x8F, lead and trail ranges.
  const std::string alphabet = std::string(
      "\x00\n\r\x1B$()@BDHIJ!\"#0A~\x7F\x80\x81\x82\x8E\x8F\x9F\xA0\xA1\xA4\xB1\xDF"
      "\xE0\xEA\xED\xF0\xF4\xF9\xFA\xFC\xFD\xFE\xFF",
      42);
  for (int round = 0; round < 60; ++round) {
    SCOPED_TRACE(round);
    std::string bytes;
    for (int i = 0; i < 3000; ++i) bytes += alphabet[random() % alphabet.size()];
    const std::u16string whole = Decode(library(), bytes);
    TStreamShape shape;
    for (int call = 0; call < 20; ++call) shape.callSizes.push_back(static_cast<int32_t>(random() % 300));
    shape.readLimit = 1 + static_cast<int32_t>(random() % (round % 2 == 0 ? 4 : 4096));
    shape.writeLimit = 1 + static_cast<int32_t>(random() % 5000);
    EXPECT_TRUE(Decode(library(), bytes, shape) == whole);
  }
}

// And random units of every kind (ASCII, kana, kanji of each set, unmappable) for the encoders,
// whose output runs through the JIS stage as well.
TEST_P(ConvertLoop, RandomUnitsEncodeAlikeHoweverTheyAreCut) {
  std::mt19937 random(815);
  const std::u16string alphabet = {u'A',   u'\n',  0x1B,   0xA5,   0x3042, 0x6F22, 0xFF71,
                                   0x4E02, 0x2460, 0x2170, 0xE000, 0xD800, 0,      0xE9};
  for (int round = 0; round < 40; ++round) {
    SCOPED_TRACE(round);
    std::u16string text;
    for (int i = 0; i < 5000; ++i) text += alphabet[random() % alphabet.size()];
    const std::string whole = Encode(library(), text);
    TStreamShape shape;
    for (int call = 0; call < 20; ++call) shape.callSizes.push_back(static_cast<int32_t>(random() % 900));
    shape.readLimit = 1 + static_cast<int32_t>(random() % (round % 2 == 0 ? 5 : 4096));
    shape.writeLimit = 1 + static_cast<int32_t>(random() % 9000);
    EXPECT_TRUE(Encode(library(), text, shape) == whole);
  }
}

INSTANTIATE_TEST_SUITE_P(AllLibraries, ConvertLoop, ::testing::ValuesIn(AllConverterCodes()),
                         [](const auto& info) { return ConverterName(info.param); });

}  // namespace
}  // namespace qm::test
