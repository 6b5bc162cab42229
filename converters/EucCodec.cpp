// EUC-JP: ASCII, JIS X 0208 as two bytes with bit 7 set, katakana after 0x8E, JIS X 0212 after
// 0x8F. The decoder keeps its state in PendingByte and its lead byte in PendingFlag.
#include "converters/AsciiRun.h"
#include "converters/Codec.h"
#include "converters/EucTables.h"
#include "converters/Substitution.h"
#include "converters/TableEncoder.h"

namespace qm::conv {
namespace {

enum TEucState : uint8_t {
  kAtCharacter = 0,
  kAfterLead = 1,       // JIS X 0208 lead read
  kAfterKatakana = 2,   // 0x8E read
  kAfterX0212 = 3,      // 0x8F read
  kAfterX0212Lead = 4,  // 0x8F and a lead read
};

inline bool IsGraphicByte(uint8_t byte) { return byte >= 0xA1 && byte <= 0xFE; }
inline bool IsKatakanaByte(uint8_t byte) { return byte >= 0xA1 && byte <= 0xDF; }

// Decodes bytes[0, size) from the record's state. A byte that cannot continue the character
// begun before it ends that character as the substitution unit and is then read again, so that a
// stray lead byte never swallows a line end or a letter.
uint8_t* DecodeRange(TConvInfo& info, const uint8_t* bytes, size_t size, uint8_t* out, uint16_t substitute) {
  uint8_t state = info.PendingByte;
  uint8_t lead = info.PendingFlag;
  const uint8_t* in = bytes;
  const uint8_t* const end = bytes + size;
  while (in < end) {
    if (state == kAtCharacter) {
      // ASCII and JIS X 0208, the common characters, whole and without the state machine.
      while (end - in >= 2) {
        if (*in < 0x80) {
          WidenAsciiRun(in, end, out, false);
          continue;
        }
        const unsigned row = in[0] - 0xA1u;
        const unsigned cell = in[1] - 0xA1u;
        if (row >= euc::kRowCount || cell >= euc::kRowCount) break;
        const uint16_t unit = euc::kJisX0208Units[row][cell];
        out = PutUnit(out, unit != 0 ? unit : substitute);
        in += 2;
      }
      if (in == end) break;
    }
    const uint8_t byte = *in;
    switch (state) {
      case kAtCharacter:
        ++in;
        if (byte < 0x80) {
          out = PutUnit(out, byte);
        } else if (byte == 0x8E) {
          state = kAfterKatakana;
        } else if (byte == 0x8F) {
          state = kAfterX0212;
        } else if (IsGraphicByte(byte)) {
          lead = byte & 0x7F;
          state = kAfterLead;
        } else {
          out = PutUnit(out, substitute);
        }
        break;
      case kAfterLead:
        state = kAtCharacter;
        if (IsGraphicByte(byte)) {
          const uint16_t unit = euc::kJisX0208Units[lead - 0x21][byte - 0xA1];
          out = PutUnit(out, unit != 0 ? unit : substitute);
          ++in;
        } else {
          out = PutUnit(out, substitute);
        }
        break;
      case kAfterKatakana:
        state = kAtCharacter;
        if (IsKatakanaByte(byte)) {
          out = PutUnit(out, static_cast<uint16_t>(0xFF61 + (byte - 0xA1)));
          ++in;
        } else {
          out = PutUnit(out, substitute);
        }
        break;
      case kAfterX0212:
        if (IsGraphicByte(byte)) {
          lead = byte & 0x7F;
          state = kAfterX0212Lead;
          ++in;
        } else {
          state = kAtCharacter;
          out = PutUnit(out, substitute);
        }
        break;
      default:  // kAfterX0212Lead
        state = kAtCharacter;
        if (IsGraphicByte(byte)) {
          const uint16_t unit = euc::kJisX0212Units[lead - 0x21][byte - 0xA1];
          out = PutUnit(out, unit != 0 ? unit : substitute);
          ++in;
        } else {
          out = PutUnit(out, substitute);
        }
        break;
    }
  }
  info.PendingByte = state;
  info.PendingFlag = lead;
  return out;
}

}  // namespace

const bool kEncoderStagesOutput = false;

#if QM_CONV_X86
// Which of eight codes take two bytes, and which take three or have none.
struct TEucLanes {
  static __m128i Pairs(__m128i codes) {
    const __m128i lowByteTop = _mm_set1_epi16(0x80);
    return _mm_cmpeq_epi16(_mm_and_si128(codes, lowByteTop), lowByteTop);
  }
  static __m128i Others(__m128i units, __m128i codes) {
    const __m128i zero = _mm_setzero_si128();
    const __m128i single =
        _mm_cmpeq_epi16(_mm_and_si128(codes, _mm_set1_epi16(static_cast<short>(0xFF00))), zero);
    const __m128i threeBytes = _mm_andnot_si128(_mm_or_si128(single, Pairs(codes)), _mm_set1_epi8(-1));
    const __m128i unwritable = _mm_andnot_si128(_mm_cmpeq_epi16(units, zero), _mm_cmpeq_epi16(codes, zero));
    return _mm_or_si128(threeBytes, unwritable);
  }
};
#else
struct TEucLanes;  // the eight-unit path is taken on x86 only
#endif

void EncodeUnits(TConvInfo&, const uint8_t* units, size_t count, TConvOutput& out) {
  const uint8_t substitute = SubstitutionByte();
  uint8_t* p = out.Reserve(3 * count);
  const uint8_t* in = units;
  const uint8_t* const end = units + 2 * count;
  const auto putCode = [substitute](uint8_t* at, uint16_t code) {
    if ((code & 0x80) != 0) return PutPair(at, code);
    if (code >= 0x100) {
      at[0] = 0x8F;
      at[1] = static_cast<uint8_t>(code >> 8);
      at[2] = static_cast<uint8_t>(code | 0x80);
      return at + 3;
    }
    *at = code != 0 ? static_cast<uint8_t>(code) : substitute;
    return at + 1;
  };
  EncodeWithTable<TEucLanes>(in, end, p, euc::kEncodeMap, putCode);
  out.Commit(p);
}

void FinishEncoding(TConvInfo&, TConvOutput&) {}

void DecodeBytes(TConvInfo& info, const uint8_t* bytes, size_t size, TConvOutput& out) {
  const uint16_t substitute = SubstitutionUnit();
  // A character begun in the block before may end as two units; its next byte goes first, on its
  // own, so that the output of the rest fits the buffer.
  if (info.PendingByte != kAtCharacter) {
    out.Commit(DecodeRange(info, bytes, 1, out.Reserve(4), substitute));
    ++bytes;
    --size;
  }
  const size_t carried = info.PendingByte != kAtCharacter ? 1 : 0;
  out.Commit(DecodeRange(info, bytes, size, out.Reserve(2 * (size + carried)), substitute));
}

void FinishDecoding(TConvInfo& info, TConvOutput& out) {
  if (info.PendingByte == kAtCharacter) return;
  // A character cut off by the end of the text.
  info.PendingByte = kAtCharacter;
  info.PendingFlag = 0;
  out.Commit(PutUnit(out.Reserve(2), SubstitutionUnit()));
}

}  // namespace qm::conv
