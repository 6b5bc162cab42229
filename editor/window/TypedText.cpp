// What a key press types into a pane.
#include "editor/window/TypedText.h"

#include <QChar>

namespace qm {

bool ModifiersType(Qt::KeyboardModifiers modifiers) {
  return !(modifiers & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier));
}

std::u16string PrintableText(std::u16string_view text) {
  std::u16string printable;
  printable.reserve(text.size());
  for (size_t i = 0; i < text.size(); ++i) {
    const char16_t unit = text[i];
    // A valid pair is judged as one code point and kept or dropped whole. The inner ++i consumes
    // the low half, so the loop does not meet it again as an unpaired surrogate.
    if (QChar::isHighSurrogate(unit) && i + 1 < text.size() && QChar::isLowSurrogate(text[i + 1])) {
      const char16_t low = text[++i];
      if (QChar::isPrint(QChar::surrogateToUcs4(unit, low))) printable.append({unit, low});
      continue;
    }
    // What gets here is half a pair without its partner, such as a high surrogate at the end of
    // the text.
    if (QChar::isSurrogate(unit)) continue;
    if (QChar::isPrint(static_cast<char32_t>(unit))) printable.push_back(unit);
  }
  return printable;
}

}  // namespace qm
