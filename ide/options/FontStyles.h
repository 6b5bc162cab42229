// The styles of a font that settings keep: a set whose bit mask is the stored form.
#pragma once

#include <cstdint>

#include <QFont>

#include "platform/rtl/EnumSet.h"

namespace qm {

enum class TFontStyle : uint8_t { fsBold, fsItalic, fsUnderline, fsStrikeOut };
using TFontStyles = TEnumSet<TFontStyle, TFontStyle::fsStrikeOut>;

inline TFontStyles FontStylesOf(const QFont& font) {
  TFontStyles styles;
  if (font.bold()) styles.Include(TFontStyle::fsBold);
  if (font.italic()) styles.Include(TFontStyle::fsItalic);
  if (font.underline()) styles.Include(TFontStyle::fsUnderline);
  if (font.strikeOut()) styles.Include(TFontStyle::fsStrikeOut);
  return styles;
}

}  // namespace qm
