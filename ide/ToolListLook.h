// The look the environment options give the lists and trees of the tool windows: the font, and
// the window colour unless the desktop's own is wanted.
#pragma once

class QFont;
class QPalette;
class QAbstractItemView;

namespace qm {

// The palette with the environment's window colour as its base.
QPalette ToolListPalette(const QPalette& palette);
// Gives the list the font and that colour, and repaints it.
void ApplyToolListLook(QAbstractItemView& list, const QFont& font);

}  // namespace qm
