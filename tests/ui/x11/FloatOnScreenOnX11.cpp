// A tool window floated by a real double click on its caption in a docking bar at the screen's
// bottom left corner, on a real X server with a window manager: it lands wholly on the work
// area, the window manager's caption included.
#include <gtest/gtest.h>

#include <QApplication>
#include <QScreen>
#include <QWidget>

#include "platform/gui/DockControl.h"
#include "tests/ui/x11/XSessionDriving.h"
#include "ui/CoolDockBar.h"
#include "ui/CoolDockManager.h"
#include "ui/CoolDockTree.h"

namespace qm {
namespace {

using test::MoveTo;
using test::WaitFor;
using test::Xdotool;

void Shot(const char* name) { test::Shot("float", name); }

class X11ToolWindow : public QWidget, public TDockControl {
public:
  X11ToolWindow(QWidget* owner, QSize undockSize) : QWidget(owner, Qt::Tool), TDockControl(this) {
    DragKind = TDragKind::Dock;
    setWindowTitle(QStringLiteral("tool"));
    UndockSize = undockSize;
    setGeometry(QRect(QPoint(200, 200), undockSize));
    show();
  }
};

TEST(FloatOnScreenOnX11, ADoubleClickedCaptionNearTheScreensCornerFloatsTheWindowWhollyOnTheWorkArea) {
  const QRect work = QApplication::primaryScreen()->availableGeometry();
  QWidget main;
  main.setWindowTitle(QStringLiteral("main"));
  main.setGeometry(work.adjusted(0, 30, -work.width() / 2, -10));
  auto* bar = new TCoolDockBar(&main);
  bar->SetAlign(TAlign::Left);
  bar->setGeometry(0, 0, 0, main.height());
  // Floated by the pointer at the left edge and reaching past the foot unless kept on.
  X11ToolWindow upper(&main, QSize(200, 150));
  X11ToolWindow lower(&main, QSize(320, work.height() * 3 / 5));
  main.show();
  ASSERT_TRUE(WaitFor([&] { return main.isVisible() && main.frameGeometry() != main.geometry(); }));
  // Docking the active floating window leaves the main window active, with no request of ours:
  // a click on a window the window manager has not yet given the focus may go to it alone.
  ASSERT_TRUE(test::Activate(lower));
  ASSERT_TRUE(upper.ManualDock(bar));
  ASSERT_TRUE(lower.ManualDock(bar, &upper, TAlign::Bottom));
  ASSERT_TRUE(WaitFor([&] { return lower.isVisible() && !lower.isWindow(); }));
  ASSERT_TRUE(WaitFor([&] { return main.isActiveWindow(); })) << QApplication::activeWindow();
  Shot("docked");
  const TCoolDockFrame* frame = bar->Manager().Tree().FrameOf(&lower);
  ASSERT_NE(frame, nullptr);
  ASSERT_TRUE(MoveTo(bar->mapToGlobal(QPoint(frame->CaptionRect.left() + 2, frame->CaptionRect.center().y()))));
  ASSERT_TRUE(Xdotool({"click", "--repeat", "2", "--delay", "60", "1"}));
  const bool floated =
      WaitFor([&] { return lower.isWindow() && lower.isVisible() && lower.frameGeometry() != lower.geometry(); });
  Shot("floated");
  ASSERT_TRUE(floated) << lower.isWindow() << lower.isVisible();
  const QRect framed = lower.frameGeometry();
  EXPECT_TRUE(work.contains(framed)) << framed.x() << "," << framed.y() << " " << framed.width() << "x"
                                     << framed.height();
  EXPECT_EQ(lower.size(), QSize(320, work.height() * 3 / 5));
}

}  // namespace
}  // namespace qm
