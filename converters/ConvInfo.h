// The conversion record shared by the three converter libraries and their callers: one record per
// stream and direction, allocated and freed by the library.
#pragma once

#include <cstddef>
#include <cstdint>

namespace qm::conv {
// Bytes asked of the read callback at most per block.
inline constexpr int32_t kBlockSize = 4096;
inline constexpr size_t kInputBufferSize = 8194;
inline constexpr size_t kOutputBufferSize = 8192;
}  // namespace qm::conv

extern "C" {

// Places up to Count bytes at Buffer and returns how many it placed; 0 or less: no input now.
typedef int32_t (*TConvReadProc)(void* UserData, void* Buffer, int32_t Count);
// Takes up to Count bytes from Buffer and returns how many it took; 0 or less: nothing taken.
typedef int32_t (*TConvWriteProc)(void* UserData, void* Buffer, int32_t Count);

// The caller writes the first five fields and never touches the rest. Pointer fields have the
// platform's width; the order of the fields and the sizes of the buffers are fixed.
struct TConvInfo {
  int32_t InputRemaining;  // bytes the library may still read; a Convert call runs while it is above 0
  void* ReadUserData;
  TConvReadProc ReadProc;
  void* WriteUserData;
  TConvWriteProc WriteProc;
  uint8_t* InBuf;   // points at InputBuffer
  uint8_t* OutBuf;  // points at OutputBuffer
#ifdef QM_CONV_JIS_STATE
  // Encoder: current set minus 1; decoder: the escape-sequence machine's state.
  uint8_t Designation;
  uint8_t LeadByte;        // decoder: first byte of a two-byte character, 7 bits
  uint8_t EscapeFallback;  // decoder: the state to return to after an unknown escape sequence
  uint8_t Filler;
#endif
  // A byte carried to the next block: half a UTF-16 unit, or a Shift_JIS lead byte. The EUC-JP
  // decoder keeps its lead byte and state here instead.
  uint8_t PendingFlag;
  uint8_t PendingByte;
  uint8_t InputBuffer[qm::conv::kInputBufferSize];
  uint8_t OutputBuffer[qm::conv::kOutputBufferSize];
};

}  // extern "C"

// The carried byte lies just ahead of the input buffer, as the record's layout promises.
static_assert(offsetof(TConvInfo, InputBuffer) == offsetof(TConvInfo, PendingByte) + 1);
static_assert(offsetof(TConvInfo, ReadUserData) == sizeof(void*));
static_assert(offsetof(TConvInfo, WriteProc) == 4 * sizeof(void*));
