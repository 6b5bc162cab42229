// Decoding UTF-8 from a 4096-byte input buffer: common characters in a tight loop, the rest one at a time.
#include "editor/codes/UTF8TextReadCoverter.h"

#include <algorithm>
#include <bit>
#include <cstring>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "editor/codes/AsciiScan.h"
#include "editor/codes/UTF8Continuation.h"

namespace qm {
namespace {

constexpr uint32_t kIllFormed = 0xFFFFFFFF;
constexpr char16_t kReplacementUnit = u'?';

inline void PutUnit(uint8_t* out, int32_t index, char16_t unit) {
  if constexpr (std::endian::native == std::endian::little) {
    std::memcpy(out + 2 * index, &unit, sizeof unit);
  } else {
    out[2 * index] = static_cast<uint8_t>(unit & 0xFF);
    out[2 * index + 1] = static_cast<uint8_t>(unit >> 8);
  }
}

// Widens the ASCII bytes that start in, at most n of them, into units; returns how many.
inline int32_t WidenAscii(const uint8_t* in, uint8_t* out, int32_t n) {
  int32_t i = 0;
#if defined(__SSE2__)
  const __m128i zero = _mm_setzero_si128();
  while (n - i >= 16) {
    const __m128i bytes = _mm_loadu_si128(reinterpret_cast<const __m128i*>(in + i));
    if (_mm_movemask_epi8(bytes) != 0) break;
    _mm_storeu_si128(reinterpret_cast<__m128i*>(out + 2 * i), _mm_unpacklo_epi8(bytes, zero));
    _mm_storeu_si128(reinterpret_cast<__m128i*>(out + 2 * i + 16), _mm_unpackhi_epi8(bytes, zero));
    i += 16;
  }
#else
  while (n - i >= 8 && (ascii_scan_detail::LoadWord(in + i) & ascii_scan_detail::kHighBits) == 0) {
    for (int k = 0; k < 8; ++k) PutUnit(out, i + k, in[i + k]);
    i += 8;
  }
#endif
  for (; i < n && in[i] < 0x80; ++i) PutUnit(out, i, in[i]);
  return i;
}

}  // namespace

void TUTF8nhTextReadCoverter::Reset() {
  TTextReadCoverter::Reset();
  fill_ = 0;
  position_ = 0;
  pendingLow_ = 0;
}

bool TUTF8nhTextReadCoverter::Refill() {
  fill_ = ReadSource(input_, kInputSize);
  position_ = 0;
  return fill_ > 0;
}

int32_t TUTF8nhTextReadCoverter::DecodeBuffered(uint8_t* out, int32_t units) {
  // Locals, as stores through the byte pointer could otherwise alias the members.
  const uint8_t* const in = input_;
  const int32_t fill = fill_;
  int32_t pos = position_;
  int32_t done = 0;
  while (done < units && pos < fill) {
    const uint8_t lead = in[pos];
    if (lead < 0x80) {
      const int32_t n = WidenAscii(in + pos, out + 2 * done, std::min(units - done, fill - pos));
      pos += n;
      done += n;
    } else if (lead >= 0xC2 && lead < 0xE0 && fill - pos >= 2 && IsUTF8Continuation(in[pos + 1])) {
      PutUnit(out, done++, static_cast<char16_t>((lead & 0x1Fu) << 6 | (in[pos + 1] & 0x3Fu)));
      pos += 2;
    } else if ((lead & 0xF0) == 0xE0 && fill - pos >= 3 && IsUTF8Continuation(in[pos + 1]) &&
               IsUTF8Continuation(in[pos + 2]) && (lead != 0xE0 || in[pos + 1] >= 0xA0)) {
      PutUnit(out, done++,
              static_cast<char16_t>((lead & 0x0Fu) << 12 | (in[pos + 1] & 0x3Fu) << 6 | (in[pos + 2] & 0x3Fu)));
      pos += 3;
    } else {
      break;
    }
  }
  position_ = pos;
  return done;
}

uint32_t TUTF8nhTextReadCoverter::DecodeSequence(uint8_t lead) {
  const int length = std::countl_one(lead);  // 2 to 8
  uint64_t value = lead & (0x7Fu >> length);
  for (int i = 1; i < length; ++i) {
    uint8_t next;
    // A byte that does not continue the sequence is left to start the next character.
    if (!PeekByte(next) || (next & 0xC0) != 0x80) return kIllFormed;
    ++position_;
    value = (value << 6) | (next & 0x3F);
  }
  // Only the shortest form of a character counts: a longer one would show a character the bytes
  // do not hold for other programs, and saving would silently write different bytes.
  constexpr uint64_t kShortestFloor[] = {0, 0, 0x80, 0x800, 0x10000};
  if (length > 4 || value < kShortestFloor[length]) return kIllFormed;
  return value > 0x10FFFF ? kIllFormed : static_cast<uint32_t>(value);
}

int32_t TUTF8nhTextReadCoverter::Read(void* buffer, int32_t count) {
  const int32_t units = count / 2;
  auto* out = static_cast<uint8_t*>(buffer);
  int32_t done = 0;
  if (pendingLow_ != 0 && units > 0) {
    PutUnit(out, done++, pendingLow_);
    pendingLow_ = 0;
  }
  while (done < units) {
    // The common characters straight from the buffer.
    done += DecodeBuffered(out + 2 * done, units - done);
    if (done == units) break;
    uint8_t lead;
    if (!PeekByte(lead)) break;
    const int64_t leadOffset = SourceBytes() - fill_ + position_;
    ++position_;
    if (lead < 0x80) {
      PutUnit(out, done++, lead);
      continue;
    }
    const uint32_t value = lead < 0xC0 ? kIllFormed : DecodeSequence(lead);
    if (value == kIllFormed) {
      NoteSubstitution(leadOffset);
      PutUnit(out, done++, kReplacementUnit);
    } else if (value <= 0xFFFF) {
      PutUnit(out, done++, static_cast<char16_t>(value));
    } else {
      const uint32_t offset = value - 0x10000;
      PutUnit(out, done++, static_cast<char16_t>(0xD800 + (offset >> 10)));
      const auto low = static_cast<char16_t>(0xDC00 + (offset & 0x3FF));
      if (done < units) PutUnit(out, done++, low); else pendingLow_ = low;
    }
  }
  return 2 * done;
}

bool TUTF8TextReadCoverter::CheckBOM() {
  uint8_t unit[2];
  return Read(unit, 2) == 2 && unit[0] == 0xFF && unit[1] == 0xFE;
}

}  // namespace qm
