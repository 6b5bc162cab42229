// The colour pane's palette on a real X server with a window manager, driven by real X events
// (xdotool): the palette holds the pointer while open, a click outside closes it and still
// reaches the button there, a click on the pane closes it without opening it again, and a click
// on a cell chooses its colour.
#include <gtest/gtest.h>

#include <QApplication>
#include <QPushButton>
#include <QWidget>

#include <functional>

#include "tests/ui/x11/XSessionDriving.h"
#include "ui/ColorPane.h"
#include "ui/ColorPaneFloatWindow.h"

namespace qm {
namespace {

using test::MoveTo;
using test::WaitFor;
using test::Xdotool;

bool ClickAt(QPoint point) { return MoveTo(point) && Xdotool({"click", "1"}); }

// A press, then the release once the condition holds, as a hand that is slower than the program.
bool ClickAtWaiting(QPoint point, const std::function<bool()>& condition) {
  return MoveTo(point) && Xdotool({"mousedown", "1"}) && WaitFor(condition) && Xdotool({"mouseup", "1"});
}

void Shot(const char* name) { test::Shot("colorpane", name); }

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
    ASSERT_TRUE(test::Activate(window));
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
  ASSERT_TRUE(ClickAtWaiting(button->mapToGlobal(QPoint(50, 15)), [&] { return !pane->IsOpen(); }));
  ASSERT_TRUE(WaitFor([&] { return !pane->IsOpen() && buttonClicks == 1; }))
      << "open " << pane->IsOpen() << ", button clicks " << buttonClicks << ", presses " << buttonPresses;
  Shot("closed");
  EXPECT_EQ(pane->Color(), 0x000000u);

  // A click on the pane closes the palette and does not open it again.
  ASSERT_TRUE(OpenByClick());
  ASSERT_TRUE(ClickAtWaiting(pane->mapToGlobal(QPoint(12, 12)), [&] { return !pane->IsOpen(); }));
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
