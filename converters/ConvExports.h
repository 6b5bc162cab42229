// The ten functions that each converter library exports under the same names.
#pragma once

#include <cstdint>

#include "converters/ConvInfo.h"

#define QM_CONV_EXPORT __attribute__((visibility("default")))

extern "C" {

// A record in its initial state (all zero, buffers set), or null when memory is short.
QM_CONV_EXPORT TConvInfo* AllocConvInfo(void);
QM_CONV_EXPORT void DeallocConvInfo(TConvInfo* Info);
// Each returns the input bytes read during the call.
QM_CONV_EXPORT int32_t ConvertFromUnicode(TConvInfo* Info);
QM_CONV_EXPORT void ConvertFromUnicodeEnd(TConvInfo* Info);
QM_CONV_EXPORT int32_t ConvertToUnicode(TConvInfo* Info);
QM_CONV_EXPORT void ConvertToUnicodeEnd(TConvInfo* Info);
// The process-wide substitution byte (encoders) and unit (decoders).
QM_CONV_EXPORT uint8_t GetUnknownCode(void);
QM_CONV_EXPORT void SetUnknownCode(uint8_t Code);
QM_CONV_EXPORT uint16_t GetUnknownCodeW(void);
QM_CONV_EXPORT void SetUnknownCodeW(uint16_t Code);

}  // extern "C"
