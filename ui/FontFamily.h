// One installed font family as the font page offers it: its kind, pitch, character sets with
// their script names, and the point sizes to offer.
#pragma once

#include <cstdint>
#include <vector>

#include <QString>

namespace qm {

class TFontFamilies;

// The font-type bits.
inline constexpr uint8_t DEVICE_FONTTYPE = 1;
inline constexpr uint8_t RASTER_FONTTYPE = 2;
inline constexpr uint8_t TRUETYPE_FONTTYPE = 4;

struct TFontCharset {
  uint8_t Charset = 0;
  QString Script;
};

class TFontFamily {
public:
  TFontFamily(TFontFamilies* owner, QString name, uint8_t fontType, bool fixedPitch, bool openType);
  // Deleted so that the owner's list holds the only one.
  TFontFamily(const TFontFamily&) = delete;
  TFontFamily& operator=(const TFontFamily&) = delete;

  const QString& Name() const { return name_; }
  TFontFamilies* Owner() const { return owner_; }
  // DEVICE_FONTTYPE, RASTER_FONTTYPE and TRUETYPE_FONTTYPE bits.
  uint8_t FontType() const { return fontType_; }
  bool IsTrueType() const { return (fontType_ & TRUETYPE_FONTTYPE) != 0; }
  bool FixedPitch() const { return fixedPitch_; }
  bool OpenType() const { return openType_; }

  int CharsetCount() const { return int(charsets_.size()); }
  uint8_t Charsets(int index) const { return charsets_.at(size_t(index)).Charset; }
  const QString& Scripts(int index) const { return charsets_.at(size_t(index)).Script; }
  bool HasCharset(uint8_t charset) const;
  // Once per character set, in the order met.
  void AddCharset(uint8_t charset, const QString& script);

  int SizeCount() const { return int(sizes_.size()); }
  int Sizes(int index) const { return sizes_.at(size_t(index)); }
  const std::vector<int>& SizeList() const { return sizes_; }
  void SetSizes(std::vector<int> sizes) { sizes_ = std::move(sizes); }

private:
  TFontFamilies* owner_;
  QString name_;
  uint8_t fontType_;
  bool fixedPitch_;
  bool openType_;
  std::vector<TFontCharset> charsets_;
  std::vector<int> sizes_;
};

}  // namespace qm
