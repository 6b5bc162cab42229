// A converter library for tests with the ten exports and the streaming contract of the real
// ones, between UTF-16LE and Latin-1. Like JIS, it has a shift byte: ESC (0x1B) switches to
// and from a set whose characters all come out as "?", and decodes to nothing, so a block of
// input can give no output at all. It links nothing of the program and declares its record
// from the library's side.
#include <atomic>
#include <cstdint>
#include <cstdlib>
#include <cstring>

using ReadProc = int32_t (*)(void* userData, void* buffer, int32_t count);
using WriteProc = int32_t (*)(void* userData, void* buffer, int32_t count);

// The record under the name the program binds the exports with, so that calls through its
// function types are calls of the very types defined here (the layout is this library's own).
struct TConvInfo {
  int32_t InputRemaining;
  void* ReadUserData;
  ReadProc Read;
  void* WriteUserData;
  WriteProc Write;
  uint8_t* InBuf;
  uint8_t* OutBuf;
  uint8_t Shifted;
  uint8_t Filler[3];
  uint8_t PendingFlag;
  uint8_t PendingByte;
  uint8_t InputBuffer[8194];
  uint8_t OutputBuffer[8192];
};

namespace {

constexpr int32_t kBlock = 4096;
constexpr uint8_t kShift = 0x1B;

std::atomic<int> liveRecords{0};
std::atomic<uint8_t> unknownCode{0x3F};
std::atomic<uint16_t> unknownCodeW{0x3F};

void WriteAll(TConvInfo* info, uint8_t* bytes, int32_t count) {
  while (count > 0) {
    const int32_t taken = info->Write(info->WriteUserData, bytes, count);
    if (taken > 0) {
      bytes += taken;
      count -= taken;
    }
  }
}

// Decodes one block into OutBuf and returns the output bytes.
int32_t DecodeBlock(TConvInfo* info, int32_t count) {
  int32_t out = 0;
  for (int32_t i = 0; i < count; ++i) {
    const uint8_t byte = info->InBuf[i];
    if (byte == kShift) continue;
    info->OutBuf[out++] = byte;
    info->OutBuf[out++] = 0;
  }
  return out;
}

// Encodes one block, with an odd byte carried from the last one, into OutBuf.
int32_t EncodeBlock(TConvInfo* info, int32_t count) {
  int32_t out = 0;
  int32_t i = 0;
  auto put = [&](uint16_t unit) {
    const bool wantShift = unit > 0xFF;
    if (wantShift != (info->Shifted != 0)) {
      info->OutBuf[out++] = kShift;
      info->Shifted = wantShift ? 1 : 0;
    }
    info->OutBuf[out++] = wantShift ? unknownCode.load() : static_cast<uint8_t>(unit);
  };
  if (info->PendingFlag != 0 && count > 0) {
    put(static_cast<uint16_t>(info->PendingByte | (info->InBuf[0] << 8)));
    info->PendingFlag = 0;
    i = 1;
  }
  for (; i + 1 < count; i += 2) put(static_cast<uint16_t>(info->InBuf[i] | (info->InBuf[i + 1] << 8)));
  if (i < count) {
    info->PendingByte = info->InBuf[i];
    info->PendingFlag = 1;
  }
  return out;
}

int32_t Convert(TConvInfo* info, int32_t (*block)(TConvInfo*, int32_t)) {
  int32_t total = 0;
  while (info->InputRemaining > 0) {
    const int32_t asked = info->InputRemaining >= kBlock ? kBlock : info->InputRemaining;
    int32_t got = info->Read(info->ReadUserData, info->InBuf, asked);
    if (got <= 0) break;
    if (got > asked) got = asked;
    info->InputRemaining -= got;
    total += got;
    WriteAll(info, info->OutBuf, block(info, got));
  }
  return total;
}

}  // namespace

#define EXPORT extern "C" __attribute__((visibility("default")))

EXPORT TConvInfo* AllocConvInfo() {
  auto* info = static_cast<TConvInfo*>(std::calloc(1, sizeof(TConvInfo)));
  if (info == nullptr) return nullptr;
  info->InBuf = info->InputBuffer;
  info->OutBuf = info->OutputBuffer;
  ++liveRecords;
  return info;
}

EXPORT void DeallocConvInfo(TConvInfo* info) {
  if (info == nullptr) return;
  --liveRecords;
  std::free(info);
}

EXPORT int32_t ConvertFromUnicode(TConvInfo* info) { return Convert(info, EncodeBlock); }

EXPORT void ConvertFromUnicodeEnd(TConvInfo* info) {
  if (info->Shifted == 0) return;
  uint8_t shift = kShift;
  WriteAll(info, &shift, 1);
}

EXPORT int32_t ConvertToUnicode(TConvInfo* info) { return Convert(info, DecodeBlock); }

#ifndef FAKE_WITHOUT_TO_UNICODE_END
EXPORT void ConvertToUnicodeEnd(TConvInfo*) {}
#endif

EXPORT uint8_t GetUnknownCode() { return unknownCode; }
EXPORT void SetUnknownCode(uint8_t code) { unknownCode = code; }
EXPORT uint16_t GetUnknownCodeW() { return unknownCodeW; }
EXPORT void SetUnknownCodeW(uint16_t code) { unknownCodeW = code; }

// For the tests only: how many records are allocated and not yet freed.
EXPORT int FakeLiveRecords() { return liveRecords; }
