// Detection against a plain per-byte oracle written from the rules, on seeded random inputs built
// to stay valid in one code for a long while (across chunk ends) before an occasional fault.
#include <gtest/gtest.h>

#include <cstdint>
#include <random>
#include <set>
#include <string>

#include "editor/codes/CharCodeAnalyzer.h"

namespace qm {
namespace {

// Builds random byte strings and checks that TCharCodeAnalyzer reaches the same verdict on them as
// a simple model. The model feeds each byte to five independent recognisers, which share no state
// and keep their own counts of good and bad evidence. Only after the last byte does Decide turn
// those counts into one code, limited to the allowed candidates. The inputs come from a generator
// that mostly repeats pieces of one code, so that a verdict can hinge on a single late fault.
bool In(int b, int first, int last) { return b >= first && b <= last; }

// Every recogniser takes every byte in turn, with no shortcut.
class OracleAnalyzer {
public:
  void Feed(uint8_t b) {
    ShiftJis(b);
    Jis(b);
    EucJp(b);
    Utf16(b);
    Utf8(b);
  }

  // The order settles input that is valid in several codes: B0 A1 is an EUC-JP pair and also two
  // Shift_JIS katakana, and EUC-JP wins. A code needs some good evidence and no bad, so pure ASCII
  // stays unknown. UTF-16 also needs its mark.
  TCharCode Decide(TCharCodeSet candidates) const {
    const auto allowed = [candidates](TCharCode code) { return (candidates & CharCodeBit(code)) != 0; };
    const TCharCode utf16 = bigEndian_ ? TCharCode::ccUTF16be : TCharCode::ccUTF16le;
    if (allowed(utf16) && utf16Bom_ && utf16Bad_ == 0 && utf16Good_ > 0) return utf16;
    // The mark selects one of the two UTF-8 codes. If that one is not a candidate, the other is
    // not tried in its place.
    const TCharCode utf8 = utf8Bom_ ? TCharCode::ccUTF8 : TCharCode::ccUTF8n;
    if (allowed(utf8) && utf8Bad_ == 0 && utf8Good_ > 0) return utf8;
    if (allowed(TCharCode::ccJIS) && highBytes_ == 0 && jisEscapes_ > 0) return TCharCode::ccJIS;
    if (allowed(TCharCode::ccEUCJP) && eucBad_ == 0 && eucGood_ > 0) return TCharCode::ccEUCJP;
    if (allowed(TCharCode::ccSJIS) && sjisBad_ == 0 && sjisGood_ > 0) return TCharCode::ccSJIS;
    return TCharCode::ccUnknown;
  }

private:
  // A lead byte counts as good at once, so input that ends on one has no fault. Katakana are
  // tested before leads, which leaves only 81 to A0 and E0 to EF as leads. Other bytes outside a
  // trail position count neither way.
  void ShiftJis(int b) {
    if (sjisTrail_) {
      sjisTrail_ = false;
      (In(b, 0x40, 0xFC) && b != 0x7F ? sjisGood_ : sjisBad_) += 1;
    } else if (In(b, 0xA1, 0xDF)) {
      ++sjisGood_;
    } else if (In(b, 0x81, 0xEF)) {
      sjisTrail_ = true;
      ++sjisGood_;
    }
  }

  // After ESC the next two bytes are collected, and a third only for ESC $ (. An ESC inside a
  // sequence is taken as part of it, so ESC ESC $ B counts no escape.
  void Jis(int b) {
    if (b >= 0x80) {
      ++highBytes_;
    } else if (jisIndex_ >= 0) {
      jisBytes_[jisIndex_++] = b;
      const int first = jisBytes_[0];
      // Holds a leftover from an earlier escape until two bytes are in, so it is used only from
      // then on.
      const int second = jisBytes_[1];
      if (jisIndex_ == 2) {
        if ((first == '$' && (second == 'B' || second == 0x40)) || (first == '(' && second == 'I')) ++jisEscapes_;
        if (!(first == '$' && second == '(')) jisIndex_ = -1;
      } else if (jisIndex_ == 3) {
        if (b == 'D') ++jisEscapes_;
        jisIndex_ = -1;
      }
    } else if (b == 0x1B) {
      jisIndex_ = 0;
    }
  }

  // A byte that fails as a trail is used up and not tried again as a lead. 8F in lead position
  // counts neither way, so the two bytes after it are judged as an ordinary pair.
  void EucJp(int b) {
    if (eucTrail_) {
      eucTrail_ = false;
      (In(b, 0xA1, 0xFE) ? eucGood_ : eucBad_) += 1;
    } else if (In(b, 0xA1, 0xFE) || b == 0x8E) {
      eucTrail_ = true;
      ++eucGood_;
    } else if (b >= 0x80 && b != 0x8F) {
      ++eucBad_;
    }
  }

  void Utf16(int b) {
    utf16Second_ = !utf16Second_;
    if (utf16Second_) {
      unit_ = b;
      return;
    }
    unit_ = bigEndian_ ? (unit_ << 8 | b) : (unit_ | b << 8);
    // Units are read as big-endian at first, so the little-endian mark FF FE shows up as FFFE and
    // switches the order. The mark itself then counts as two good bytes, which ends the search for
    // a mark.
    if (utf16Good_ == 0 && unit_ == 0xFFFE) {
      bigEndian_ = false;
      utf16Bom_ = true;
    } else if (utf16Good_ == 0 && unit_ == 0xFEFF) {
      utf16Bom_ = true;
    }
    const bool high = In(unit_, 0xD800, 0xDBFF);
    const bool low = In(unit_, 0xDC00, 0xDFFF);
    if (surrogatePending_) {
      surrogatePending_ = false;
      if (low) {
        utf16Good_ += 4;
        return;
      }
      // The unpaired high surrogate is the fault; the current unit is still judged on its own
      // below and may open a new pair.
      utf16Bad_ += 2;
    }
    if (high) surrogatePending_ = true; else (low ? utf16Bad_ : utf16Good_) += 2;
  }

  void Utf8(int b) {
    const bool continuation = (b & 0xC0) == 0x80;
    if (utf8Remaining_ > 0) {
      --utf8Remaining_;
      if (continuation) {
        utf8Code_ = utf8Code_ << 6 | (b & 0x3F);
        ++utf8Good_;
        if (!utf8FirstDone_ && utf8Remaining_ == 0) {
          utf8FirstDone_ = true;
          // EF BB BF decodes to FEFF: 0F, then 3FB, then FEFF. It is a mark only as the very first
          // character.
          utf8Bom_ = utf8Code_ == 0xFEFF;
        }
      } else {
        ++utf8Bad_;
        utf8Remaining_ = 0;
        utf8FirstDone_ = true;
      }
    } else if (b < 0x80 || continuation) {
      if (continuation) ++utf8Bad_;
      utf8FirstDone_ = true;
    } else {
      // The leading one bits give the length: E6 has three, so two continuation bytes must follow.
      int ones = 0;
      while (ones < 8 && (b & (0x80 >> ones)) != 0) ++ones;
      utf8Remaining_ = ones - 1;
      utf8Code_ = b & (0xFF >> (ones + 1));
      ++utf8Good_;
    }
  }

  int64_t sjisGood_ = 0, sjisBad_ = 0;
  bool sjisTrail_ = false;
  int64_t jisEscapes_ = 0, highBytes_ = 0;
  int jisIndex_ = -1;
  int jisBytes_[3] = {};
  int64_t eucGood_ = 0, eucBad_ = 0;
  bool eucTrail_ = false;
  bool utf16Second_ = false, bigEndian_ = true, utf16Bom_ = false, surrogatePending_ = false;
  int unit_ = 0;
  int64_t utf16Good_ = 0, utf16Bad_ = 0;
  int64_t utf8Good_ = 0, utf8Bad_ = 0;
  int utf8Remaining_ = 0;
  uint32_t utf8Code_ = 0;
  bool utf8FirstDone_ = false, utf8Bom_ = false;
};

enum class Piece { Ascii, Escape, ShiftJis, EucJp, Utf8, Utf16Unit, AnyByte, Count };

// One piece of the given kind; ASCII runs are long enough to cross whole machine words.
void AppendPiece(std::string& out, Piece kind, std::mt19937& random) {
  auto pick = [&random](int first, int last) { return std::uniform_int_distribution<int>(first, last)(random); };
  auto put = [&out](int b) { out.push_back(static_cast<char>(b)); };
  switch (kind) {
    case Piece::Ascii:
      for (int n = pick(0, 40); n > 0; --n) put(pick(0, 9) == 0 ? pick(0x00, 0x7F) : pick(0x20, 0x7E));
      break;
    case Piece::Escape: {
      static const char* const kEscapes[] = {"\x1B$B", "\x1B$@", "\x1B(B", "\x1B(I", "\x1B$(D", "\x1B(J", "\x1B$", "\x1B"};
      out += kEscapes[pick(0, 7)];
      break;
    }
    case Piece::ShiftJis:
      if (pick(0, 4) == 0) {
        put(pick(0xA1, 0xDF));
      } else {
        put(pick(0, 1) ? pick(0x81, 0x9F) : pick(0xE0, 0xEF));
        put(pick(0, 1) ? pick(0x40, 0x7E) : pick(0x80, 0xFC));
      }
      break;
    case Piece::EucJp:
      put(pick(0, 9) == 0 ? 0x8E : pick(0xA1, 0xFE));
      put(pick(0xA1, 0xFE));
      break;
    case Piece::Utf8: {
      const int length = pick(2, 4);
      // For length 3 the fixed part is E0 and the random part 0 to 15, giving leads E0 to EF.
      put(((0xFF00 >> length) & 0xFF) | pick(0, (0x80 >> length) - 1));
      for (int i = 1; i < length; ++i) put(pick(0x80, 0xBF));
      break;
    }
    case Piece::Utf16Unit:
      put(pick(0, 3) == 0 ? pick(0xD8, 0xDF) : pick(0x00, 0xFF));
      put(pick(0x00, 0xFF));
      break;
    case Piece::AnyByte:
    case Piece::Count:
      put(pick(0x00, 0xFF));
      break;
  }
}

std::string RandomInput(std::mt19937& random) {
  auto pick = [&random](int first, int last) { return std::uniform_int_distribution<int>(first, last)(random); };
  static const char* const kMarks[] = {"", "", "\xFF\xFE", "\xFE\xFF", "\xEF\xBB\xBF"};
  std::string out = kMarks[pick(0, 4)];
  // Mostly one code mixed with ASCII, sometimes a stray piece of another: a fault may come late.
  const auto main = static_cast<Piece>(pick(0, static_cast<int>(Piece::Count) - 1));
  // A stray piece comes about once in 3001 pieces or once in 61.
  const int strayOdds = pick(0, 1) ? 3000 : 60;
  const size_t length = static_cast<size_t>(pick(0, 3) == 0 ? pick(0, 64) : pick(0, 10000));
  while (out.size() < length) {
    Piece kind = pick(0, 2) == 0 ? Piece::Ascii : main;
    if (pick(0, strayOdds) == 0) kind = static_cast<Piece>(pick(0, static_cast<int>(Piece::Count) - 1));
    AppendPiece(out, kind, random);
  }
  return out;
}

TEST(CharCodeAnalyzerOracle, DecidesAsThePlainPerByteRulesOnRandomInput) {
  std::mt19937 random(20240613);
  std::set<TCharCode> seen;
  for (int round = 0; round < 2000; ++round) {
    const std::string input = RandomInput(random);
    const TCharCodeSet candidates = round % 3 == 0 ? 255 : round % 3 == 1 ? 142 : static_cast<TCharCodeSet>(random());
    OracleAnalyzer oracle;
    for (const char c : input) oracle.Feed(static_cast<uint8_t>(c));
    TCharCodeAnalyzer analyzer;
    analyzer.Candidates = candidates;
    analyzer.AnalyzeBuffer(input.data(), static_cast<int64_t>(input.size()));
    SCOPED_TRACE("round " + std::to_string(round) + ", " + std::to_string(input.size()) + " bytes");
    ASSERT_EQ(analyzer.CharCode, oracle.Decide(candidates));
    seen.insert(analyzer.CharCode);
  }
  // The inputs reach every outcome, so each recogniser's shortcuts were compared.
  EXPECT_EQ(seen.size(), 8u);
}

}  // namespace
}  // namespace qm
