/*
 * Checks what a key press may type, first the filter that drops control characters and broken
 * surrogates from a string, then the test that tells typing modifiers from shortcut ones.
 */
#include "editor/window/TypedText.h"

#include <gtest/gtest.h>

namespace qm {
namespace {

TEST(TypedText, KeepsPrintableCharactersOnly) {
  const struct {
    const char* name;
    std::u16string text, expected;
  } cases[] = {
      {"ASCII", u"a Z~", u"a Z~"},
      {"control characters", u"\t\r\n\b\x1b\x7f", u""},
      {"C1 controls", u"\u0085\u009f", u""},
      {"Latin and half-width katakana", u"\u00e9\u00a0\uff71", u"\u00e9\u00a0\uff71"},
      {"a surrogate pair", u"x\U00020BB7y", u"x\U00020BB7y"},
      {"unpaired surrogates", std::u16string{u'a', 0xD842, u'b', 0xDFB7}, u"ab"},
  };
  // Surrogates are judged in pairs: the valid pair survives whole, while each lone half is dropped
  // and its neighbours stay.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(PrintableText(c.text), c.expected);
  }
}

TEST(TypedText, ShortcutModifiersTypeNothing) {
  EXPECT_TRUE(ModifiersType(Qt::NoModifier));
  EXPECT_TRUE(ModifiersType(Qt::ShiftModifier | Qt::KeypadModifier));
  // Shift is added to each modifier because Shift by itself still types, and it must not turn a
  // shortcut into text.
  for (const Qt::KeyboardModifier m : {Qt::ControlModifier, Qt::AltModifier, Qt::MetaModifier})
    EXPECT_FALSE(ModifiersType(m | Qt::ShiftModifier));
}

}  // namespace
}  // namespace qm
