// What the program sees of a converter library: the head of its conversion record, the callbacks
// it calls and the types of the six functions the program binds. The rest of the record belongs
// to the library and is never touched here.
#pragma once

#include <cstdint>

namespace qm {

// Places up to count bytes at buffer and returns how many; 0 or less ends the library's Convert call.
using TConvReadProc = int32_t (*)(void* userData, void* buffer, int32_t count);
// Takes up to count bytes from buffer and returns how many; 0 or less makes the library offer them again.
using TConvWriteProc = int32_t (*)(void* userData, void* buffer, int32_t count);

// The caller's five fields, in the library's order and the platform's natural alignment.
struct TConvInfo {
  // Input bytes the library may still read; it subtracts every read's result.
  int32_t InputRemaining;
  void* ReadUserData;
  TConvReadProc ReadProc;
  void* WriteUserData;
  TConvWriteProc WriteProc;
};

using TAllocConvInfoProc = TConvInfo* (*)();
using TDeallocConvInfoProc = void (*)(TConvInfo* info);
// Both directions return the number of input bytes read during the call.
using TConvertProc = int32_t (*)(TConvInfo* info);
using TConvertEndProc = void (*)(TConvInfo* info);

}  // namespace qm
