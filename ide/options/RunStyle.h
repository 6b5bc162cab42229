// Where a run of a script takes its standard input from and where its output goes.
#pragma once

#include <cstdint>

#include "foundation/StoreProperty.h"

namespace qm {

// The input text, a file, or the CGI request data.
enum class TInStyle : uint8_t { isText = 0, isFile = 1, isCGI = 2 };
// The output page, a file, or a browser window.
enum class TOutStyle : uint8_t { osText = 0, osFile = 1, osBrowser = 2 };

template <>
struct TEnumLast<TInStyle> {
  static constexpr int32_t value = 2;
};
template <>
struct TEnumLast<TOutStyle> {
  static constexpr int32_t value = 2;
};

}  // namespace qm
