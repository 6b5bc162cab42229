// 7-bit JIS: ASCII, JIS X 0201 katakana, JIS X 0208 and JIS X 0212, switched by escape
// sequences. The encoder's output goes over in 4096-byte stages; the decoder is a machine of
// eleven states kept in the record between blocks.
#include "converters/AsciiRun.h"
#include "converters/Codec.h"
#include "converters/CpuFeatures.h"
#include "converters/JisPairs.h"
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
#if QM_CONV_X86
    if (kHasAvx2) return RunWide(in, end, out);
#endif
    return RunWith<false>(in, end, out);
  }

#if QM_CONV_X86
  __attribute__((target("avx2"))) uint8_t* RunWide(const uint8_t* in, const uint8_t* end, uint8_t* out) {
    return RunWith<true>(in, end, out);
  }
#endif

  // The wide loops where kWide is set; false when they leave the rest to the narrow ones.
  template <bool kWide>
  [[gnu::always_inline]] static bool WidenAsciiRunIn([[maybe_unused]] const uint8_t*& in,
                                                     [[maybe_unused]] const uint8_t* end,
                                                     [[maybe_unused]] uint8_t*& out) {
#if QM_CONV_X86
    if constexpr (kWide) return WidenAsciiRunWide(in, end, out, true);
#endif
    return false;
  }
  template <bool kWide>
  [[gnu::always_inline]] bool DecodeX0208PairsIn([[maybe_unused]] const uint8_t*& in,
                                                [[maybe_unused]] const uint8_t* end,
                                                [[maybe_unused]] uint8_t*& out) const {
#if QM_CONV_X86
    if constexpr (kWide) return DecodeX0208PairsWide(in, end, out, substitute);
#endif
    return false;
  }

  // Run with the wide loops for ASCII and kanji runs (AVX2) or without.
  template <bool kWide>
  [[gnu::always_inline]] uint8_t* RunWith(const uint8_t* in, const uint8_t* end, uint8_t* out) {
    uint8_t current = state;
    while (in < end) {
      // The usual text: ASCII and kanji in turns, each run ended by the sequence of the other.
      if (current == kAscii) {
        if (!WidenAsciiRunIn<kWide>(in, end, out)) WidenAsciiRun(in, end, out, true);
        if (!SwitchesTo('$', in, end)) {
          if (in == end) break;
        } else {
          in += 3;
          current = kX0208First;
        }
      }
      if (current == kX0208First) {
        if (!DecodeX0208PairsIn<kWide>(in, end, out)) DecodeX0208Pairs(in, end, out, substitute);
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
