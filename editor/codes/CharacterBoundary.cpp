#include "editor/codes/CharacterBoundary.h"

#include "editor/codes/EscapeByte.h"
#include "editor/codes/UTF8Continuation.h"

namespace qm {

namespace {

bool IsSJISLead(uint8_t byte) { return (byte >= 0x81 && byte <= 0x9F) || (byte >= 0xE0 && byte <= 0xFC); }
bool IsSJISTrail(uint8_t byte) { return byte >= 0x40 && byte <= 0xFC && byte != 0x7F; }
bool IsEUCByte(uint8_t byte) { return byte >= 0xA1 && byte <= 0xFE; }

// The length a UTF-8 lead byte announces, read as the converter reads it: by its leading one
// bits, up to eight; 1 for a byte that starts no longer sequence.
size_t UTF8Length(uint8_t lead) {
  if (lead < 0xC0) return 1;
  size_t length = 0;
  for (unsigned bit = 0x80; bit != 0 && (lead & bit) != 0; bit >>= 1) ++length;
  return length;
}

}  // namespace

size_t TCharacterBoundary::WholeLength(const uint8_t* bytes, size_t size) {
  switch (code_) {
    case TCharCode::ccJIS: return WholeLengthJIS(bytes, size);
    case TCharCode::ccEUCJP: return WholeLengthEUC(bytes, size);
    case TCharCode::ccUTF16le:
    case TCharCode::ccUTF16be: return WholeLengthUTF16(bytes, size);
    case TCharCode::ccUTF8:
    case TCharCode::ccUTF8n: return WholeLengthUTF8(bytes, size);
    default: return WholeLengthSJIS(bytes, size);
  }
}

// A lead byte takes the next byte only when that is a valid trail byte: the decoder reads an
// invalid one again as a character of its own, and no lead byte is an invalid trail byte.
size_t TCharacterBoundary::WholeLengthSJIS(const uint8_t* bytes, size_t size) const {
  size_t at = 0;
  while (at < size) {
    if (!IsSJISLead(bytes[at])) {
      ++at;
    } else if (at + 1 == size) {
      return at;
    } else {
      at += IsSJISTrail(bytes[at + 1]) ? 2 : 1;
    }
  }
  return at;
}

// 0x8E starts a half-width katakana pair, 0x8F a three-byte supplementary character, 0xA1-0xFE
// a pair. Any other byte is never taken as a trail byte, so it is a character of its own wherever
// it stands and a boundary follows it: the scan starts after the last such byte, which in text
// is seldom more than a line from the end.
size_t TCharacterBoundary::WholeLengthEUC(const uint8_t* bytes, size_t size) const {
  size_t at = size;
  while (at > 0 && (IsEUCByte(bytes[at - 1]) || bytes[at - 1] == 0x8E || bytes[at - 1] == 0x8F)) --at;
  while (at < size) {
    const uint8_t lead = bytes[at];
    const size_t length = lead == 0x8F ? 3 : (lead == 0x8E || IsEUCByte(lead)) ? 2 : 1;
    size_t taken = 1;
    while (taken < length && at + taken < size && IsEUCByte(bytes[at + taken])) ++taken;
    if (taken < length && at + taken == size) return at;
    at += taken;
  }
  return at;
}

// UTF-8 resynchronises: only a lead byte among the last eight, followed by fewer continuation
// bytes than it announces, is cut off.
size_t TCharacterBoundary::WholeLengthUTF8(const uint8_t* bytes, size_t size) {
  const size_t lookBack = size < 8 ? size : 8;
  for (size_t back = 1; back <= lookBack; ++back) {
    const uint8_t byte = bytes[size - back];
    if (IsUTF8Continuation(byte)) continue;
    return UTF8Length(byte) > back ? size - back : size;
  }
  return size;
}

// Whole units, and a high surrogate kept with the low one that follows it.
size_t TCharacterBoundary::WholeLengthUTF16(const uint8_t* bytes, size_t size) const {
  size_t whole = size & ~static_cast<size_t>(1);
  if (whole >= 2) {
    const uint8_t high = code_ == TCharCode::ccUTF16be ? bytes[whole - 2] : bytes[whole - 1];
    if (high >= 0xD8 && high <= 0xDB) whole -= 2;
  }
  return whole;
}

size_t TCharacterBoundary::WholeLengthJIS(const uint8_t* bytes, size_t size) {
  // The state at the last boundary, to go back to when the bytes end inside a character.
  size_t whole = 0;
  TCharacterBoundary saved = *this;
  for (size_t at = 0; at < size; ++at) {
    if (StepJIS(bytes[at])) {
      whole = at + 1;
      saved = *this;
    }
  }
  *this = saved;
  return whole;
}

// Follows the decoder: bytes are read as their low seven bits, a control byte returns to ASCII,
// and an escape sequence designates the set the following bytes belong to.
bool TCharacterBoundary::StepJIS(uint8_t raw) {
  const auto byte = static_cast<uint8_t>(raw & 0x7F);
  const bool control = byte < 0x20 || byte == 0x7F;
  const bool graphic = byte > 0x20 && byte < 0x7F;
  const auto other = [](uint8_t b) { return (b >= 0x29 && b <= 0x2B) || (b >= 0x2D && b <= 0x2F); };
  const auto enter = [&](TJisState set) {
    jisState_ = set;
    jisDesignation_ = jisEscape_;
    jisEscape_.clear();
    return true;
  };
  if (jisState_ == PairSecond) {
    jisState_ = PairFirst;
    if (graphic) return true;
  }
  if (jisState_ == Ascii || jisState_ == Katakana || jisState_ == PairFirst) {
    if (byte == kEscapeByte) {
      jisFallback_ = jisState_;
      jisState_ = Escape;
      jisEscape_.assign(1, static_cast<char>(raw));
      return false;
    }
    if (control) {
      jisState_ = Ascii;
      jisDesignation_.clear();
    } else if (graphic && jisState_ == PairFirst) {
      jisState_ = PairSecond;
      return false;
    }
    return true;
  }
  jisEscape_.push_back(static_cast<char>(raw));
  switch (jisState_) {
    case Escape:
      if (byte == '$') {
        jisState_ = EscapeDollar;
      } else if (byte == '(') {
        jisState_ = EscapeParen;
      } else if (other(byte)) {
        jisState_ = OtherDesignation;
      } else {
        // Not a sequence the decoder knows: it stays in the set it was in.
        const std::string kept = jisDesignation_;
        enter(jisFallback_);
        jisDesignation_ = kept;
        return true;
      }
      return false;
    case EscapeDollar:
      if (byte == '(') {
        jisState_ = EscapeDollarParen;
        return false;
      }
      if (byte == '@' || byte == 'B') return enter(PairFirst);
      if (other(byte)) {
        jisState_ = OtherDesignation;
        return false;
      }
      break;
    case EscapeParen:
      if (byte == 'A' || byte == 'B' || byte == 'H' || byte == 'J') return enter(Ascii);
      if (byte == 'I') return enter(Katakana);
      break;
    case EscapeDollarParen:
      if (byte == '@' || byte == 'B' || byte == 'D') return enter(PairFirst);
      break;
    default:
      break;
  }
  const std::string kept = jisDesignation_;
  enter(jisFallback_);
  jisDesignation_ = kept;
  return true;
}

}  // namespace qm
