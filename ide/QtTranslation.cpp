/*
 * Loads Qt's Japanese catalogue from Qt's own translations folder and installs the translator only
 * when that load succeeded.
 */
#include "ide/QtTranslation.h"

#include <QApplication>
#include <QLibraryInfo>
#include <QTranslator>

namespace qm {

bool InstallJapaneseQtTranslation(QApplication& application, QTranslator& translator) {
  if (!translator.load(QStringLiteral("qtbase_ja"), QLibraryInfo::path(QLibraryInfo::TranslationsPath))) return false;
  application.installTranslator(&translator);
  return true;
}

}  // namespace qm
