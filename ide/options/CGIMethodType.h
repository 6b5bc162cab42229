// The request method of an emulated CGI request that the run settings choose.
#pragma once

#include <cstdint>

#include "foundation/StoreProperty.h"

namespace qm {

enum class TCGIMethodType : uint8_t { mtGet = 0, mtPost = 1, mtHead = 2 };

template <>
struct TEnumLast<TCGIMethodType> {
  static constexpr int32_t value = 2;
};

}  // namespace qm
