/*
 * Waits by polling instead of blocking: WaitFor serves the event loop between looks at a
 * condition, and activation and tool runs are built on it, so this process keeps answering the X
 * server meanwhile. Pointer moves and screenshots go through the tool runner. A condition may
 * itself run a tool, which nests one wait inside another.
 */
#include "tests/ui/x11/XSessionDriving.h"

#include <QCoreApplication>
#include <QCursor>
#include <QDeadlineTimer>
#include <QProcess>
#include <QWidget>

namespace qm::test {

bool WaitFor(const std::function<bool()>& condition) {
  QDeadlineTimer deadline(20000);
  while (!condition()) {
    if (deadline.hasExpired()) return false;
    QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
  }
  return true;
}

bool Activate(QWidget& window) {
  // The toolkit's request names the application as its source, which a window manager may
  // refuse as focus stealing; after a while ask as a pager would, which it always honours.
  QDeadlineTimer asPager(1500);
  // Expired from the start, so the first look at an inactive window sends a request at once; later
  // requests are half a second apart.
  QDeadlineTimer again(0);
  return WaitFor([&] {
    if (window.isActiveWindow()) return true;
    if (again.hasExpired()) {
      if (asPager.hasExpired())
        RunTool(QStringLiteral("xdotool"), {"windowactivate", QString::number(window.winId())});
      else
        window.activateWindow();
      again.setRemainingTime(500);
    }
    return false;
  });
}

bool RunTool(const QString& program, const QStringList& arguments) {
  QProcess process;
  process.start(program, arguments);
  if (!process.waitForStarted(10000)) return false;
  const bool ended = WaitFor([&] { return process.state() == QProcess::NotRunning; });
  // A tool that outlives the wait is killed, and the result stays false however it then ends.
  if (!ended) {
    process.kill();
    process.waitForFinished(5000);
  }
  return ended && process.exitStatus() == QProcess::NormalExit && process.exitCode() == 0;
}

bool MoveTo(QPoint point) {
  if (QCursor::pos() == point) return true;
  return Xdotool({"mousemove", "--sync", QString::number(point.x()), QString::number(point.y())});
}

void Shot(const char* prefix, const char* name) {
  // One count for all prefixes, raised only when a picture is taken.
  static int step = 0;
  const QString folder = qEnvironmentVariable("QM_SHOTS");
  if (folder.isEmpty()) return;
  const QString file = QStringLiteral("%1/%2-%3-%4.png")
                           .arg(folder, QString::fromUtf8(prefix))
                           .arg(++step, 2, 10, QChar('0'))
                           .arg(QString::fromUtf8(name));
  RunTool(QStringLiteral("import"), {"-window", "root", file});
}

}  // namespace qm::test
