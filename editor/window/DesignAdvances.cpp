// The first measure of a unit through a copy of the font without hinting.
#include "editor/window/DesignAdvances.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include <QFontMetricsF>

namespace qm {

namespace {

bool IsSurrogate(char16_t unit) { return unit >= 0xD800 && unit <= 0xDFFF; }

// The font's face lays out by design advances when one of its advances is not a whole pixel:
// hinted advances always are.
bool ShowsDesignAdvances(const QFont& font, const QRawFont& face) {
  const QFontMetricsF metrics(font);
  for (char16_t unit = u'!'; unit <= u'~'; ++unit) {
    if (!face.supportsCharacter(QChar(unit))) continue;
    const qreal advance = metrics.horizontalAdvance(QChar(unit));
    if (advance != std::floor(advance)) return true;
  }
  return false;
}

}  // namespace

TDesignAdvances::TDesignAdvances(const QFont& font)
    : font_(font), face_(QRawFont::fromFont(font)), unhinted_(font), unhintedMetrics_(font) {
  if (font.hintingPreference() == QFont::PreferNoHinting || !face_.isValid()) return;
  unhinted_.setHintingPreference(QFont::PreferNoHinting);
  // The copy must find the same face at the same size.
  const QRawFont copy = QRawFont::fromFont(unhinted_);
  if (!copy.isValid() || copy.familyName() != face_.familyName() || copy.styleName() != face_.styleName() ||
      copy.pixelSize() != face_.pixelSize())
    return;
  if (!ShowsDesignAdvances(font, face_)) return;
  unhintedMetrics_ = QFontMetrics(unhinted_);
  usable_ = true;
}

int TDesignAdvances::Advance(char16_t unit) const {
  if (!usable_ || IsSurrogate(unit) || !face_.supportsCharacter(QChar(unit))) return -1;
  return unhintedMetrics_.horizontalAdvance(QChar(unit));
}

std::shared_ptr<const TDesignAdvances> TDesignAdvances::Of(const QFont& font) {
  // Most recently used first. Per thread, since fonts and raw fonts belong to one thread.
  constexpr size_t kKept = 8;
  thread_local auto& kept = *new std::vector<std::shared_ptr<const TDesignAdvances>>();
  const auto found = std::find_if(kept.begin(), kept.end(),
                                  [&](const std::shared_ptr<const TDesignAdvances>& entry) { return entry->Font() == font; });
  if (found != kept.end()) {
    std::rotate(kept.begin(), found, found + 1);
    return kept.front();
  }
  if (kept.size() == kKept) kept.pop_back();
  kept.insert(kept.begin(), std::make_shared<const TDesignAdvances>(font));
  return kept.front();
}

}  // namespace qm
