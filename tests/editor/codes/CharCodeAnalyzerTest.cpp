// Detection of the character code: the rules at their edges, and samples of real Japanese text.
#include "editor/codes/CharCodeAnalyzer.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "JapaneseSamples.h"

namespace qm {
namespace {

// Runs TCharCodeAnalyzer on hand-made byte strings, on a fake data source and on converted
// Japanese manual text, and checks which code it names. Most checks go through Detect, which uses
// a new analyzer for each string so that no result depends on an earlier one. The source tests
// call Analyze directly, because they also check how many bytes it asks for and when it stops. The
// candidate sets here decide which codes may be answered, and input that fits none of them must
// come out as unknown.
constexpr TCharCodeSet kAllCodes = 255;
// The byte codes that the run and debug subsystem allows.
constexpr TCharCodeSet kByteCodes = 142;
constexpr TCharCodeSet kUtf8Codes = CharCodeBit(TCharCode::ccUTF8) | CharCodeBit(TCharCode::ccUTF8n);
constexpr TCharCodeSet kUtf16Codes = CharCodeBit(TCharCode::ccUTF16le) | CharCodeBit(TCharCode::ccUTF16be);
// Needed for the row with a high byte beside JIS escapes: its A4 A2 is a valid EUC-JP pair, so
// with every code allowed EUC-JP could claim the input and the JIS rule would go unseen.
constexpr TCharCodeSet kJisOnly = CharCodeBit(TCharCode::ccJIS);

TCharCode Detect(const std::string& bytes, TCharCodeSet candidates = kAllCodes) {
  TCharCodeAnalyzer analyzer;
  analyzer.Candidates = candidates;
  analyzer.AnalyzeBuffer(bytes.data(), static_cast<int64_t>(bytes.size()));
  return analyzer.CharCode;
}

std::string NameOf(TCharCode code) { return CharCodeName(code); }

TEST(CharCodeAnalyzer, StartsWithEveryCodeAsCandidate) {
  const TCharCodeAnalyzer analyzer;
  EXPECT_EQ(analyzer.Candidates, 255);
  EXPECT_EQ(analyzer.CharCode, TCharCode::ccUnknown);
}

TEST(CharCodeAnalyzer, DecidesTheEdgeCasesByTheOrderOfPreference) {
  struct Row {
    const char* name;
    std::string bytes;
    TCharCodeSet candidates;
    TCharCode expected;
  };
  using enum TCharCode;
  // Strings with zero bytes are given an explicit length, since the constructor would otherwise
  // stop at the first zero. Some literals are split, as in "\xFF\xFE" "A\0", because a hex escape
  // takes in every hex digit after it and would swallow the A. Rows with a narrowed candidate set
  // test one code's rule without another code answering instead.
  const Row rows[] = {
      {"empty input", "", kAllCodes, ccUnknown},
      {"pure ASCII", "print \"hello\";\n", kAllCodes, ccUnknown},
      {"FF FE then A as UTF-16LE", std::string("\xFF\xFE" "A\0", 4), kAllCodes, ccUTF16le},
      {"FE FF 00 41", std::string("\xFE\xFF\0A", 4), kAllCodes, ccUTF16be},
      {"UTF-16LE A without the mark", std::string("A\0", 2), kAllCodes, ccUnknown},
      {"UTF-16BE A without the mark", std::string("\0A", 2), kAllCodes, ccUnknown},
      {"UTF-16 mark FF FE after the first unit means nothing", std::string("A\0\xFF\xFE", 4), kUtf16Codes, ccUnknown},
      {"UTF-16LE pair for U+20BB7 between marks and text", std::string("\xFF\xFE\x42\xD8\xB7\xDF" "A\0", 8),
       kAllCodes, ccUTF16le},
      {"UTF-16BE pair for U+20BB7", std::string("\xFE\xFF\xD8\x42\xDF\xB7\0A", 8), kAllCodes, ccUTF16be},
      {"UTF-16 high surrogate cut off by the end", std::string("\xFF\xFE" "A\0\x42\xD8", 6), kUtf16Codes, ccUTF16le},
      {"UTF-16 lone low surrogate", std::string("\xFF\xFE\xB7\xDF" "A\0", 6), kUtf16Codes, ccUnknown},
      {"UTF-16 high surrogate before a letter", std::string("\xFF\xFE\x42\xD8" "A\0", 6), kUtf16Codes, ccUnknown},
      {"UTF-16 two high surrogates then a low one", std::string("\xFF\xFE\x42\xD8\x42\xD8\xB7\xDF", 8),
       kUtf16Codes, ccUnknown},
      {"EF BB BF then ASCII", "\xEF\xBB\xBFuse strict;\n", kAllCodes, ccUTF8},
      {"UTF-8 Japanese without the mark", "\xE6\x97\xA5\xE6\x9C\xAC\xE8\xAA\x9E\n", kAllCodes, ccUTF8n},
      {"UTF-8 four-byte character", "\xF0\xA0\xAE\xB7\xE9\x87\x8E\xE5\xAE\xB6\n", kAllCodes, ccUTF8n},
      {"UTF-8 mark after the first character is text", "A\xEF\xBB\xBF", kAllCodes, ccUTF8n},
      {"UTF-8 with mark and a stray continuation byte", "\xEF\xBB\xBF" "abc\x80", kUtf8Codes, ccUnknown},
      {"UTF-8 lead byte followed by ASCII", "\xE6\x97\xA5\xE6" "A", kUtf8Codes, ccUnknown},
      {"UTF-8 with mark when only the byte codes may be chosen", "\xEF\xBB\xBF\xE3\x81\x82\n", kByteCodes, ccUnknown},
      {"the same with every code allowed", "\xEF\xBB\xBF\xE3\x81\x82\n", kAllCodes, ccUTF8},
      {"ESC $ B ... ESC ( B", "\x1B$B$3$s\x1B(B abc", kAllCodes, ccJIS},
      {"ESC $ @", "\x1B$@$3\x1B(J", kAllCodes, ccJIS},
      {"ESC ( I half-width katakana", "\x1B(I12\x1B(B", kAllCodes, ccJIS},
      {"ESC $ ( D supplementary kanji", "\x1B$(D0!\x1B(B", kAllCodes, ccJIS},
      {"ESC ( B and ESC ( J only", "\x1B(Babc\x1B(J", kAllCodes, ccUnknown},
      {"a high byte beside JIS escapes", "\x1B$B$3$s\x1B(B\xA4\xA2", kJisOnly, ccUnknown},
      {"EUC-JP pairs that are also valid Shift_JIS", "\xB0\xA1\xB0\xA2\n", kAllCodes, ccEUCJP},
      {"EUC-JP half-width katakana", "\x8E\xB1\x8E\xB2", kAllCodes, ccEUCJP},
      {"Shift_JIS hiragana", "\x82\xA0\x82\xA2\n", kAllCodes, ccSJIS},
      {"Shift_JIS trail byte that is a backslash", "\x95\x5C\x8E\xA6\n", kAllCodes, ccSJIS},
      {"Shift_JIS lead byte as the last byte", "\x82\xA0\x82", kAllCodes, ccSJIS},
      {"Shift_JIS trail byte 7F is bad", "\x82\x7F", CharCodeBit(ccSJIS), ccUnknown},
      {"no candidate at all", "\xE3\x81\x82\n", 0, ccUnknown},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    // Names are compared instead of enum values so that a failure can be read directly.
    EXPECT_EQ(NameOf(Detect(row.bytes, row.candidates)), NameOf(row.expected));
  }
}

// A source that records what it was asked for and can run dry early.
struct CountingSource {
  std::string bytes;
  size_t position = 0;
  // The default is larger than any string, so the source then ends only with its bytes.
  size_t dryAfter = std::string::npos;
  std::vector<int32_t> asked;

  // Static, so that it can be passed as a plain function pointer; the source itself comes back
  // through data.
  static int32_t Read(void* data, void* buffer, int32_t count) {
    auto* self = static_cast<CountingSource*>(data);
    self->asked.push_back(count);
    // Both terms are capped at dryAfter, so the unsigned difference cannot wrap. With 5004 bytes
    // and dryAfter 100, the first call has 100 to give and a second would have 0.
    const size_t available = std::min(self->bytes.size(), self->dryAfter) - std::min(self->position, self->dryAfter);
    const size_t n = std::min(available, static_cast<size_t>(count));
    self->bytes.copy(static_cast<char*>(buffer), n, self->position);
    self->position += n;
    return static_cast<int32_t>(n);
  }
};

TEST(CharCodeAnalyzer, ReadsInChunksOf64KAndCarriesStateAcrossThem) {
  // The three bytes of "あ" straddle the first chunk's end.
  CountingSource source;
  // E3 is byte 65536, the last of the first chunk, and 81 82 open the second. If the state were
  // lost between chunks, 81 would be a stray continuation byte and rule out UTF-8.
  source.bytes = std::string(65535, 'a') + "\xE3\x81\x82" + std::string(4200, 'b');
  TCharCodeAnalyzer analyzer;
  analyzer.Analyze(static_cast<int64_t>(source.bytes.size()), &CountingSource::Read, &source);
  EXPECT_EQ(analyzer.CharCode, TCharCode::ccUTF8n);
  // The total is 65535 + 3 + 4200 = 67738 bytes, so the second request asks for just the 4202 that
  // remain.
  EXPECT_EQ(source.asked, (std::vector<int32_t>{65536, 4202}));
}

TEST(CharCodeAnalyzer, StopsAtASourceThatRunsDryAndJudgesWhatItDelivered) {
  CountingSource source;
  // The final 80 would rule out UTF-8, but it lies far beyond the 100 bytes that are delivered.
  source.bytes = "\xE3\x81\x82" + std::string(5000, 'a') + "\x80";
  source.dryAfter = 100;
  TCharCodeAnalyzer analyzer;
  analyzer.Analyze(static_cast<int64_t>(source.bytes.size()), &CountingSource::Read, &source);
  EXPECT_EQ(analyzer.CharCode, TCharCode::ccUTF8n);
  // The short first read already ends the analysis; no second request follows.
  EXPECT_EQ(source.asked.size(), 1u);
}

TEST(CharCodeAnalyzer, ReadsNothingForASizeOfZeroOrLess) {
  for (const int64_t size : {int64_t{0}, int64_t{-1}}) {
    SCOPED_TRACE(size);
    CountingSource source;
    source.bytes = "\xE3\x81\x82";
    TCharCodeAnalyzer analyzer;
    // Set to a wrong answer first, to show that the result is reset even when nothing is read.
    analyzer.CharCode = TCharCode::ccSJIS;
    analyzer.Analyze(size, &CountingSource::Read, &source);
    EXPECT_EQ(analyzer.CharCode, TCharCode::ccUnknown);
    EXPECT_TRUE(source.asked.empty());
  }
}

TEST(CharCodeAnalyzer, IgnoresBytesBeyondTheGivenSize) {
  const std::string bytes = "\xE3\x81\x82\x80";  // "あ", then a stray continuation byte
  TCharCodeAnalyzer analyzer;
  analyzer.AnalyzeBuffer(bytes.data(), 3);
  EXPECT_EQ(analyzer.CharCode, TCharCode::ccUTF8n);
  analyzer.AnalyzeBuffer(bytes.data(), 4);
  // E3 81 82 80 can also be read as two Shift_JIS characters, so only UTF-8 is ruled out here.
  EXPECT_NE(analyzer.CharCode, TCharCode::ccUTF8n);
}

struct SampleCode {
  const char* name;
  const char* iconvCode;
  // Put in front of the converted text; empty for a sample without a mark.
  const char* mark;
  // The answer when every code is a candidate; ExpectSamplesDetected turns it into unknown if the
  // set lacks this code.
  TCharCode expected;
};

using enum TCharCode;
// uchardet calls the UTF-16 samples without a mark GB18030 or unknown and nkf --guess calls them
// binary; by design UTF-16 is never chosen without its mark here, and the caller's default code
// decides such a file.
const SampleCode kSampleCodes[] = {
    {"Shift_JIS (CP932)", "CP932", "", ccSJIS},
    {"EUC-JP", "EUC-JP", "", ccEUCJP},
    {"JIS (ISO-2022-JP)", "ISO-2022-JP", "", ccJIS},
    {"UTF-16LE with mark", "UTF-16LE", "\xFF\xFE", ccUTF16le},
    {"UTF-16BE with mark", "UTF-16BE", "\xFE\xFF", ccUTF16be},
    {"UTF-16LE without mark", "UTF-16LE", "", ccUnknown},
    {"UTF-16BE without mark", "UTF-16BE", "", ccUnknown},
    {"UTF-8 with mark", "UTF-8", "\xEF\xBB\xBF", ccUTF8},
    {"UTF-8 without mark", "UTF-8", "", ccUTF8n},
};

// A cut at these sizes may fall inside a character, and the incomplete end must not count as a
// fault.
constexpr size_t kSampleSizes[] = {1024, 16384};

void ExpectSamplesDetected(const std::string& text, TCharCodeSet candidates) {
  for (const SampleCode& code : kSampleCodes) {
    const std::string encoded = code.mark + test::ConvertUtf8(text, code.iconvCode);
    // Shorter text would make both sizes test the same bytes. A failure leaves only this helper,
    // and the calling test goes on.
    ASSERT_GE(encoded.size(), 16384u) << code.name;
    for (const size_t size : kSampleSizes) {
      SCOPED_TRACE(std::string(code.name) + ", first " + std::to_string(size) + " bytes");
      const TCharCode expected =
          candidates & CharCodeBit(code.expected) ? code.expected : TCharCode::ccUnknown;
      EXPECT_EQ(NameOf(Detect(encoded.substr(0, size), candidates)), NameOf(expected));
    }
  }
}

TEST(CharCodeAnalyzer, RecognisesEveryCodeOfRealJapaneseText) {
  for (const char* page : {"grep", "find"}) {
    SCOPED_TRACE(page);
    ExpectSamplesDetected(test::JapaneseManualText(page), kAllCodes);
  }
}

TEST(CharCodeAnalyzer, RecognisesTheByteCodesOfRealTextWithTheDebuggersCandidates) {
  ExpectSamplesDetected(test::JapaneseManualText("grep"), kByteCodes);
}

TEST(CharCodeAnalyzer, RecognisesUtf16TextWithCharactersBeyondTheBmp) {
  // U+20BB7 and U+1F600 at the start of every line.
  const std::string plain = test::JapaneseManualText("grep");
  std::string text;
  for (const char c : plain) {
    text += c;
    // Added after each newline, so the first line has none. Going byte by byte is sound because a
    // newline byte never occurs inside a longer UTF-8 character. In UTF-16 both characters become
    // surrogate pairs.
    if (c == '\n') text += "\xF0\xA0\xAE\xB7\xF0\x9F\x98\x80";
  }
  // Only Unicode forms are listed, as the older Japanese codes have no U+1F600 to convert to.
  const SampleCode codes[] = {
      {"UTF-16LE with mark", "UTF-16LE", "\xFF\xFE", ccUTF16le},
      {"UTF-16BE with mark", "UTF-16BE", "\xFE\xFF", ccUTF16be},
      {"UTF-8 without mark", "UTF-8", "", ccUTF8n},
  };
  for (const SampleCode& code : codes) {
    const std::string encoded = code.mark + test::ConvertUtf8(text, code.iconvCode);
    for (const size_t size : kSampleSizes) {
      SCOPED_TRACE(std::string(code.name) + ", first " + std::to_string(size) + " bytes");
      EXPECT_EQ(NameOf(Detect(encoded.substr(0, size))), NameOf(code.expected));
    }
  }
}

}  // namespace
}  // namespace qm
