// What the program sees of a converter library: the conversion record and its callbacks as the
// libraries declare them (one declaration for both sides, so that the functions bound at run
// time have the very types they were compiled with), and the types of the six functions the
// program binds. Of the record the program writes the caller's five fields only; the rest
// belongs to the library.
#pragma once

#include <cstdint>

#include "converters/ConvInfo.h"

namespace qm {

using ::TConvInfo;
// Places up to count bytes at buffer and returns how many; 0 or less ends the library's Convert call.
using ::TConvReadProc;
// Takes up to count bytes from buffer and returns how many; 0 or less makes the library offer them again.
using ::TConvWriteProc;

using TAllocConvInfoProc = TConvInfo* (*)();
using TDeallocConvInfoProc = void (*)(TConvInfo* info);
// Both directions return the number of input bytes read during the call.
using TConvertProc = int32_t (*)(TConvInfo* info);
using TConvertEndProc = void (*)(TConvInfo* info);

}  // namespace qm
