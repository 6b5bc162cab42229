// The installed font families for the editor's font page: enumerated through fontconfig under
// the names Qt knows them by, filtered, sorted by name, each with its character sets and the
// point sizes to offer.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include <QStringList>

#include "ui/FontFamily.h"

namespace qm {

// One installed face as the enumeration reports it.
struct TFontFace {
  // Every name of the family; the first one Qt lists is the face name.
  QStringList Names;
  // The character sets the face covers, in the table's order.
  std::vector<uint8_t> Charsets;
  // Scalable outlines count as TrueType; bitmap faces are raster fonts.
  bool Scalable = true;
  // Monospaced and dual-width faces.
  bool FixedPitch = false;
  // CFF outlines or an .otf file.
  bool OpenType = false;
  // The pixel height of a bitmap face; 0 for a scalable one.
  double PixelSize = 0;
};

// One call of the enumeration: a face in one of its character sets.
struct TEnumFont {
  QString FaceName;
  uint8_t Charset = 0;
  QString Script;
  const TFontFace* Face = nullptr;
};

class TFontFamilies {
public:
  TFontFamilies() = default;
  ~TFontFamilies();
  // Deleted because the families point back at their owner.
  TFontFamilies(const TFontFamilies&) = delete;
  TFontFamilies& operator=(const TFontFamilies&) = delete;

  // Filters: 0 all; vertical ("@" names) 1 leave out, 2 only them; TrueType 1 only them,
  // 2 leave them out; fixed pitch 1 only them, 2 leave them out.
  uint8_t VerticalFilter = 0;
  uint8_t TrueTypeFilter = 0;
  uint8_t PitchFilter = 0;
  // May refuse a font; accept comes in true. fontType: the font-type bits.
  std::function<void(TFontFamilies& sender, const TEnumFont& font, bool& accept, int fontType)> OnFilter;

  // Enumerates the installed fonts again.
  void Update();
  // The same from a given list of faces and the screen's vertical resolution.
  void UpdateFrom(const std::vector<TFontFace>& faces, int logPixelsY);
  void Clear();

  int Count() const { return int(families_.size()); }
  TFontFamily* Families(int index) const { return families_.at(size_t(index)).get(); }
  // Exact, case-sensitive; null when absent.
  TFontFamily* Find(const QString& name) const;
  // The screen's logical dots per inch of the last enumeration.
  int LogPixelsY() const { return logPixelsY_; }

  // The faces fontconfig lists, named as Qt knows them.
  static std::vector<TFontFace> InstalledFaces();
  // The screen's logical dots per inch, 96 without a screen.
  static int ScreenLogPixelsY();
  // The sizes every scalable family offers.
  static const std::vector<int>& ScalableSizes();

private:
  bool Accepts(const TEnumFont& font, uint8_t fontType, bool fixedPitch);

  std::vector<std::unique_ptr<TFontFamily>> families_;
  int logPixelsY_ = 96;
};

}  // namespace qm
