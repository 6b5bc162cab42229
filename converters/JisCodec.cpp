// 7-bit JIS: ASCII, JIS X 0201 katakana, JIS X 0208 and JIS X 0212, switched by escape
// sequences. The encoder's output goes over in 4096-byte stages; the decoder is a machine of
// eleven states kept in the record between blocks.
#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "converters/AsciiRun.h"
#include "converters/Codec.h"
#include "converters/JisTables.h"
#include "converters/Substitution.h"

namespace qm::conv {
namespace {

constexpr uint8_t kEscape = 0x1B;
constexpr uint8_t kSpace = 0x20;

// The encoder's sets; Designation holds the current one minus 1.
enum TJisSet : uint8_t { kUnmapped = 0, kAsciiSet = 1, kKatakanaSet = 2, kX0208Set = 3, kX0212Set = 4 };

struct TEscapeSequence {
  uint8_t size;
  uint8_t bytes[4];
};
constexpr TEscapeSequence kDesignations[5] = {
    {0, {}},
    {3, {kEscape, '(', 'B'}},
    {3, {kEscape, '(', 'I'}},
    {3, {kEscape, '$', 'B'}},
    {4, {kEscape, '$', '(', 'D'}},
};

// The decoder's states.
constexpr uint8_t kAscii = 0;
constexpr uint8_t kKatakana = 1;
constexpr uint8_t kX0208First = 2;
constexpr uint8_t kX0212First = 3;
constexpr uint8_t kX0208Second = 4;
constexpr uint8_t kX0212Second = 5;
constexpr uint8_t kAfterEscape = 6;
constexpr uint8_t kAfterEscapeDollar = 7;       // ESC $
constexpr uint8_t kAfterEscapeParen = 8;        // ESC (
constexpr uint8_t kAfterEscapeDollarParen = 9;  // ESC $ (
constexpr uint8_t kOtherDesignation = 10;       // ESC and an intermediate byte of a set we do not keep

inline bool IsControl(uint8_t byte) { return byte < kSpace || byte == 0x7F; }
inline bool IsGraphic(uint8_t byte) { return byte > kSpace && byte < 0x7F; }
inline bool IsOtherIntermediate(uint8_t byte) {
  return (byte >= 0x29 && byte <= 0x2B) || (byte >= 0x2D && byte <= 0x2F);
}

// Decodes the JIS X 0208 pairs at the start of [in, end) to UTF-16LE at out, stopping before the
// first byte that cannot be part of one, and advances in and out past them. Eight pairs are looked
// at together; of those, the pairs before the first byte out of range are kept. May write up to 16
// bytes past the new out, within the two bytes of output per byte of input.
inline void DecodeX0208Pairs(const uint8_t*& in, const uint8_t* end, uint8_t*& out, uint16_t substitute) {
#if defined(__SSE2__)
  const __m128i sevenBits = _mm_set1_epi8(0x7F);
  const __m128i first = _mm_set1_epi8(0x21);
  const __m128i last = _mm_set1_epi8(jis::kRowCount - 1);
  const __m128i zero = _mm_setzero_si128();
  const __m128i lowBytes = _mm_set1_epi16(0xFF);
  const __m128i rowLength = _mm_set1_epi16(jis::kRowCount);
  // The grid as one array of kRowCount * kRowCount units, indexed by row * kRowCount + cell.
  const auto* const grid = reinterpret_cast<const uint16_t*>(jis::kJisX0208Units);
  const __m128i substitutes = _mm_set1_epi16(static_cast<short>(substitute));
  while (end - in >= 16) {
    // Each byte less 0x21, with bit 7 cleared first: 0 to 93 for the bytes of a pair.
    const __m128i offsets =
        _mm_sub_epi8(_mm_and_si128(_mm_loadu_si128(reinterpret_cast<const __m128i*>(in)), sevenBits), first);
    const __m128i outside = _mm_or_si128(_mm_cmplt_epi8(offsets, zero), _mm_cmpgt_epi8(offsets, last));
    const unsigned stops = static_cast<unsigned>(_mm_movemask_epi8(outside)) | 0x10000u;
    const int pairs = __builtin_ctz(stops) / 2;
    // Each pair's index in the grid (the first byte is the low one); the bytes out of range count
    // as 0x21, and what they give is not kept.
    const __m128i inside = _mm_andnot_si128(outside, offsets);
    const __m128i indexes =
        _mm_add_epi16(_mm_mullo_epi16(_mm_and_si128(inside, lowBytes), rowLength), _mm_srli_epi16(inside, 8));
    // Looked up lane by lane, in registers: a store of eight units read back whole would wait.
    __m128i found = _mm_cvtsi32_si128(grid[_mm_extract_epi16(indexes, 0)]);
    found = _mm_insert_epi16(found, grid[_mm_extract_epi16(indexes, 1)], 1);
    found = _mm_insert_epi16(found, grid[_mm_extract_epi16(indexes, 2)], 2);
    found = _mm_insert_epi16(found, grid[_mm_extract_epi16(indexes, 3)], 3);
    found = _mm_insert_epi16(found, grid[_mm_extract_epi16(indexes, 4)], 4);
    found = _mm_insert_epi16(found, grid[_mm_extract_epi16(indexes, 5)], 5);
    found = _mm_insert_epi16(found, grid[_mm_extract_epi16(indexes, 6)], 6);
    found = _mm_insert_epi16(found, grid[_mm_extract_epi16(indexes, 7)], 7);
    const __m128i empty = _mm_cmpeq_epi16(found, zero);
    _mm_storeu_si128(reinterpret_cast<__m128i*>(out),
                     _mm_or_si128(_mm_andnot_si128(empty, found), _mm_and_si128(empty, substitutes)));
    in += 2 * pairs;
    out += 2 * pairs;
    if (pairs < 8) return;
  }
#endif
  while (end - in >= 2) {
    const unsigned row = (in[0] & 0x7Fu) - 0x21u;
    const unsigned cell = (in[1] & 0x7Fu) - 0x21u;
    if (row >= jis::kRowCount || cell >= jis::kRowCount) break;
    const uint16_t unit = jis::kJisX0208Units[row][cell];
    out = PutUnit(out, unit != 0 ? unit : substitute);
    in += 2;
  }
}

uint8_t* PutDesignation(uint8_t* p, uint8_t set) {
  const TEscapeSequence& sequence = kDesignations[set];
  for (uint8_t i = 0; i < sequence.size; ++i) *p++ = sequence.bytes[i];
  return p;
}

// Whether [in, end) starts with ESC ( B (to ASCII) or ESC $ B (to JIS X 0208), as intermediate names.
inline bool SwitchesTo(uint8_t intermediate, const uint8_t* in, const uint8_t* end) {
  return end - in >= 3 && in[0] == kEscape && in[1] == intermediate && in[2] == 'B';
}

// The decoder's registers, loaded from the record for a range and stored back after it.
struct TDecoder {
  uint8_t state;
  uint8_t lead;
  uint8_t fallback;
  uint16_t substitute;

  // Decodes [in, end). A byte that cannot be the second of a pair ends the pair as the
  // substitution unit and is then read again, so that a cut-off kanji never swallows a line end
  // or the escape sequence after it.
  uint8_t* Run(const uint8_t* in, const uint8_t* end, uint8_t* out) {
    uint8_t current = state;
    while (in < end) {
      // The usual text: ASCII and kanji in turns, each run ended by the sequence of the other.
      if (current == kAscii) {
        WidenAsciiRun(in, end, out, true);
        if (!SwitchesTo('$', in, end)) {
          if (in == end) break;
        } else {
          in += 3;
          current = kX0208First;
        }
      }
      if (current == kX0208First) {
        DecodeX0208Pairs(in, end, out, substitute);
        if (SwitchesTo('(', in, end)) {
          in += 3;
          current = kAscii;
          continue;
        }
        if (in == end) break;
      }
      // The two sequences that switch between ASCII and kanji, whole.
      if (*in == kEscape && current <= kX0212First && end - in >= 3 && in[2] == 'B' && (in[1] == '(' || in[1] == '$')) {
        current = in[1] == '(' ? kAscii : kX0208First;
        in += 3;
        continue;
      }
      const uint8_t byte = *in & 0x7F;
      if (current == kX0208Second || current == kX0212Second) {
        current = current == kX0208Second ? kX0208First : kX0212First;
        if (IsGraphic(byte)) {
          const auto& grid = current == kX0208First ? jis::kJisX0208Units : jis::kJisX0212Units;
          const uint16_t unit = grid[lead - 0x21][byte - 0x21];
          out = PutUnit(out, unit != 0 ? unit : substitute);
          ++in;
        } else {
          out = PutUnit(out, substitute);
        }
        continue;
      }
      ++in;
      out = Step(current, byte, out);
    }
    state = current;
    return out;
  }

  // One byte in every state but the second byte of a pair.
  uint8_t* Step(uint8_t& current, uint8_t byte, uint8_t* out) {
    switch (current) {
      case kAscii:
      case kKatakana:
      case kX0208First:
      case kX0212First:
        if (byte == kEscape) {
          fallback = current;
          current = kAfterEscape;
        } else if (IsControl(byte)) {
          // A line end and the other controls return to ASCII.
          current = kAscii;
          out = PutUnit(out, byte);
        } else if (byte == kSpace || current == kAscii) {
          out = PutUnit(out, byte);
        } else if (current == kKatakana) {
          out = PutUnit(out, byte <= 0x5F ? static_cast<uint16_t>(0xFF61 + (byte - 0x21)) : substitute);
        } else {
          lead = byte;
          current = current == kX0208First ? kX0208Second : kX0212Second;
        }
        break;
      case kAfterEscape:
        if (byte == '$') {
          current = kAfterEscapeDollar;
        } else if (byte == '(') {
          current = kAfterEscapeParen;
        } else {
          current = IsOtherIntermediate(byte) ? kOtherDesignation : fallback;
        }
        break;
      case kAfterEscapeDollar:
        if (byte == '(') {
          current = kAfterEscapeDollarParen;
        } else if (byte == '@' || byte == 'B') {
          current = kX0208First;
        } else {
          current = IsOtherIntermediate(byte) ? kOtherDesignation : fallback;
        }
        break;
      case kAfterEscapeParen:
        if (byte == 'A' || byte == 'B' || byte == 'H' || byte == 'J') {
          current = kAscii;
        } else {
          current = byte == 'I' ? kKatakana : fallback;
        }
        break;
      case kAfterEscapeDollarParen:
        if (byte == '@' || byte == 'B') {
          current = kX0208First;
        } else {
          current = byte == 'D' ? kX0212First : fallback;
        }
        break;
      default:  // kOtherDesignation: the byte is the sequence's final byte
        current = fallback;
        break;
    }
    return out;
  }
};

bool InsidePair(uint8_t state) { return state == kX0208Second || state == kX0212Second; }

uint8_t* DecodeRange(TConvInfo& info, const uint8_t* bytes, size_t size, uint8_t* out, uint16_t substitute) {
  TDecoder decoder{info.Designation, info.LeadByte, info.EscapeFallback, substitute};
  out = decoder.Run(bytes, bytes + size, out);
  info.Designation = decoder.state;
  info.LeadByte = decoder.lead;
  info.EscapeFallback = decoder.fallback;
  return out;
}

}  // namespace

const bool kEncoderStagesOutput = true;

void EncodeUnits(TConvInfo& info, const uint8_t* units, size_t count, TConvOutput& out) {
  const uint8_t substitute = SubstitutionByte();
  uint8_t set = static_cast<uint8_t>(info.Designation + 1);
  uint8_t* const stageEnd = out.StageEnd();
  // Below the stage's end before each unit, so the at most six bytes of a unit always fit.
  uint8_t* p = out.Cursor();
  const uint8_t* in = units;
  const uint8_t* const end = units + 2 * count;
  while (in < end) {
    const uint16_t unit = UnitAt(in);
    uint16_t code = unit;
    uint8_t unitSet = kAsciiSet;
    if (unit < 0x80) {
      if (set == kAsciiSet) {
        NarrowAsciiRun(in, static_cast<size_t>(end - in) / 2, p, static_cast<size_t>(stageEnd - p));
        if (p >= stageEnd) p = out.HandOverStage(p);
        continue;
      }
    } else {
      code = jis::kEncodeMap[unit];
      if (code == 0) {
        unitSet = kUnmapped;
      } else if (code < 0x80) {
        unitSet = kAsciiSet;
      } else if (code < 0x100) {
        unitSet = kKatakanaSet;
      } else {
        unitSet = (code & 0x8080) == 0 ? kX0208Set : kX0212Set;
      }
    }
    in += 2;
    if (unitSet == kUnmapped) {
      if (set != kAsciiSet) p = PutDesignation(p, set = kAsciiSet);
      *p++ = substitute;
    } else {
      if (unitSet != set) p = PutDesignation(p, set = unitSet);
      if (unitSet >= kX0208Set) {
        p = PutPair(p, code & 0x7F7F);
      } else {
        *p++ = static_cast<uint8_t>(code & 0x7F);
      }
    }
    if (p >= stageEnd) p = out.HandOverStage(p);
  }
  out.Commit(p);
  info.Designation = static_cast<uint8_t>(set - 1);
}

void FinishEncoding(TConvInfo& info, TConvOutput& out) {
  if (info.Designation + 1 != kAsciiSet) out.Commit(PutDesignation(out.Reserve(4), kAsciiSet));
}

void DecodeBytes(TConvInfo& info, const uint8_t* bytes, size_t size, TConvOutput& out) {
  const uint16_t substitute = SubstitutionUnit();
  // A pair begun in the block before may end as two units; its second byte goes first, on its
  // own, so that the output of the rest fits the buffer.
  if (InsidePair(info.Designation)) {
    out.Commit(DecodeRange(info, bytes, 1, out.Reserve(4), substitute));
    ++bytes;
    --size;
  }
  const size_t carried = InsidePair(info.Designation) ? 1 : 0;
  out.Commit(DecodeRange(info, bytes, size, out.Reserve(2 * (size + carried)), substitute));
}

void FinishDecoding(TConvInfo& info, TConvOutput& out) {
  if (!InsidePair(info.Designation)) return;
  // A kanji cut off by the end of the text.
  info.Designation = info.Designation == kX0208Second ? kX0208First : kX0212First;
  out.Commit(PutUnit(out.Reserve(2), SubstitutionUnit()));
}

}  // namespace qm::conv
