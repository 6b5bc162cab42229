// Enumerating, filtering and sorting the font families.
#include "ui/FontFamilies.h"

#include <QCollator>
#include <QGuiApplication>
#include <QScreen>

#include <algorithm>
#include <cmath>
#include <map>

#include "ui/FontCharsets.h"
#include "ui/ListGuard.h"

namespace qm {

TFontFamilies::~TFontFamilies() { Clear(); }

void TFontFamilies::Clear() { families_.clear(); }

const std::vector<int>& TFontFamilies::ScalableSizes() {
  static const std::vector<int> sizes = {8, 9, 10, 11, 12, 14, 16, 18, 20, 22, 24, 26, 28, 36, 48, 72};
  return sizes;
}

int TFontFamilies::ScreenLogPixelsY() {
  const QScreen* screen = QGuiApplication::primaryScreen();
  // No screen and a reported resolution of 0 both end in the fallback of 96.
  const int dpi = screen ? int(std::lround(screen->logicalDotsPerInchY())) : 0;
  return dpi > 0 ? dpi : 96;
}

TFontFamily* TFontFamilies::Find(const QString& name) const {
  // A linear search, which UpdateFrom uses to gather the faces of one name into one family.
  for (const auto& family : families_)
    if (family->Name() == name) return family.get();
  return nullptr;
}

void TFontFamilies::Update() { UpdateFrom(InstalledFaces(), ScreenLogPixelsY()); }

bool TFontFamilies::Accepts(const TEnumFont& font, uint8_t fontType, bool fixedPitch) {
  const bool vertical = font.FaceName.startsWith(u'@');
  // A filter value of 0 matches neither test and lets both kinds through; the next two filters
  // work the same way.
  if ((VerticalFilter == 1 && vertical) || (VerticalFilter == 2 && !vertical)) return false;
  const bool trueType = (fontType & TRUETYPE_FONTTYPE) != 0;
  if ((TrueTypeFilter == 1 && !trueType) || (TrueTypeFilter == 2 && trueType)) return false;
  if ((PitchFilter == 1 && !fixedPitch) || (PitchFilter == 2 && fixedPitch)) return false;
  bool accept = true;
  // The handler is asked last, only about fonts the three filters let through. Without a handler
  // they are accepted.
  if (OnFilter) ListGuard("font filter", [&] { OnFilter(*this, font, accept, fontType); });
  return accept;
}

void TFontFamilies::UpdateFrom(const std::vector<TFontFace>& faces, int logPixelsY) {
  // This destroys the old families, so pointers taken from Find or Families before an update must
  // not be used after it.
  Clear();
  logPixelsY_ = logPixelsY > 0 ? logPixelsY : 96;
  // Bitmap sizes by face name, gathered on the same walk.
  std::map<QString, std::vector<int>> bitmapSizes;
  for (const TFontFace& face : faces) {
    if (face.Names.isEmpty()) continue;
    const uint8_t fontType = face.Scalable ? TRUETYPE_FONTTYPE : RASTER_FONTTYPE;
    TEnumFont font;
    font.FaceName = face.Names.front();
    // Points into the caller's list, which Update passes as a temporary, so a handler must not
    // keep it.
    font.Face = &face;
    if (!face.Scalable && face.PixelSize > 0) {
      // A point is 1/72 inch: at 96 dots per inch, 16 pixels give 12 points, and 13 pixels give
      // 9.75, rounded to 10.
      const int points = int(std::lround(face.PixelSize * 72.0 / logPixelsY_));
      std::vector<int>& sizes = bitmapSizes[font.FaceName];
      if (std::find(sizes.begin(), sizes.end(), points) == sizes.end()) sizes.push_back(points);
    }
    for (uint8_t charset : face.Charsets) {
      font.Charset = charset;
      font.Script = QString::fromUtf8(ScriptOfCharset(charset));
      // Each character set is judged by itself, so a face may keep some and lose others. The
      // family is made only after one is accepted, so none is left without a character set.
      if (!Accepts(font, fontType, face.FixedPitch)) continue;
      TFontFamily* family = Find(font.FaceName);
      if (!family) {
        // Kind, pitch and OpenType come from the first accepted face of the name; later faces only
        // add character sets.
        families_.push_back(std::make_unique<TFontFamily>(this, font.FaceName, fontType, face.FixedPitch, face.OpenType));
        family = families_.back().get();
      }
      family->AddCharset(charset, font.Script);
    }
  }
  QCollator collator;
  collator.setCaseSensitivity(Qt::CaseSensitive);
  // Sorting moves the owning pointers, not the families, so their addresses stay the same.
  std::stable_sort(families_.begin(), families_.end(),
                   [&](const auto& a, const auto& b) { return collator.compare(a->Name(), b->Name()) < 0; });
  for (const auto& family : families_) {
    if (family->IsTrueType()) {
      family->SetSizes(ScalableSizes());
    } else {
      // Gives an empty list when no bitmap face of this name had a pixel size.
      std::vector<int> sizes = bitmapSizes[family->Name()];
      std::sort(sizes.begin(), sizes.end());
      family->SetSizes(std::move(sizes));
    }
  }
}

}  // namespace qm
