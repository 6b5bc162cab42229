// The recognisers of the character-code analyzer, one per code, and the decision among them.
#include "editor/codes/CharCodeAnalyzer.h"

#include <algorithm>
#include <cstring>

namespace qm {
namespace {

constexpr int32_t kChunkSize = 4096;
constexpr uint8_t kEsc = 0x1B;

bool InRange(uint8_t b, uint8_t first, uint8_t last) { return b >= first && b <= last; }

// Counters are 64-bit so that no input size can make them wrap.
class TShiftJisRecogniser {
public:
  void Feed(uint8_t b) {
    if (trail_) {
      trail_ = false;
      if (InRange(b, 0x40, 0xFC) && b != 0x7F) ++good_; else ++bad_;
    } else if (InRange(b, 0xA1, 0xDF)) {
      ++good_;  // half-width katakana
    } else if (InRange(b, 0x81, 0xEF)) {
      trail_ = true;
      ++good_;
    }
  }
  // A lead byte cut off by the end of the input is not held against the code.
  bool Fits() const { return bad_ == 0 && good_ > 0; }

private:
  int64_t good_ = 0;
  int64_t bad_ = 0;
  bool trail_ = false;
};

// Counts the escape sequences that switch into a double-byte or katakana set; any byte of 0x80 or
// more rules the 7-bit code out.
class TJisRecogniser {
public:
  void Feed(uint8_t b) {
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

class TEucJpRecogniser {
public:
  void Feed(uint8_t b) {
    if (trail_) {
      trail_ = false;
      if (InRange(b, 0xA1, 0xFE)) ++good_; else ++bad_;
    } else if (InRange(b, 0xA1, 0xFE) || b == 0x8E) {
      trail_ = true;
      ++good_;
    } else if (b >= 0x80 && b != 0x8F) {
      ++bad_;
    }
  }
  bool Fits() const { return bad_ == 0 && good_ > 0; }

private:
  int64_t good_ = 0;
  int64_t bad_ = 0;
  bool trail_ = false;
};

// Reads the bytes as 16-bit units, big endian until a mark FF FE at the start says otherwise.
class TUtf16Recogniser {
public:
  void Feed(uint8_t b) {
    if (!firstByteHeld_) {
      unit_ = b;
      firstByteHeld_ = true;
      return;
    }
    firstByteHeld_ = false;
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
  bool BigEndian() const { return bigEndian_; }
  // A high surrogate cut off by the end of the input is not held against the code.
  bool Fits() const { return bom_ && bad_ == 0 && good_ > 0; }

private:
  static bool IsHigh(uint16_t u) { return u >= 0xD800 && u <= 0xDBFF; }
  static bool IsLow(uint16_t u) { return u >= 0xDC00 && u <= 0xDFFF; }

  // A high surrogate followed by a low one is one good character; either half alone is bad.
  void CountUnit(uint16_t u) {
    if (surrogatePending_) {
      surrogatePending_ = false;
      if (IsLow(u)) {
        good_ += 4;
        return;
      }
      bad_ += 2;  // the high half had no partner; judge u on its own
    }
    if (IsHigh(u)) {
      surrogatePending_ = true;
    } else if (IsLow(u)) {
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
  void Feed(uint8_t b) {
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
      int ones = 0;
      while (ones < 8 && (b & (0x80u >> ones)) != 0) ++ones;
      remaining_ = ones - 1;
      code_ = ones < 8 ? b & ((1u << (7 - ones)) - 1) : 0;
      ++good_;
    }
  }
  bool Bom() const { return bom_; }
  bool Fits() const { return bad_ == 0 && good_ > 0; }

private:
  int64_t good_ = 0;
  int64_t bad_ = 0;
  int remaining_ = 0;
  uint32_t code_ = 0;
  bool firstDone_ = false;
  bool bom_ = false;
};

struct TRecognisers {
  TShiftJisRecogniser sjis;
  TJisRecogniser jis;
  TEucJpRecogniser euc;
  TUtf16Recogniser utf16;
  TUtf8Recogniser utf8;

  void Feed(const uint8_t* bytes, int32_t count) {
    for (int32_t i = 0; i < count; ++i) {
      const uint8_t b = bytes[i];
      sjis.Feed(b);
      jis.Feed(b);
      euc.Feed(b);
      utf16.Feed(b);
      utf8.Feed(b);
    }
  }

  TCharCode Decide(TCharCodeSet candidates) const {
    const auto allowed = [candidates](TCharCode code) { return (candidates & CharCodeBit(code)) != 0; };
    const TCharCode utf16Code = utf16.BigEndian() ? TCharCode::ccUTF16be : TCharCode::ccUTF16le;
    if (allowed(utf16Code) && utf16.Fits()) return utf16Code;
    const TCharCode utf8Code = utf8.Bom() ? TCharCode::ccUTF8 : TCharCode::ccUTF8n;
    if (allowed(utf8Code) && utf8.Fits()) return utf8Code;
    if (allowed(TCharCode::ccJIS) && jis.Fits()) return TCharCode::ccJIS;
    if (allowed(TCharCode::ccEUCJP) && euc.Fits()) return TCharCode::ccEUCJP;
    if (allowed(TCharCode::ccSJIS) && sjis.Fits()) return TCharCode::ccSJIS;
    return TCharCode::ccUnknown;
  }
};

}  // namespace

void TCharCodeAnalyzer::Analyze(int64_t size, TReadProc readProc, void* data) {
  TRecognisers recognisers;
  uint8_t buffer[kChunkSize];
  int64_t remaining = size;
  while (remaining > 0) {
    const int32_t asked = static_cast<int32_t>(std::min<int64_t>(remaining, kChunkSize));
    const int32_t delivered = std::clamp(readProc(data, buffer, asked), 0, asked);
    recognisers.Feed(buffer, delivered);
    if (delivered < asked) break;
    remaining -= delivered;
  }
  CharCode = recognisers.Decide(Candidates);
}

void TCharCodeAnalyzer::AnalyzeBuffer(const void* buffer, int64_t size) {
  ReadPtr = static_cast<const uint8_t*>(buffer);
  Analyze(size, &TCharCodeAnalyzer::ReadFromBuffer, this);
}

int32_t TCharCodeAnalyzer::ReadFromBuffer(void* data, void* buffer, int32_t count) {
  auto* self = static_cast<TCharCodeAnalyzer*>(data);
  std::memcpy(buffer, self->ReadPtr, static_cast<size_t>(count));
  self->ReadPtr += count;
  return count;
}

}  // namespace qm
