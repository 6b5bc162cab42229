// A test program that runs the program's real start-up with a stand-in main window: a list of the
// files the window was given, those of the command line first, then each one another instance
// hands over. Every file shown is also printed as "shown <path>" on standard output.
//
// Environment (test-only): QM_HARNESS_SETUP_PROGRAM names the set-up program the environment
// check starts in place of bin/qnsetup; QM_HARNESS_QUIT_WHEN_SHOWN=1 ends the program, with 0,
// once the window has shown the command line's files.
#include <QApplication>
#include <QListWidget>
#include <QTimer>

#include <cstdio>
#include <memory>
#include <string>

#include "ide/ProgramMain.h"
#include "ide/StartUp.h"

namespace qm {
namespace {

class TStandInMainWindow : public QListWidget {
public:
  TStandInMainWindow() {
    setWindowTitle(QStringLiteral("Quarnel Mill start-up harness"));
    resize(480, 240);
    for (const std::string& fileName : PendingOpenFiles) Show(fileName);
    PendingOpenFiles.clear();
    OpenChecker->SetOnOpenRequest(TOpenChecker::TOpenRequestEvent::Of<&TStandInMainWindow::OpenRequest>(this));
    if (qEnvironmentVariable("QM_HARNESS_QUIT_WHEN_SHOWN") == QLatin1String("1"))
      QTimer::singleShot(0, qApp, &QApplication::quit);
  }
  ~TStandInMainWindow() override { OpenChecker->SetOnOpenRequest({}); }

private:
  void OpenRequest(TObject*, const std::string& fileName, bool& accept) {
    Show(fileName);
    accept = true;
  }

  void Show(const std::string& fileName) {
    addItem(QString::fromStdString(fileName));
    std::printf("shown %s\n", fileName.c_str());
    std::fflush(stdout);
  }
};

}  // namespace
}  // namespace qm

int main(int argc, char** argv) {
  const QString setup = qEnvironmentVariable("QM_HARNESS_SETUP_PROGRAM");
  const qm::TProgramParts parts{[] { return std::make_unique<qm::TStandInMainWindow>(); },
                                setup.isEmpty() ? qm::SetupProgramPath() : std::filesystem::path(setup.toStdString())};
  return qm::RunProgram(argc, argv, parts);
}
