// Shift_JIS: each UTF-16 unit to one or two bytes, and bytes back to units. A lead byte at the
// end of a block waits in the record for the first byte of the next one.
#include "converters/AsciiRun.h"
#include "converters/Codec.h"
#include "converters/SjisTables.h"
#include "converters/Substitution.h"
#include "converters/TableEncoder.h"

namespace qm::conv {
namespace {

// The unit of a lead byte (0x80 or above) and the byte after it, 0 when the pair means nothing.
inline uint16_t PairUnit(uint8_t lead, uint8_t trail) { return sjis::kPairMap[lead - sjis::kFirstLeadByte][trail]; }

// Decodes bytes[0, size) into `out`; a byte that may lead a pair and ends the range is carried.
uint8_t* DecodeRange(TConvInfo& info, const uint8_t* bytes, size_t size, uint8_t* out, uint16_t substitute) {
  const uint8_t* in = bytes;
  const uint8_t* const end = bytes + size;
  while (end - in >= 2) {
    const uint8_t byte = *in;
    if (byte < 0x80) {
      WidenAsciiRun(in, end, out, false);
      continue;
    }
    const uint16_t single = sjis::kSingleByteUnits[byte];
    if (single != 0) {
      out = PutUnit(out, single);
      ++in;
      continue;
    }
    // Without a character the second byte is read again: it may start one of its own.
    const uint16_t pair = PairUnit(byte, in[1]);
    out = PutUnit(out, pair != 0 ? pair : substitute);
    in += pair != 0 ? 2 : 1;
  }
  if (in < end) {
    const uint16_t single = *in < 0x80 ? *in : sjis::kSingleByteUnits[*in];
    if (single != 0 || *in == 0) {
      out = PutUnit(out, single);
    } else {
      info.PendingByte = *in;
      info.PendingFlag = 1;
    }
  }
  return out;
}

}  // namespace

const bool kEncoderStagesOutput = false;

#if QM_CONV_X86
// Which of eight codes take two bytes, and which units have no code.
struct TSjisLanes {
  static __m128i Pairs(__m128i codes) {
    const __m128i single = _mm_cmpeq_epi16(_mm_and_si128(codes, _mm_set1_epi16(static_cast<short>(0xFF00))),
                                           _mm_setzero_si128());
    return _mm_xor_si128(single, _mm_set1_epi8(-1));
  }
  static __m128i Others(__m128i units, __m128i codes) {
    const __m128i zero = _mm_setzero_si128();
    return _mm_andnot_si128(_mm_cmpeq_epi16(units, zero), _mm_cmpeq_epi16(codes, zero));
  }
};
#else
struct TSjisLanes;  // the eight-unit path is taken on x86 only
#endif

void EncodeUnits(TConvInfo&, const uint8_t* units, size_t count, TConvOutput& out) {
  const uint8_t substitute = SubstitutionByte();
  uint8_t* p = out.Reserve(2 * count);
  const uint8_t* in = units;
  const uint8_t* const end = units + 2 * count;
  const auto putCode = [substitute](uint8_t* at, uint16_t code) {
    if (code >= 0x100) return PutPair(at, code);
    *at = code != 0 ? static_cast<uint8_t>(code) : substitute;
    return at + 1;
  };
  EncodeWithTable<TSjisLanes>(in, end, p, sjis::kEncodeMap, putCode);
  out.Commit(p);
}

void FinishEncoding(TConvInfo&, TConvOutput&) {}

void DecodeBytes(TConvInfo& info, const uint8_t* bytes, size_t size, TConvOutput& out) {
  const uint16_t substitute = SubstitutionUnit();
  if (info.PendingFlag != 0) {
    info.PendingFlag = 0;
    const uint8_t lead = info.PendingByte;
    const uint16_t pair = PairUnit(lead, bytes[0]);
    out.Commit(PutUnit(out.Reserve(2), pair != 0 ? pair : substitute));
    if (pair != 0) {
      ++bytes;
      --size;
    }
  }
  out.Commit(DecodeRange(info, bytes, size, out.Reserve(2 * size), substitute));
}

void FinishDecoding(TConvInfo& info, TConvOutput& out) {
  if (info.PendingFlag == 0) return;
  // A lead byte cut off by the end of the text.
  info.PendingFlag = 0;
  out.Commit(PutUnit(out.Reserve(2), SubstitutionUnit()));
}

}  // namespace qm::conv
