// The per-font glyph table and the thread's few fonts.
#include "platform/gui/FontGlyphs.h"

#include <algorithm>
#include <vector>

namespace qm {

namespace {

// Scripts whose characters look the same alone as among their neighbours, without controls,
// joiners, combining marks or format characters: Latin, Greek, Cyrillic, punctuation and symbols,
// the CJK scripts with kana and Hangul syllables, and the full- and half-width forms.
bool DrawsAlone(char16_t unit) {
  if (unit < 0x20 || (unit >= 0x7F && unit < 0xA0) || unit == 0xAD) return false;
  if (unit < 0x300) return true;
  if (unit >= 0x370 && unit < 0x530) return true;
  if (unit >= 0x1E00 && unit < 0x2000) return true;
  if (unit >= 0x2000 && unit < 0x2070) return unit >= 0x2010 && unit < 0x2028;
  if (unit >= 0x2070 && unit < 0x2C00) return true;
  if (unit >= 0x2E80 && unit < 0xD800) return !(unit >= 0x302A && unit <= 0x302F) && unit != 0x3099 && unit != 0x309A;
  if (unit >= 0xF900 && unit < 0xFB00) return true;
  if (unit >= 0xFE30 && unit < 0xFE50) return true;
  return unit >= 0xFF01 && unit < 0xFFEF;
}

bool IsSurrogate(char16_t unit) { return unit >= 0xD800 && unit <= 0xDFFF; }

}  // namespace

TFontGlyphs::TFontGlyphs(const QFont& font) : font_(font), raw_(QRawFont::fromFont(font)), metrics_(font) {}

void TFontGlyphs::Find(char16_t unit, TUnit& found) const {
  found = {};
  found.Known = true;
  if (IsSurrogate(unit)) return;
  found.Advance = metrics_.horizontalAdvance(QChar(unit));
  if (!DrawsAlone(unit) || !raw_.isValid()) return;
  const QChar ch(unit);
  quint32 glyph = 0;
  int count = 1;
  if (!raw_.glyphIndexesForChars(&ch, 1, &glyph, &count) || count != 1) return;
  found.Glyph = glyph;
  found.Direct = glyph != 0;
}

std::shared_ptr<TFontGlyphs> TFontGlyphs::Of(const QFont& font) {
  // Most recently used first. Per thread, since fonts and raw fonts belong to one thread; never
  // freed, since the font engines they hold must not outlive the application at exit.
  constexpr size_t kKept = 8;
  thread_local auto& kept = *new std::vector<std::shared_ptr<TFontGlyphs>>();
  const auto found =
      std::find_if(kept.begin(), kept.end(), [&](const std::shared_ptr<TFontGlyphs>& glyphs) { return glyphs->Font() == font; });
  if (found != kept.end()) {
    std::rotate(kept.begin(), found, found + 1);
    return kept.front();
  }
  if (kept.size() == kKept) kept.pop_back();
  kept.insert(kept.begin(), std::make_shared<TFontGlyphs>(font));
  return kept.front();
}

}  // namespace qm
