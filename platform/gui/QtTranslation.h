// Qt's own texts in Japanese (the standard buttons' "はい" and "いいえ", the file dialog), whatever
// the desktop's locale: the program's user interface is Japanese throughout.
#pragma once

namespace qm {

// Installs the Japanese translation of Qt's base texts from Qt's translations folder into the
// running application; false, and the English texts, when it is not installed there.
bool InstallQtJapaneseTranslation();

}  // namespace qm
