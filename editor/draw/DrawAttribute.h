// The draw attribute word: one per character of a row (plus one for the line end), saying how
// the character is painted.
#pragma once

#include <cstdint>

namespace qm {

// Bits 0-2: what the character is; 6 and 7 are painted as text.
enum class TDrawKind : uint32_t { Text = 0, Tab = 1, Space = 2, WideSpace = 3, Return = 4, EndOfFile = 5 };

inline constexpr uint32_t kDrawKindMask = 0x7;
inline constexpr uint32_t kDrawStrikeOut = 1u << 3;
inline constexpr uint32_t kDrawUnderline = 1u << 4;
inline constexpr uint32_t kDrawItalic = 1u << 5;
inline constexpr uint32_t kDrawBold = 1u << 6;
inline constexpr uint32_t kDrawSelected = 1u << 7;
inline constexpr uint32_t kDrawPaletteShift = 8;
inline constexpr uint32_t kDrawPaletteMask = 0xFFu << kDrawPaletteShift;
// A selected character takes its two palette colours crossed instead of the selection colours.
inline constexpr uint32_t kDrawPaletteSwap = 1u << 16;

constexpr TDrawKind DrawKindOf(uint32_t attribute) { return static_cast<TDrawKind>(attribute & kDrawKindMask); }
constexpr uint32_t PaletteIndexOf(uint32_t attribute) { return (attribute & kDrawPaletteMask) >> kDrawPaletteShift; }

}  // namespace qm
