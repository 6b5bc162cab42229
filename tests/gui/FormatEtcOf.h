// A clipboard format description of any index, for offering and asking for data.
#pragma once

#include <cstdint>

#include "platform/gui/DataTransfer.h"

namespace qm::test {

inline TFormatEtc Format(uint16_t number, uint32_t tymed, uint32_t aspect = DVASPECT_CONTENT) {
  return TFormatEtc{number, aspect, -1, tymed};
}

}  // namespace qm::test
