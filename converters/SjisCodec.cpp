// Shift_JIS: each UTF-16 unit to one or two bytes, and bytes back to units. A lead byte at the
// end of a block waits in the record for the first byte of the next one.
#include "converters/Codec.h"
#include "converters/SjisTables.h"
#include "converters/Substitution.h"

namespace qm::conv {
namespace {

// The unit of a lead byte and the byte after it, 0 when the pair means nothing.
inline uint16_t PairUnit(uint8_t lead, uint8_t trail) {
  if (trail < sjis::kFirstTrailByte) return 0;
  return sjis::kPairUnits[sjis::kPairRowOfLead[lead]][trail - sjis::kFirstTrailByte];
}

// Decodes bytes[0, size) into `out`; a byte that may lead a pair and ends the range is carried.
uint8_t* DecodeRange(TConvInfo& info, const uint8_t* bytes, size_t size, uint8_t* out, uint16_t substitute) {
  size_t i = 0;
  while (i < size) {
    const uint8_t byte = bytes[i];
    if (byte < 0x80) {
      out = PutUnit(out, byte);
      ++i;
      continue;
    }
    const uint16_t single = sjis::kSingleByteUnits[byte];
    if (single != 0) {
      out = PutUnit(out, single);
      ++i;
      continue;
    }
    if (i + 1 == size) {
      info.PendingByte = byte;
      info.PendingFlag = 1;
      break;
    }
    const uint16_t pair = PairUnit(byte, bytes[i + 1]);
    if (pair != 0) {
      out = PutUnit(out, pair);
      i += 2;
    } else {
      // The second byte is read again: it may start a character of its own.
      out = PutUnit(out, substitute);
      ++i;
    }
  }
  return out;
}

}  // namespace

const bool kEncoderStagesOutput = false;

void EncodeUnits(TConvInfo&, const uint8_t* units, size_t count, TConvOutput& out) {
  const uint8_t substitute = SubstitutionByte();
  uint8_t* p = out.Reserve(2 * count);
  for (size_t i = 0; i < count; ++i) {
    const uint16_t unit = UnitAt(units + 2 * i);
    if (unit < 0x80) {
      *p++ = static_cast<uint8_t>(unit);
      continue;
    }
    const uint16_t code = LookUpCode(sjis::kEncodePageOfHighByte, sjis::kEncodePages, unit);
    if (code >= 0x100) {
      p[0] = static_cast<uint8_t>(code >> 8);
      p[1] = static_cast<uint8_t>(code);
      p += 2;
    } else {
      *p++ = code != 0 ? static_cast<uint8_t>(code) : substitute;
    }
  }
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
