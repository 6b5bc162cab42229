// qnsetup: chooses the Perl interpreter Quarnel Mill uses and records it with the versions of the
// program and of the debugger module. "--auto" takes the perl on PATH without a window.
// Exit status: 0 when the choice was recorded, 1 when nothing was written.
#include <QApplication>
#include <QString>

#include <cstdio>
#include <cstring>
#include <string>

#include "platform/gui/QtTranslation.h"
#include "resources/StartUpTexts.h"
#include "support/qnsetup/PerlSetup.h"
#include "support/qnsetup/SetupDialog.h"

namespace {

int RunAutomatic() {
  const std::string perl = qm::FindPerlOnPath();
  if (perl.empty()) {
    std::fprintf(stderr, "%s\n", qm::kSetupAutoNoPerl);
    return 1;
  }
  std::string failure;
  if (!qm::ApplyPerlSetup(perl, failure)) {
    const QString text = QString::fromUtf8(qm::kSetupAutoFailed).arg(QString::fromStdString(failure));
    std::fprintf(stderr, "%s\n", text.toUtf8().constData());
    return 1;
  }
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  const bool automatic = argc == 2 && std::strcmp(argv[1], "--auto") == 0;
  if (automatic) {
    // No display is needed, only the file-system and process parts of Qt.
    QCoreApplication application(argc, argv);
    return RunAutomatic();
  }
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM") && !qEnvironmentVariableIsEmpty("DISPLAY"))
    qputenv("QT_QPA_PLATFORM", "xcb");
  QApplication application(argc, argv);
  qm::InstallQtJapaneseTranslation();
  qm::TSetupDialog dialog;
  return dialog.exec() == QDialog::Accepted ? 0 : 1;
}
