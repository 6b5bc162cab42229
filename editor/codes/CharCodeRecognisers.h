// The recognisers of the character-code analyzer, one per code. Each takes its bytes a run at a
// time; the result is the same as feeding them one by one, as Step does.
#pragma once

#include <bit>
#include <cstdint>

#include "editor/codes/AsciiScan.h"
#include "editor/document/SurrogatePair.h"

namespace qm::charcode {

constexpr uint8_t kEsc = 0x1B;

inline bool InRange(uint8_t b, uint8_t first, uint8_t last) { return b >= first && b <= last; }

// Counters are 64-bit so that no input size can make them wrap. A recogniser that is Dead can
// never fit again, so the analyzer stops feeding it.

enum class TByteVerdict { Neutral, Good, Bad };

// A code of lead and trail bytes (Code says which); a byte outside a character is judged alone.
template <class Code>
class TDoubleByteRecogniser {
public:
  void Feed(const uint8_t* p, const uint8_t* end) {
    if (trail_ && p < end) Step(*p++);
    while (p < end) {
      const uint8_t b = *p;
      if (b < 0x80) {
        p = SkipAscii(p + 1, end);  // outside a character they count neither way
      } else if (Code::IsLead(b) && end - p >= 2) {
        ++good_;
        Trail(p[1]);
        p += 2;
      } else {
        Step(b);
        ++p;
      }
    }
  }
  void Step(uint8_t b) {
    if (trail_) {
      trail_ = false;
      Trail(b);
    } else if (Code::IsLead(b)) {
      trail_ = true;
      ++good_;
    } else if (const TByteVerdict verdict = Code::Single(b); verdict != TByteVerdict::Neutral) {
      ++(verdict == TByteVerdict::Good ? good_ : bad_);
    }
  }
  // A lead byte cut off by the end of the input is not held against the code.
  bool Fits() const { return bad_ == 0 && good_ > 0; }
  bool Dead() const { return bad_ > 0; }

private:
  void Trail(uint8_t b) { ++(Code::IsTrail(b) ? good_ : bad_); }

  int64_t good_ = 0;
  int64_t bad_ = 0;
  bool trail_ = false;
};

// 0xA0 acts as a lead byte; 0x80 and 0xF0..0xFF count neither way.
struct TShiftJisBytes {
  static bool IsLead(uint8_t b) { return InRange(b, 0x81, 0xEF) && !InRange(b, 0xA1, 0xDF); }
  static bool IsTrail(uint8_t b) { return InRange(b, 0x40, 0xFC) && b != 0x7F; }
  // Half-width katakana.
  static TByteVerdict Single(uint8_t b) { return InRange(b, 0xA1, 0xDF) ? TByteVerdict::Good : TByteVerdict::Neutral; }
};

// 0x8F counts neither way and sets no trail.
struct TEucJpBytes {
  static bool IsLead(uint8_t b) { return InRange(b, 0xA1, 0xFE) || b == 0x8E; }
  static bool IsTrail(uint8_t b) { return InRange(b, 0xA1, 0xFE); }
  static TByteVerdict Single(uint8_t b) { return b >= 0x80 && b != 0x8F ? TByteVerdict::Bad : TByteVerdict::Neutral; }
};

using TShiftJisRecogniser = TDoubleByteRecogniser<TShiftJisBytes>;
using TEucJpRecogniser = TDoubleByteRecogniser<TEucJpBytes>;

// Counts the escape sequences that switch into a double-byte or katakana set; any byte of 0x80 or
// more rules the 7-bit code out.
class TJisRecogniser {
public:
  void Feed(const uint8_t* p, const uint8_t* end) {
    while (p < end) {
      if (index_ < 0 && (p = SkipAsciiExcept(p, end, kEsc)) == end) break;
      Step(*p++);
    }
  }
  void Step(uint8_t b) {
    if (b >= 0x80) {
      ++highBytes_;  // neither advances nor ends an escape being collected
    } else if (index_ >= 0) {
      collected_[index_++] = b;
      if (index_ == 2) AfterSecondByte(); else if (index_ == 3) AfterThirdByte();
    } else if (b == kEsc) {
      index_ = 0;
    }
  }
  bool Fits() const { return highBytes_ == 0 && escapes_ > 0; }
  bool Dead() const { return highBytes_ > 0; }

private:
  void AfterSecondByte() {
    const uint8_t first = collected_[0];
    const uint8_t second = collected_[1];
    if (first == '$' && (second == 'B' || second == '@')) {
      ++escapes_;
    } else if (first == '$' && second == '(') {
      return;  // ESC $ ( D needs a third byte
    } else if (first == '(' && second == 'I') {
      ++escapes_;
    }
    index_ = -1;
  }
  void AfterThirdByte() {
    if (collected_[2] == 'D') ++escapes_;
    index_ = -1;
  }

  int64_t escapes_ = 0;
  int64_t highBytes_ = 0;
  int index_ = -1;  // -1 when no escape is being collected
  uint8_t collected_[3] = {};
};

// Reads the bytes as 16-bit units, big endian until a mark FF FE at the start says otherwise.
class TUtf16Recogniser {
public:
  void Feed(const uint8_t* p, const uint8_t* end) {
    if (firstByteHeld_ && p < end) Step(*p++);
    for (; end - p >= 2; p += 2) {
      unit_ = p[0];
      CompleteUnit(p[1]);
    }
    if (p < end) Step(*p);
  }
  void Step(uint8_t b) {
    if (!firstByteHeld_) {
      unit_ = b;
      firstByteHeld_ = true;
      return;
    }
    firstByteHeld_ = false;
    CompleteUnit(b);
  }
  bool BigEndian() const { return bigEndian_; }
  // A high surrogate cut off by the end of the input is not held against the code.
  bool Fits() const { return bom_ && bad_ == 0 && good_ > 0; }
  // The mark can only be seen before the first good unit.
  bool Dead() const { return bad_ > 0 || (good_ > 0 && !bom_); }

private:
  void CompleteUnit(uint8_t b) {
    unit_ = bigEndian_ ? static_cast<uint16_t>(unit_ << 8 | b) : static_cast<uint16_t>(unit_ | b << 8);
    if (good_ == 0) {
      if (unit_ == 0xFFFE) {
        bigEndian_ = false;
        bom_ = true;
      } else if (unit_ == 0xFEFF) {
        bom_ = true;
      }
    }
    CountUnit(unit_);
  }

  // A high surrogate followed by a low one is one good character; either half alone is bad.
  void CountUnit(uint16_t u) {
    if (surrogatePending_) {
      surrogatePending_ = false;
      if (IsLowSurrogate(static_cast<char16_t>(u))) {
        good_ += 4;
        return;
      }
      bad_ += 2;  // the high half had no partner; judge u on its own
    }
    if (IsHighSurrogate(static_cast<char16_t>(u))) {
      surrogatePending_ = true;
    } else if (IsLowSurrogate(static_cast<char16_t>(u))) {
      bad_ += 2;
    } else {
      good_ += 2;
    }
  }

  int64_t good_ = 0;
  int64_t bad_ = 0;
  uint16_t unit_ = 0;
  bool firstByteHeld_ = false;
  bool bigEndian_ = true;
  bool bom_ = false;
  bool surrogatePending_ = false;
};

// Lead bytes are taken by their count of leading 1 bits without an upper limit (0xFE expects six
// continuation bytes); only the first character of the input can be the mark.
class TUtf8Recogniser {
public:
  void Feed(const uint8_t* p, const uint8_t* end) {
    while (p < end && !firstDone_) Step(*p++);  // the mark is judged byte by byte
    p = FeedWords(p, end);
    while (p < end) Step(*p++);
  }
  void Step(uint8_t b) {
    const bool continuation = (b & 0xC0) == 0x80;
    if (remaining_ > 0) {
      --remaining_;
      if (continuation) {
        code_ = code_ << 6 | (b & 0x3Fu);
        ++good_;
        if (!firstDone_ && remaining_ == 0) {
          firstDone_ = true;
          bom_ = code_ == 0xFEFF;
        }
      } else {
        ++bad_;
        remaining_ = 0;
        firstDone_ = true;
      }
    } else if (b < 0x80) {
      firstDone_ = true;
    } else if (continuation) {
      ++bad_;
      firstDone_ = true;
    } else {
      const int ones = std::countl_one(b);
      remaining_ = ones - 1;
      code_ = ones < 8 ? b & ((1u << (7 - ones)) - 1) : 0;
      ++good_;
    }
  }
  bool Bom() const { return bom_; }
  bool Fits() const { return bad_ == 0 && good_ > 0; }
  bool Dead() const { return bad_ > 0; }

private:
  // Takes eight bytes at a time while each word holds only whole or carried sequences of up to
  // four bytes that fit; returns where it stopped, with remaining_ set for Step to go on from
  // there. In a well-formed word every byte of 0x80 or more counts good.
  const uint8_t* FeedWords(const uint8_t* p, const uint8_t* end) {
    if constexpr (std::endian::native != std::endian::little) return p;
    using namespace ascii_scan_detail;
    // Bit 7 of each byte of the next word that must continue a sequence.
    uint64_t carry = remaining_ == 0 ? 0 : ((uint64_t{1} << (8 * remaining_)) - 1) & kHighBits;
    for (; end - p >= 8; p += 8) {
      const uint64_t word = LoadWord(p);
      const uint64_t high = word & kHighBits;
      if ((high | carry) == 0) continue;
      const uint64_t bit6 = (word << 1) & kHighBits;
      const uint64_t bit5 = (word << 2) & kHighBits;
      const uint64_t bit4 = (word << 3) & kHighBits;
      const uint64_t bit3 = (word << 4) & kHighBits;
      const uint64_t lead = high & bit6;
      const uint64_t two = lead & ~bit5;
      const uint64_t three = lead & bit5 & ~bit4;
      const uint64_t four = lead & bit5 & bit4 & ~bit3;
      const uint64_t anyLead = two | three | four;
      const uint64_t expected = carry | anyLead << 8 | (three | four) << 16 | four << 24;
      if (lead != anyLead || expected != (high & ~bit6)) break;
      // Only the bytes' top bits are set: a multiply counts them, where std::popcount may be a library call.
      good_ += static_cast<int64_t>(((high >> 7) * 0x0101010101010101ull) >> 56);
      carry = anyLead >> 56 | (three | four) >> 48 | four >> 40;
    }
    remaining_ = std::popcount(carry);
    return p;
  }

  int64_t good_ = 0;
  int64_t bad_ = 0;
  int remaining_ = 0;
  uint32_t code_ = 0;
  bool firstDone_ = false;
  bool bom_ = false;
};

}  // namespace qm::charcode
