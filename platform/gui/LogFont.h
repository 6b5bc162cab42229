// A logical font: the font description that settings, kernels and canvases pass around.
#pragma once

#include <cstdint>
#include <string>

#include <QFont>

namespace qm {

inline constexpr int32_t FW_DONTCARE = 0;
inline constexpr int32_t FW_NORMAL = 400;
inline constexpr int32_t FW_BOLD = 700;

inline constexpr uint8_t ANSI_CHARSET = 0;
inline constexpr uint8_t DEFAULT_CHARSET = 1;
inline constexpr uint8_t SHIFTJIS_CHARSET = 128;

// The low two bits of PitchAndFamily.
inline constexpr uint8_t DEFAULT_PITCH = 0;
inline constexpr uint8_t FIXED_PITCH = 1;
inline constexpr uint8_t VARIABLE_PITCH = 2;

inline constexpr uint8_t DEFAULT_QUALITY = 0;
inline constexpr uint8_t NONANTIALIASED_QUALITY = 3;
inline constexpr uint8_t ANTIALIASED_QUALITY = 4;

// Face names hold at most this many bytes (UTF-8), as the stored 32-byte field with its NUL.
inline constexpr size_t kMaxFaceNameBytes = 31;

struct TLogFont {
  // Above 0: the cell height (ascent + descent) in pixels; below 0: the character height
  // (cell height less internal leading) in pixels; 0: a default size.
  int32_t Height = 0;
  int32_t Width = 0;
  int32_t Escapement = 0;
  int32_t Orientation = 0;
  int32_t Weight = FW_DONTCARE;
  uint8_t Italic = 0;
  uint8_t Underline = 0;
  uint8_t StrikeOut = 0;
  uint8_t CharSet = DEFAULT_CHARSET;
  uint8_t OutPrecision = 0;
  uint8_t ClipPrecision = 0;
  uint8_t Quality = DEFAULT_QUALITY;
  uint8_t PitchAndFamily = DEFAULT_PITCH;
  std::string FaceName;  // UTF-8
};

// Equal when every field before the face name is equal and the face names, cut to
// kMaxFaceNameBytes, are equal.
bool SameLogFont(const TLogFont& a, const TLogFont& b);
inline bool operator==(const TLogFont& a, const TLogFont& b) { return SameLogFont(a, b); }

// The face name cut to kMaxFaceNameBytes without splitting a UTF-8 sequence.
std::string TruncatedFaceName(const std::string& face);

// The installed family that stands in for a face name written on Windows: the fixed Japanese
// faces become "IPAGothic", the proportional one "IPAPGothic"; other names stay.
std::string SubstituteFaceName(const std::string& face);

// The Qt font for a logical font. A positive height is met by the largest pixel size whose
// cell is not taller; NONANTIALIASED_QUALITY draws without antialiasing.
QFont CreateQFont(const TLogFont& font);

}  // namespace qm
