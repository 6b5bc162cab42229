// The first measure of a unit through a copy of the font without hinting, where that gives the
// font's own advance: a font laid out by its design advances does not let hinting change them,
// and the copy spares the hinter's pass over every glyph measured for the first time.
#pragma once

#include <QFont>
#include <QFontMetrics>
#include <QRawFont>

#include <memory>

namespace qm {

class TDesignAdvances {
public:
  explicit TDesignAdvances(const QFont& font);

  // QFontMetrics(font).horizontalAdvance of the unit, or -1 where this cannot give it: the font
  // is not shown to use design advances, or the unit is not in the font's own first face (a
  // fallback face may be hinted otherwise).
  int Advance(char16_t unit) const;
  bool Usable() const { return usable_; }

  // Those of the font, shared on the calling thread; the few fonts used last are kept. Never
  // freed, since the font engines they hold must not outlive the application at exit.
  static std::shared_ptr<const TDesignAdvances> Of(const QFont& font);
  const QFont& Font() const { return font_; }

private:
  bool usable_ = false;
  QFont font_;
  QRawFont face_;  // the font's first face, the one its advances are known for
  QFont unhinted_;
  QFontMetrics unhintedMetrics_;
};

}  // namespace qm
