// The 40-byte key by which font width tables are shared: height, pitch, style, character set
// and face name of a logical font, compared bytewise.
#pragma once

#include <array>
#include <cstdint>

#include "platform/gui/LogFont.h"

namespace qm {

// Style bits of the key.
inline constexpr uint8_t kFontKeyBold = 1;
inline constexpr uint8_t kFontKeyItalic = 2;
inline constexpr uint8_t kFontKeyUnderline = 4;
inline constexpr uint8_t kFontKeyStrikeOut = 8;

// Pitch of the key.
inline constexpr uint8_t kFontKeyDefaultPitch = 0;
inline constexpr uint8_t kFontKeyVariablePitch = 1;
inline constexpr uint8_t kFontKeyFixedPitch = 2;

// Bytes 0-3 the height (little-endian), 4 the pitch, 5 the style, 6 the character set, 7 zero,
// 8-39 the face name in UTF-8 with zeros after it.
using TFontKey = std::array<uint8_t, 40>;

// Bold when the weight is above 400; the pitch from the low two bits of PitchAndFamily.
TFontKey MakeFontKey(const TLogFont& font);
// The logical font a key stands for (normal or bold weight).
TLogFont LogFontOfKey(const TFontKey& key);

}  // namespace qm
