// What drawing a font's characters at given places needs to know of each UTF-16 unit, found once
// per font and kept: the unit's glyph in the font itself, its whole-pixel advance, and whether the
// glyph may be drawn straight (the font has it, and the unit needs neither a fallback font, nor
// shaping with its neighbours, nor the special handling of controls and invisible marks).
#pragma once

#include <QFont>
#include <QFontMetrics>
#include <QRawFont>

#include <array>
#include <cstdint>
#include <memory>

namespace qm {

class TFontGlyphs {
public:
  struct TUnit {
    quint32 Glyph = 0;
    int Advance = 0;
    bool Direct = false;
    bool Known = false;
  };

  explicit TFontGlyphs(const QFont& font);

  // Found on first use; a surrogate half is never direct and has no advance of its own.
  const TUnit& Unit(char16_t unit) {
    std::unique_ptr<TPage>& page = pages_[unit >> 8];
    if (!page) page = std::make_unique<TPage>();
    TUnit& found = (*page)[unit & 0xFF];
    if (!found.Known) Find(unit, found);
    return found;
  }
  const QRawFont& RawFont() const { return raw_; }
  const QFont& Font() const { return font_; }

  // The glyphs of the font, shared by the canvases of the calling thread that draw with it; the
  // few fonts used last are kept.
  static std::shared_ptr<TFontGlyphs> Of(const QFont& font);

private:
  using TPage = std::array<TUnit, 256>;

  void Find(char16_t unit, TUnit& found) const;

  QFont font_;
  QRawFont raw_;
  QFontMetrics metrics_;
  std::array<std::unique_ptr<TPage>, 256> pages_;
};

}  // namespace qm
