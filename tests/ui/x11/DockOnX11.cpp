// Docking on a real X server with a window manager, driven by real X events (xdotool): the
// pointer grab of a dock drag, the preview above every window, the floating container framed
// and moved by the window manager, and the button asked of the X server.
#include <gtest/gtest.h>

#include <QApplication>
#include <QDeadlineTimer>
#include <QPalette>
#include <QPointer>
#include <QStandardPaths>
#include <QWidget>

#include <algorithm>
#include <functional>

#include "platform/gui/DockControl.h"
#include "platform/gui/DockPreview.h"
#include "platform/gui/DragManager.h"
#include "platform/gui/FittingClient.h"
#include "platform/gui/FloatHostTracker.h"
#include "tests/ui/x11/XSessionDriving.h"
#include "ui/NeoToolBar.h"
#include "ui/NeoToolButton.h"
#include "ui/ToolBarContainer.h"
#include "ui/XControlBar.h"

namespace qm {
namespace {

using test::MoveTo;
using test::WaitFor;
using test::Xdotool;

void Shot(const char* name) { test::Shot("dock", name); }

QWidget* Coloured(QWidget* widget, Qt::GlobalColor colour) {
  QPalette palette = widget->palette();
  palette.setColor(QPalette::Window, colour);
  widget->setPalette(palette);
  widget->setAutoFillBackground(true);
  return widget;
}

class X11Site : public QWidget, public TDockControl {
public:
  explicit X11Site(QWidget* parent) : QWidget(parent), TDockControl(this) {
    DockSite = true;
    OnGetSiteInfo = TGetSiteInfoEvent::Of<&X11Site::SiteInfo>(this);
  }
  bool canDock = true;

private:
  void SiteInfo(TDockControl*, TDockControl*, QRect&, QPoint, bool& can) { can = canDock; }
};

class X11Pane : public QWidget, public TDockControl {
public:
  explicit X11Pane(QWidget* parent) : QWidget(parent), TDockControl(this) {
    DragKind = TDragKind::Dock;
    FloatHostFactory = &TToolBarContainer::Make;
    setWindowTitle(QStringLiteral("Pane"));
    resize(120, 40);
  }

protected:
  void mousePressEvent(QMouseEvent* /*event*/) override {
    ++presses;
    BeginDrag(false, -1);
  }

public:
  int presses = 0;
};

// Ten cells of 23 x 22 that wrap in rows, as a floating toolbar does.
class X11Rows : public X11Pane, public TFittingClient {
public:
  explicit X11Rows(QWidget* parent) : X11Pane(parent) { resize(230, 22); }
  QSize FitSize(QSize wanted, bool byHeight) const override {
    const int columns = byHeight ? (10 + std::clamp(wanted.height() / 22, 1, 10) - 1) / std::clamp(wanted.height() / 22, 1, 10)
                                 : std::clamp(wanted.width() / 23, 1, 10);
    return {columns * 23, ((10 + columns - 1) / columns) * 22};
  }
};

class DockOnX11 : public testing::Test {
protected:
  void SetUp() override {
    if (QGuiApplication::platformName() != "xcb") GTEST_SKIP() << "needs a real X server (run under xvfb-run)";
    if (QStandardPaths::findExecutable("xdotool").isEmpty()) GTEST_SKIP() << "xdotool is not installed";
    main.setWindowTitle(QStringLiteral("Dock main"));
    main.setGeometry(40, 60, 600, 300);
    a = new X11Site(&main);
    Coloured(a, Qt::darkCyan)->setGeometry(0, 0, 300, 300);
    b = new X11Site(&main);
    Coloured(b, Qt::darkYellow)->setGeometry(300, 0, 300, 300);
    pane = new X11Pane(a);
    Coloured(pane, Qt::red);
    ASSERT_TRUE(pane->ManualDock(a));
    main.show();
    ASSERT_TRUE(test::Activate(main));
  }
  void TearDown() override {
    if (pane && pane->window() != &main) delete pane->window();
  }

  QPoint PaneCentre() const { return pane->mapToGlobal(pane->rect().center()); }
  // Presses at from, moves in steps to to, releases; check runs before the release.
  bool Drag(QPoint from, QPoint to, const std::function<void()>& beforeRelease = {}) {
    if (!MoveTo(from)) return false;
    if (!Xdotool({"mousedown", "1"})) return false;
    constexpr int kSteps = 8;
    for (int i = 1; i <= kSteps; ++i) {
      const QPoint at = from + (to - from) * i / kSteps;
      if (!MoveTo(at)) return false;
      QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    }
    if (beforeRelease) beforeRelease();
    return Xdotool({"mouseup", "1"});
  }
  QRect OnScreen(const QWidget* widget) const { return QRect(widget->mapToGlobal(QPoint(0, 0)), widget->size()); }

  QWidget main;
  X11Site* a = nullptr;
  X11Site* b = nullptr;
  QPointer<X11Pane> pane;
};

TEST_F(DockOnX11, DraggedBetweenSitesTornOffDockedBackByItsCaptionAndRefused) {
  QWidget* const widget = pane;
  Shot("start");

  // Between two sites: the preview shows B's rectangle while the pointer is held.
  QRect previewed;
  ASSERT_TRUE(Drag(PaneCentre(), OnScreen(b).center(), [&] {
    WaitFor([&] { return TDockPreview::ShownRect().intersects(OnScreen(b)); });
    previewed = TDockPreview::ShownRect();
    Shot("over-B");
  }));
  EXPECT_EQ(previewed, QRect(OnScreen(b).topLeft(), pane->size()));
  ASSERT_TRUE(WaitFor([&] { return pane->HostDockSite() == b; }));
  EXPECT_EQ(pane.data(), widget);
  EXPECT_TRUE(TDockPreview::ShownRect().isEmpty());
  Shot("docked-in-B");

  // Torn off onto the desktop: a container framed by the window manager, the main window
  // still active.
  ASSERT_TRUE(Drag(PaneCentre(), QPoint(800, 600)));
  ASSERT_TRUE(WaitFor([&] { return pane->Floating(); }));
  auto* container = dynamic_cast<TToolBarContainer*>(pane->HostDockSite());
  ASSERT_NE(container, nullptr);
  ASSERT_TRUE(WaitFor([&] { return container->isVisible() && container->frameGeometry() != container->geometry(); }));
  EXPECT_EQ(container->Caption(), QStringLiteral("Pane"));
  EXPECT_EQ(QApplication::activeWindow(), &main);
  Shot("torn-off");

  // A click on the floating pane leaves the main window active.
  ASSERT_TRUE(MoveTo(PaneCentre()));
  const int pressed = pane->presses;
  ASSERT_TRUE(Xdotool({"click", "1"}));
  ASSERT_TRUE(WaitFor([&] { return pane->presses > pressed && !TDragManager::Instance().DragSource(); }));
  EXPECT_EQ(QApplication::activeWindow(), &main);

  // Moved by its caption over vetoing site B: no preview, it stays floating where it went.
  b->canDock = false;
  const QPoint caption(container->geometry().center().x(),
                       (container->frameGeometry().top() + container->geometry().top()) / 2);
  ASSERT_TRUE(Drag(caption, OnScreen(b).center(), [&] {
    EXPECT_TRUE(WaitFor([&] { return TFloatHostTracker::Instance().TrackedHost() != nullptr; }));
    EXPECT_TRUE(TDockPreview::ShownRect().isEmpty());
    Shot("vetoed-over-B");
  }));
  ASSERT_TRUE(WaitFor([&] { return TFloatHostTracker::Instance().TrackedHost() == nullptr; }));
  EXPECT_TRUE(pane->Floating());
  EXPECT_EQ(pane->HostDockSite(), container);

  // Moved by its caption over site A: the preview shows A, the release docks it there. The press
  // lands where the last drag let go: one soon after would be the window manager's double click.
  const QDeadlineTimer apart(1000);
  WaitFor([&] { return apart.hasExpired(); });
  const QPoint caption2(container->geometry().center().x(),
                        (container->frameGeometry().top() + container->geometry().top()) / 2);
  QPointer<TToolBarContainer> gone = container;
  previewed = QRect();
  ASSERT_TRUE(Drag(caption2, OnScreen(a).center(), [&] {
    WaitFor([&] { return TDockPreview::ShownRect().intersects(OnScreen(a)); });
    previewed = TDockPreview::ShownRect();
    Shot("caption-over-A");
  }));
  EXPECT_EQ(previewed, QRect(OnScreen(a).topLeft(), pane->size()));
  ASSERT_TRUE(WaitFor([&] { return pane->HostDockSite() == a; }));
  ASSERT_TRUE(WaitFor([&] { return gone.isNull(); }));
  EXPECT_EQ(pane.data(), widget);
  EXPECT_TRUE(TDockPreview::ShownRect().isEmpty());
  Shot("docked-back-in-A");
}

TEST_F(DockOnX11, AContainerSizedByItsBottomBorderSettlesOnRowHeightsOnly) {
  auto* rows = new X11Rows(b);
  Coloured(rows, Qt::magenta);
  ASSERT_TRUE(rows->ManualDock(b));
  ASSERT_TRUE(rows->ManualFloat(QRect(700, 450, 230, 22)));
  auto* container = dynamic_cast<TToolBarContainer*>(rows->HostDockSite());
  ASSERT_NE(container, nullptr);
  ASSERT_TRUE(WaitFor([&] { return container->isVisible() && container->frameGeometry() != container->geometry(); }));
  const QRect before = container->geometry();
  for (const int by : {30, 41, 70}) {
    SCOPED_TRACE(by);
    const int height = container->geometry().height();
    const QPoint border(container->geometry().center().x(),
                        (container->geometry().bottom() + container->frameGeometry().bottom()) / 2 + 1);
    ASSERT_TRUE(Drag(border, border + QPoint(0, by)));
    ASSERT_TRUE(WaitFor([&] { return !container->Sizing() && container->geometry().height() != height; }));
    EXPECT_EQ(container->geometry().height() % 22, 0);
    EXPECT_EQ(container->geometry().topLeft(), before.topLeft());
    EXPECT_EQ(rows->size(), container->size());
  }
  EXPECT_EQ(QApplication::activeWindow(), &main);
  Shot("container-sized");
  delete container;
}

// A floating toolbar dragged by a gap of its own onto a bar that docks at once: the bar takes
// the pointer from the drag while the button is still held, the toolbar lands in a band, and the
// same press moves the band along the bar until it comes up.
TEST_F(DockOnX11, AFloatingToolbarDraggedOntoAnAutoDockingBarDocksAtOnceAndItsBandFollowsThePointer) {
  auto* bar = new TXControlBar(a);
  bar->SetAlign(TAlign::Top);
  Coloured(bar, Qt::lightGray)->setGeometry(0, 0, 300, 30);
  bar->show();
  auto* toolBar = new TNeoToolBar(nullptr, b);
  toolBar->SetCaption("検索");
  toolBar->SetEdgeBorders(0);
  toolBar->DragKind = TDragKind::Dock;
  toolBar->SetDragMode(TDragMode::Automatic);
  for (int i = 0; i < 4; ++i) {
    if (i == 3) {
      auto* separator = new TNeoToolButton;
      separator->SetStyle(TToolButtonStyle::Separator);
      toolBar->AddButton(separator);
    }
    toolBar->AddButton(new TNeoToolButton);
  }
  toolBar->show();
  ASSERT_TRUE(toolBar->ManualFloat(QRect(700, 450, 100, 22)));
  QPointer<TToolBarContainer> container = toolBar->FloatingContainer();
  ASSERT_NE(container, nullptr);
  ASSERT_TRUE(WaitFor([&] { return container->isVisible() && container->frameGeometry() != container->geometry(); }));
  Shot("auto-dock-floating");

  // Pressed on its separator (x 69 to 77), 4 pixels down.
  const QPoint press = toolBar->mapToGlobal(QPoint(73, 4));
  const QPoint over = bar->mapToGlobal(QPoint(120, 8));
  ASSERT_TRUE(MoveTo(press));
  ASSERT_TRUE(Xdotool({"mousedown", "1"}));
  for (int i = 1; i <= 8; ++i) {
    ASSERT_TRUE(MoveTo(press + (over - press) * i / 8));
    QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
  }
  ASSERT_TRUE(WaitFor([&] { return toolBar->parentWidget() == bar; }));
  EXPECT_EQ(bar->BandDragControl(), toolBar);
  EXPECT_EQ(TDragManager::Instance().DragSource(), nullptr);
  EXPECT_EQ(bar->BandFrame(toolBar).top(), 2);
  const int docked = toolBar->x();
  Shot("auto-docked-held");
  ASSERT_TRUE(WaitFor([&] { return container.isNull(); }));

  // Still held: the band follows the pointer along the bar.
  ASSERT_TRUE(MoveTo(over + QPoint(60, 0)));
  ASSERT_TRUE(WaitFor([&] { return toolBar->x() == docked + 60; }));
  ASSERT_TRUE(Xdotool({"mouseup", "1"}));
  ASSERT_TRUE(WaitFor([&] { return bar->BandDragControl() == nullptr; }));
  EXPECT_EQ(toolBar->x(), docked + 60);
  EXPECT_EQ(toolBar->parentWidget(), bar);
  EXPECT_EQ(QApplication::activeWindow(), &main);
  Shot("auto-docked-moved");
}

}  // namespace
}  // namespace qm
