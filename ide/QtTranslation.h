// Qt's own texts (standard buttons, file dialogs) in Japanese, as the rest of the program speaks.
#pragma once

class QApplication;
class QTranslator;

namespace qm {

// Whatever the locale says. False, leaving Qt's English texts, when the translation is not
// installed. The translator must live as long as the application uses it.
bool InstallJapaneseQtTranslation(QApplication& application, QTranslator& translator);

}  // namespace qm
