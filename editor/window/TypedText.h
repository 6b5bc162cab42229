// What a key press types into a pane: printable characters only, and only while no modifier
// but Shift is held, so shortcuts and control keys reach the editor through the key map alone.
#pragma once

#include <string>
#include <string_view>

#include <Qt>

namespace qm {

// Ctrl, Alt and Meta make a key a shortcut; Shift and the keypad flag do not.
bool ModifiersType(Qt::KeyboardModifiers modifiers);

// The printable characters of text, in order; control characters and unpaired surrogates go.
std::u16string PrintableText(std::u16string_view text);

}  // namespace qm
