// The colour pane's palette on a real X server with a window manager, driven by real X events
// (xdotool): the palette holds the pointer while open, a click outside closes it and still
// reaches the button there, a click on the pane closes it without opening it again, and a click
// on a cell chooses its colour.
#include <gtest/gtest.h>

#include <QApplication>
#include <QCursor>
#include <QDeadlineTimer>
#include <QProcess>
#include <QPushButton>
#include <QWidget>

#include <functional>

#include "ui/ColorPane.h"
#include "ui/ColorPaneFloatWindow.h"

namespace qm {
namespace {

// Serves our event loop until the condition holds or twenty seconds have passed.
bool WaitFor(const std::function<bool()>& condition) {
  QDeadlineTimer deadline(20000);
  while (!condition()) {
    if (deadline.hasExpired()) return false;
    QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
  }
  return true;
}

// Runs a tool while our event loop keeps answering the X server.
bool Run(const QString& program, const QStringList& arguments) {
  QProcess process;
  process.start(program, arguments);
  if (!process.waitForStarted(10000)) return false;
  const bool ended = WaitFor([&] { return process.state() == QProcess::NotRunning; });
  if (!ended) {
    process.kill();
    process.waitForFinished(5000);
  }
  return ended && process.exitStatus() == QProcess::NormalExit && process.exitCode() == 0;
}

bool ClickAt(QPoint point) {
  if (QCursor::pos() != point &&
      !Run(QStringLiteral("xdotool"), {"mousemove", "--sync", QString::number(point.x()), QString::number(point.y())}))
    return false;
  return Run(QStringLiteral("xdotool"), {"click", "1"});
}

void Shot(const char* name) {
  static int step = 0;
  const QString folder = qEnvironmentVariable("QM_SHOTS");
  if (folder.isEmpty()) return;
  const QString file = QStringLiteral("%1/colorpane-%2-%3.png").arg(folder).arg(++step, 2, 10, QChar('0')).arg(name);
  Run(QStringLiteral("import"), {"-window", "root", file});
}

class ColorPaneX11 : public testing::Test {
protected:
  void SetUp() override {
    window.setWindowTitle(QStringLiteral("colour pane"));
    window.resize(400, 300);
    pane = new TColorPane(&window);
    pane->setGeometry(20, 20, 24, 24);
    pane->SetColor(0x000000);
    button = new QPushButton(QStringLiteral("below"), &window);
    // Right of where the palette opens, so that only a click outside it reaches the button.
    button->setGeometry(260, 60, 100, 30);
    QObject::connect(button, &QPushButton::clicked, [this] { ++buttonClicks; });
    QObject::connect(button, &QPushButton::pressed, [this] { ++buttonPresses; });
    window.show();
    ASSERT_TRUE(WaitFor([&] { return window.isActiveWindow(); }));
    window.activateWindow();
  }

  bool OpenByClick() {
    return ClickAt(pane->mapToGlobal(QPoint(12, 12))) &&
           WaitFor([&] { return pane->FloatWindow() && pane->FloatWindow()->isVisible(); });
  }

  QWidget window;
  TColorPane* pane = nullptr;
  QPushButton* button = nullptr;
  int buttonClicks = 0;
  int buttonPresses = 0;
};

TEST_F(ColorPaneX11, AnOutsideClickClosesThePaletteAndReachesTheButtonBelow) {
  ASSERT_TRUE(OpenByClick());
  Shot("open");
  ASSERT_TRUE(ClickAt(button->mapToGlobal(QPoint(50, 15))));
  ASSERT_TRUE(WaitFor([&] { return !pane->IsOpen() && buttonClicks == 1; }))
      << "open " << pane->IsOpen() << ", button clicks " << buttonClicks << ", presses " << buttonPresses;
  Shot("closed");
  EXPECT_EQ(pane->Color(), 0x000000u);

  // A click on the pane closes the palette and does not open it again.
  ASSERT_TRUE(OpenByClick());
  ASSERT_TRUE(ClickAt(pane->mapToGlobal(QPoint(12, 12))));
  ASSERT_TRUE(WaitFor([&] { return !pane->IsOpen(); }));
  for (int i = 0; i < 10; ++i) QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
  EXPECT_FALSE(pane->IsOpen());

  // A click on a cell chooses its colour.
  ASSERT_TRUE(OpenByClick());
  const QPoint red = pane->FloatWindow()->mapToGlobal(TColorPaneFloatWindow::CellRect(QPoint(0, 2)).center());
  ASSERT_TRUE(ClickAt(red));
  ASSERT_TRUE(WaitFor([&] { return !pane->IsOpen(); }));
  Shot("chosen");
  EXPECT_EQ(pane->Color(), 0x0000FFu);
  EXPECT_EQ(buttonClicks, 1);
}

}  // namespace
}  // namespace qm
