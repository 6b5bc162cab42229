/*
 * Loads Qt's Japanese base texts and installs them in the running application, which must exist
 * first; if loading fails, the translator is freed and nothing is installed.
 */
#include "platform/gui/QtTranslation.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QTranslator>

#include <memory>

namespace qm {

bool InstallQtJapaneseTranslation() {
  auto* app = QCoreApplication::instance();
  if (!app) return false;
  auto translator = std::make_unique<QTranslator>(app);
  if (!translator->load(QStringLiteral("qtbase_ja"), QLibraryInfo::path(QLibraryInfo::TranslationsPath))) return false;
  QCoreApplication::installTranslator(translator.release());  // the application owns it
  return true;
}

}  // namespace qm
