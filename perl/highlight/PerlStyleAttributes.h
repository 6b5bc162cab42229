// The character attribute of each Perl style and token ID, and the colouring of one line's runs
// with them. An attribute word carries the palette index in bits 8-15 and the font style in bits
// 3-6; the other bits of a character (run kind, selection) belong to the editor.
#pragma once

#include <array>
#include <cstdint>

#include "editor/parse/TokenRun.h"
#include "perl/highlight/PerlStyle.h"
#include "perl/highlight/PerlTokenIds.h"

namespace qm {

// The bits a colouring replaces.
inline constexpr uint32_t kPerlAttributeMask = 0xFF78;
inline constexpr uint32_t kPerlBold = 0x40;
inline constexpr uint32_t kPerlItalic = 0x20;
inline constexpr uint32_t kPerlUnderline = 0x10;
inline constexpr uint32_t kPerlStrikeOut = 0x08;
// The word the colour options pass for a style: its palette index and font bits.
inline constexpr uint32_t PerlStyleAttribute(TPerlStyle style, uint32_t fontBits = 0) {
  return (static_cast<uint32_t>(style) + 1) << 8 | fontBits;
}

class TPerlStyleAttributes {
public:
  // Stores attr for every token ID of the style (style 0: every ID without a style of its own,
  // the plain text included) and for the style's own slot (format bodies, here-document bodies,
  // blanks, invalid characters). A style out of range changes nothing.
  void Set(TPerlStyle style, uint32_t attr);
  uint32_t OfToken(TTokenId id) const { return id < byToken_.size() ? byToken_[id] : 0; }

  // Colours the first length characters of a line from its runs, in order; runs past length are
  // clipped, and a run of an unknown token ID leaves its characters as they were.
  void ColorLine(const char16_t* text, int32_t length, int32_t runCount, const TTokenRun* runs,
                 uint32_t* attributes) const;

private:
  void ColorRun(const char16_t* text, int32_t length, uint32_t runWord, uint32_t* attributes) const;

  std::array<uint32_t, kPerlTokenIdCount + 1> byToken_{};
  uint32_t formatBody_ = 0;
  uint32_t hereDocBody_ = 0;
  uint32_t blank_ = 0;
  uint32_t invalidChar_ = 0;
};

}  // namespace qm
