// The 40-byte key by which font width tables are shared.
#include "editor/window/FontKey.h"

#include <cstring>

namespace qm {

// Packs a logical font into a fixed array of bytes and unpacks it again. Packing loses detail, so
// LogFontOfKey returns an equivalent font rather than the original: a weight of 600 comes back as
// FW_BOLD.
TFontKey MakeFontKey(const TLogFont& font) {
  // Starting from zeros keeps the bytes after a short face name equal in equal keys.
  TFontKey key{};
  const uint32_t height = static_cast<uint32_t>(font.Height);
  // The unsigned copy carries negative heights too: -12 is stored as F4 FF FF FF.
  for (int i = 0; i < 4; ++i) key[i] = static_cast<uint8_t>(height >> (8 * i));
  static constexpr uint8_t kPitchOf[4] = {kFontKeyDefaultPitch, kFontKeyFixedPitch, kFontKeyVariablePitch,
                                          kFontKeyDefaultPitch};
  // The key numbers fixed and variable pitch the other way round from PitchAndFamily, hence the
  // table; the value 3 counts as default.
  key[4] = kPitchOf[font.PitchAndFamily & 3];
  key[5] = static_cast<uint8_t>((font.Weight > FW_NORMAL ? kFontKeyBold : 0) | (font.Italic ? kFontKeyItalic : 0) |
                                (font.Underline ? kFontKeyUnderline : 0) | (font.StrikeOut ? kFontKeyStrikeOut : 0));
  key[6] = font.CharSet;
  key[7] = 0;
  const std::string face = TruncatedFaceName(font.FaceName);
  std::memcpy(key.data() + 8, face.data(), face.size());
  return key;
}

TLogFont LogFontOfKey(const TFontKey& key) {
  TLogFont font;
  font.Height = static_cast<int32_t>(uint32_t(key[0]) | uint32_t(key[1]) << 8 | uint32_t(key[2]) << 16 |
                                     uint32_t(key[3]) << 24);
  font.PitchAndFamily = key[4] == kFontKeyFixedPitch      ? FIXED_PITCH
                        : key[4] == kFontKeyVariablePitch ? VARIABLE_PITCH
                                                          : DEFAULT_PITCH;
  font.Weight = key[5] & kFontKeyBold ? FW_BOLD : FW_NORMAL;
  font.Italic = key[5] & kFontKeyItalic ? 1 : 0;
  font.Underline = key[5] & kFontKeyUnderline ? 1 : 0;
  font.StrikeOut = key[5] & kFontKeyStrikeOut ? 1 : 0;
  font.CharSet = key[6];
  const char* face = reinterpret_cast<const char*>(key.data() + 8);
  // A name that fills all 32 bytes has no zero after it, so the length is bounded.
  font.FaceName.assign(face, strnlen(face, 32));
  return font;
}

}  // namespace qm
