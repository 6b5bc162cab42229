// The enumerations the editor options keep: how far a page or skip scroll moves, and the ranges
// of the editor's own enumerations that a stored value must fall in.
#pragma once

#include <array>
#include <cstdint>

#include "editor/document/MOXDef.h"
#include "foundation/StoreProperty.h"

namespace qm {

enum class TPageScrollKind : uint8_t {
  psk4Page,
  psk3Page,
  psk2Page,
  pskPage,
  psk1of2Page,
  psk1of3Page,
  psk1of4Page,
};

// The editor window's page divisor of each kind, by ordinal.
inline constexpr std::array<int32_t, 7> kPageScrollDivisors{4, 3, 2, 1, -2, -3, -4};

constexpr int32_t PageScrollDivisor(TPageScrollKind kind) {
  return kPageScrollDivisors[static_cast<size_t>(kind)];
}

template <>
struct TEnumLast<TPageScrollKind> {
  static constexpr int32_t value = static_cast<int32_t>(TPageScrollKind::psk1of4Page);
};
template <>
struct TEnumLast<TWhiteSpaceStyle> {
  static constexpr int32_t value = static_cast<int32_t>(TWhiteSpaceStyle::wsTab);
};
template <>
struct TEnumLast<TFontEmuBasePitch> {
  static constexpr int32_t value = static_cast<int32_t>(TFontEmuBasePitch::bpZero);
};
template <>
struct TEnumLast<TFontEmuRoundStyle> {
  static constexpr int32_t value = static_cast<int32_t>(TFontEmuRoundStyle::rsRoundWidth);
};
template <>
struct TEnumLast<TMOXDrawMarkStyle> {
  static constexpr int32_t value = static_cast<int32_t>(TMOXDrawMarkStyle::msTriangleRight);
};

}  // namespace qm
