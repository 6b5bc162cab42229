// The character-code analyzer's reading and its decision among the recognisers.
#include "editor/codes/CharCodeAnalyzer.h"

#include <algorithm>
#include <cstring>
#include <vector>

#include "editor/codes/CharCodeRecognisers.h"

namespace qm {
namespace {

using namespace charcode;

// Large enough that reading a whole file costs few calls of the reader.
constexpr int32_t kChunkSize = 64 * 1024;

struct TRecognisers {
  TShiftJisRecogniser sjis;
  TJisRecogniser jis;
  TEucJpRecogniser euc;
  TUtf16Recogniser utf16;
  TUtf8Recogniser utf8;

  // Each recogniser takes the whole chunk in turn: they share no state, so the order of bytes
  // across recognisers does not matter, and a tight loop per code is far cheaper.
  void Feed(const uint8_t* bytes, int32_t count) {
    const uint8_t* const end = bytes + count;
    if (!sjis.Dead()) sjis.Feed(bytes, end);
    if (!jis.Dead()) jis.Feed(bytes, end);
    if (!euc.Dead()) euc.Feed(bytes, end);
    if (!utf16.Dead()) utf16.Feed(bytes, end);
    if (!utf8.Dead()) utf8.Feed(bytes, end);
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
  std::vector<uint8_t> chunk(static_cast<size_t>(std::clamp<int64_t>(size, 0, kChunkSize)));
  uint8_t* const buffer = chunk.data();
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
