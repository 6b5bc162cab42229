// One font family.
#include "ui/FontFamily.h"

#include <algorithm>

namespace qm {

// The owner is only pointed to, not owned. Character sets and sizes start empty and are filled by
// UpdateFrom.
TFontFamily::TFontFamily(TFontFamilies* owner, QString name, uint8_t fontType, bool fixedPitch, bool openType)
    : owner_(owner), name_(std::move(name)), fontType_(fontType), fixedPitch_(fixedPitch), openType_(openType) {}

bool TFontFamily::HasCharset(uint8_t charset) const {
  return std::any_of(charsets_.begin(), charsets_.end(), [&](const TFontCharset& c) { return c.Charset == charset; });
}

void TFontFamily::AddCharset(uint8_t charset, const QString& script) {
  // Several faces of a family can report the same set; the first script given for it stays.
  if (!HasCharset(charset)) charsets_.push_back(TFontCharset{charset, script});
}

}  // namespace qm
