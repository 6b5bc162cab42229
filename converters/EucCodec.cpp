// EUC-JP: ASCII, JIS X 0208 as two bytes with bit 7 set, katakana after 0x8E, JIS X 0212 after
// 0x8F. The decoder keeps its state in PendingByte and its lead byte in PendingFlag.
#include "converters/Codec.h"
#include "converters/EucTables.h"
#include "converters/Substitution.h"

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
  size_t i = 0;
  while (i < size) {
    const uint8_t byte = bytes[i];
    switch (state) {
      case kAtCharacter:
        ++i;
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
          ++i;
        } else {
          out = PutUnit(out, substitute);
        }
        break;
      case kAfterKatakana:
        state = kAtCharacter;
        if (IsKatakanaByte(byte)) {
          out = PutUnit(out, static_cast<uint16_t>(0xFF61 + (byte - 0xA1)));
          ++i;
        } else {
          out = PutUnit(out, substitute);
        }
        break;
      case kAfterX0212:
        if (IsGraphicByte(byte)) {
          lead = byte & 0x7F;
          state = kAfterX0212Lead;
          ++i;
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
          ++i;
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

void EncodeUnits(TConvInfo&, const uint8_t* units, size_t count, TConvOutput& out) {
  const uint8_t substitute = SubstitutionByte();
  uint8_t* p = out.Reserve(3 * count);
  for (size_t i = 0; i < count; ++i) {
    const uint16_t unit = UnitAt(units + 2 * i);
    if (unit < 0x80) {
      *p++ = static_cast<uint8_t>(unit);
      continue;
    }
    const uint16_t code = LookUpCode(euc::kEncodePageOfHighByte, euc::kEncodePages, unit);
    if (code == 0) {
      *p++ = substitute;
    } else if (code < 0x80) {
      *p++ = static_cast<uint8_t>(code);
    } else if ((code & 0x80) != 0) {
      p[0] = static_cast<uint8_t>(code >> 8);
      p[1] = static_cast<uint8_t>(code);
      p += 2;
    } else {
      p[0] = 0x8F;
      p[1] = static_cast<uint8_t>(code >> 8);
      p[2] = static_cast<uint8_t>(code | 0x80);
      p += 3;
    }
  }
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
