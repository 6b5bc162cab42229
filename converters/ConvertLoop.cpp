// The record and Convert exports, and the loop that reads blocks through the read callback,
// converts them with the library's code and hands the output to the write callback.
#include <algorithm>
#include <cstdlib>

#include "converters/Codec.h"
#include "converters/ConvExports.h"

namespace qm::conv {
namespace {

enum class TDirection { FromUnicode, ToUnicode };

// The units of one block of UTF-16LE input, with the byte carried from the block before.
void EncodeBlock(TConvInfo& info, const uint8_t* bytes, size_t size, TConvOutput& out) {
  if (info.PendingFlag != 0) {
    const uint8_t unit[2] = {info.PendingByte, bytes[0]};
    info.PendingFlag = 0;
    EncodeUnits(info, unit, 1, out);
    ++bytes;
    --size;
  }
  EncodeUnits(info, bytes, size / 2, out);
  if (size % 2 != 0) {
    info.PendingByte = bytes[size - 1];
    info.PendingFlag = 1;
  }
}

int32_t Convert(TConvInfo* info, TDirection direction) {
  if (info == nullptr || info->ReadProc == nullptr || info->WriteProc == nullptr) return 0;
  TConvOutput out(*info);
  const bool handOverPerBlock = direction == TDirection::ToUnicode || !kEncoderStagesOutput;
  int32_t total = 0;
  while (info->InputRemaining > 0 && !out.WriterGaveUp()) {
    const int32_t asked = std::min(info->InputRemaining, kBlockSize);
    int32_t delivered = info->ReadProc(info->ReadUserData, info->InBuf, asked);
    if (delivered <= 0) break;
    // A callback that claims more than it was asked for must not make us read past the buffer.
    delivered = std::min(delivered, asked);
    info->InputRemaining -= delivered;
    total += delivered;
    const size_t size = static_cast<size_t>(delivered);
    if (direction == TDirection::FromUnicode) {
      EncodeBlock(*info, info->InBuf, size, out);
    } else {
      DecodeBytes(*info, info->InBuf, size, out);
    }
    if (handOverPerBlock) out.Flush();
  }
  out.Flush();
  return total;
}

}  // namespace
}  // namespace qm::conv

extern "C" {

TConvInfo* AllocConvInfo(void) {
  auto* info = static_cast<TConvInfo*>(std::calloc(1, sizeof(TConvInfo)));
  if (info != nullptr) {
    info->InBuf = info->InputBuffer;
    info->OutBuf = info->OutputBuffer;
  }
  return info;
}

void DeallocConvInfo(TConvInfo* Info) { std::free(Info); }

int32_t ConvertFromUnicode(TConvInfo* Info) { return qm::conv::Convert(Info, qm::conv::TDirection::FromUnicode); }

int32_t ConvertToUnicode(TConvInfo* Info) { return qm::conv::Convert(Info, qm::conv::TDirection::ToUnicode); }

void ConvertFromUnicodeEnd(TConvInfo* Info) {
  if (Info == nullptr || Info->WriteProc == nullptr) return;
  qm::conv::TConvOutput out(*Info);
  qm::conv::FinishEncoding(*Info, out);
  out.Flush();
}

void ConvertToUnicodeEnd(TConvInfo* Info) {
  if (Info == nullptr || Info->WriteProc == nullptr) return;
  qm::conv::TConvOutput out(*Info);
  qm::conv::FinishDecoding(*Info, out);
  out.Flush();
}

}  // extern "C"
