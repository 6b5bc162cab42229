// The formats the editor exchanges with the clipboard and drag partners: its two private
// formats (registered by name once per process) and the two standard text formats.
#pragma once

#include <cstdint>

#include "platform/gui/DataTransfer.h"

namespace qm {

uint16_t PlaneTextFormat();  // "CF_MOXPLANETEXT": a stream selection as UTF-16LE
uint16_t RectTextFormat();   // "CF_MOXRECTTEXT": a box selection as counted rows

TFormatEtc MakePlaneTextFormatEtc();    // stream
TFormatEtc MakeRectTextFormatEtc();     // stream
TFormatEtc MakeUnicodeTextFormatEtc();  // memory, UTF-16LE and a 16-bit zero
TFormatEtc MakeAnsiTextFormatEtc();     // memory, UTF-8 and a zero byte

}  // namespace qm
