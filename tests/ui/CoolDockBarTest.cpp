// The docking bar as a widget: opening to the first window, captions with their close button,
// floating by a double click, splitters and the split bar under the mouse, the drop preview,
// and the stored arrangement taken whole or not at all.
#include "ui/CoolDockBar.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QImage>
#include <QMouseEvent>
#include <QWidget>
#include <map>
#include <memory>
#include <string>

#include "platform/gui/DockDrag.h"
#include "platform/gui/DockPreview.h"
#include "platform/gui/DragDockObject.h"
#include "tests/ui/MouseEvents.h"
#include "ui/CoolDockManager.h"
#include "ui/CoolDockTree.h"

namespace qm {
namespace {

using test::SendLeftMouse;

// A tool window that docks, floating at 150 x 120 until it does.
class CoolDockBarWindow : public QWidget, public TDockControl {
public:
  explicit CoolDockBarWindow(const char* name, QWidget* owner) : QWidget(owner, Qt::Tool), TDockControl(this) {
    setObjectName(name);
    DragKind = TDragKind::Dock;
    setGeometry(500, 100, 150, 120);
    show();
  }
};

// A window 800 x 600 with a bar along its left side, empty and 0 wide, and windows a, b, c.
class CoolDockBarFixture : public ::testing::Test {
protected:
  CoolDockBarFixture() {
    main.setGeometry(0, 0, 800, 600);
    bar = new TCoolDockBar(&main);
    bar->setObjectName("CoolDockBar3");
    bar->SetAlign(TAlign::Left);
    bar->setGeometry(0, 0, 0, 600);
    for (const char* name : {"a", "b", "c"}) windows[name] = std::make_unique<CoolDockBarWindow>(name, &main);
    main.show();
  }
  ~CoolDockBarFixture() override {
    windows.clear();
    TDockPreview::Hide();
  }
  CoolDockBarWindow* W(const std::string& name) { return windows.at(name).get(); }
  TCoolDockFrame* Frame(const std::string& name) { return bar->Manager().Tree().FrameOf(W(name)); }
  // a on top, b under it, c beside the two.
  void DockThree() {
    ASSERT_TRUE(W("a")->ManualDock(bar));
    ASSERT_TRUE(W("b")->ManualDock(bar, W("a"), TAlign::Bottom));
    ASSERT_TRUE(W("c")->ManualDock(bar, W("b"), TAlign::Right));
  }

  QWidget main;
  TCoolDockBar* bar = nullptr;
  std::map<std::string, std::unique_ptr<CoolDockBarWindow>> windows;
};

TEST_F(CoolDockBarFixture, TheFirstWindowOpensTheBarToItsUndockedWidthPlusTheSplitBar) {
  ASSERT_TRUE(W("a")->ManualDock(bar));
  EXPECT_EQ(bar->width(), 150 + 4);
  EXPECT_EQ(bar->DockClientRect(), QRect(0, 0, 150, 600));
  EXPECT_EQ(W("a")->parentWidget(), bar);
  EXPECT_EQ(W("a")->geometry(), QRect(0, 12, 150, 588));
  EXPECT_EQ(Frame("a")->ButtonRect, QRect(139, 0, 11, 11));
  // A second window shares the bar without changing its size.
  ASSERT_TRUE(W("b")->ManualDock(bar, W("a"), TAlign::Bottom));
  EXPECT_EQ(bar->width(), 154);
  EXPECT_EQ(W("a")->geometry(), QRect(0, 12, 150, 286));
  EXPECT_EQ(W("b")->geometry(), QRect(0, 314, 150, 286));
}

TEST_F(CoolDockBarFixture, TheCloseButtonActsOnlyOnAReleaseOverIt) {
  DockThree();
  const QRect button = Frame("a")->ButtonRect;
  SendLeftMouse(bar, QEvent::MouseButtonPress, button.center(), Qt::LeftButton);
  SendLeftMouse(bar, QEvent::MouseMove, button.center() + QPoint(0, 40), Qt::LeftButton);
  SendLeftMouse(bar, QEvent::MouseButtonRelease, button.center() + QPoint(0, 40), Qt::NoButton);
  EXPECT_TRUE(W("a")->isVisible());
  SendLeftMouse(bar, QEvent::MouseButtonPress, button.center(), Qt::LeftButton);
  SendLeftMouse(bar, QEvent::MouseButtonRelease, button.center(), Qt::NoButton);
  EXPECT_FALSE(W("a")->isVisible());
  EXPECT_EQ(W("a")->HostDockSite(), bar);
  // The others take its room; with none left showing the bar closes, and opens again as before.
  EXPECT_EQ(W("b")->geometry().top(), 12);
  W("b")->hide();
  W("c")->hide();
  EXPECT_EQ(bar->width(), 0);
  W("c")->show();
  EXPECT_EQ(bar->width(), 154);
  EXPECT_EQ(W("c")->geometry(), QRect(0, 12, 150, 588));
}

TEST_F(CoolDockBarFixture, ADoubleClickOnACaptionFloatsTheWindowAtItsUndockedSizeByThePointer) {
  DockThree();
  W("b")->UndockSize = QSize(210, 90);
  const QPoint caption = Frame("b")->CaptionRect.center() - QPoint(10, 0);
  const QPoint global = bar->mapToGlobal(caption);
  SendLeftMouse(bar, QEvent::MouseButtonDblClick, caption, Qt::LeftButton);
  EXPECT_EQ(W("b")->HostDockSite(), nullptr);
  EXPECT_TRUE(W("b")->isWindow());
  EXPECT_EQ(W("b")->size(), QSize(210, 90));
  EXPECT_TRUE(QRect(W("b")->pos(), QSize(210, 20)).contains(global));
  // What it leaves collapses: c alone under a.
  EXPECT_EQ(Frame("a")->Parent, Frame("c")->Parent);
}

TEST_F(CoolDockBarFixture, ADoubleClickNearTheScreensCornerFloatsTheWindowWhollyOnTheWorkArea) {
  const QRect work = main.screen()->availableGeometry();
  // The bar's foot at the screen's bottom left corner, as a bar docked at the bottom has it.
  main.move(work.left() - 2, work.bottom() + 1 - main.height());
  DockThree();
  W("b")->UndockSize = QSize(210, 400);
  const QPoint caption(Frame("b")->CaptionRect.left() + 2, Frame("b")->CaptionRect.center().y());
  SendLeftMouse(bar, QEvent::MouseButtonDblClick, caption, Qt::LeftButton);
  ASSERT_TRUE(W("b")->isWindow());
  EXPECT_TRUE(work.contains(W("b")->geometry())) << W("b")->x() << "," << W("b")->y();
  EXPECT_EQ(W("b")->size(), QSize(210, 400));
}

TEST_F(CoolDockBarFixture, ASplitterFollowsTheMouseWithinItsNeighboursMinimums) {
  DockThree();
  // The row of b and c under a.
  TCoolDockFrame* row = Frame("b")->Parent;
  const QRect splitter = row->SplitterRect;
  const int aTop = Frame("a")->Bounds.top();
  SendLeftMouse(bar, QEvent::MouseButtonPress, splitter.center(), Qt::LeftButton);
  SendLeftMouse(bar, QEvent::MouseMove, QPoint(splitter.center().x(), 200), Qt::LeftButton);
  // Live: the windows move before the release.
  EXPECT_EQ(row->SplitterRect.top(), 198);
  EXPECT_EQ(W("b")->geometry().top(), 198 + 4 + 12);
  SendLeftMouse(bar, QEvent::MouseMove, QPoint(splitter.center().x(), -500), Qt::LeftButton);
  SendLeftMouse(bar, QEvent::MouseButtonRelease, QPoint(splitter.center().x(), -500), Qt::NoButton);
  EXPECT_EQ(row->SplitterRect.top(), aTop + 12);

  // A line style shows the line in the preview and moves the windows on release only.
  bar->SetDockResizeStyle(TResizeStyle::rsLine);
  const QRect now = row->SplitterRect;
  SendLeftMouse(bar, QEvent::MouseButtonPress, now.center(), Qt::LeftButton);
  SendLeftMouse(bar, QEvent::MouseMove, QPoint(now.center().x(), 300), Qt::LeftButton);
  EXPECT_EQ(TDockPreview::ShownRect(), QRect(bar->mapToGlobal(QPoint(now.left(), 298)), QSize(now.width(), 4)));
  EXPECT_EQ(row->SplitterRect, now);
  SendLeftMouse(bar, QEvent::MouseButtonRelease, QPoint(now.center().x(), 300), Qt::NoButton);
  EXPECT_TRUE(TDockPreview::ShownRect().isEmpty());
  EXPECT_EQ(row->SplitterRect.top(), 298);
}

// rsLine shows a solid line in the highlight colour; rsPattern a hatch in the style's dark colour,
// every other pixel, the screen showing through the rest (no compositing here: a mask). The same
// for a splitter between windows and for the bar's own split bar.
TEST_F(CoolDockBarFixture, ALineStyleShowsASolidLineAndAPatternStyleAHatch) {
  DockThree();
  struct Case {
    TResizeStyle style;
    bool splitBar;
  };
  for (const Case& test : {Case{TResizeStyle::rsLine, false}, Case{TResizeStyle::rsPattern, false},
                           Case{TResizeStyle::rsLine, true}, Case{TResizeStyle::rsPattern, true}}) {
    const bool hatched = test.style == TResizeStyle::rsPattern;
    SCOPED_TRACE(std::string(hatched ? "pattern" : "line") + (test.splitBar ? " on the split bar" : " on a splitter"));
    QPoint press;
    QPoint to;
    if (test.splitBar) {
      bar->SetResizeStyle(test.style);
      press = QPoint(bar->width() - 2, 300);
      to = press + QPoint(60, 0);
    } else {
      bar->SetDockResizeStyle(test.style);
      press = Frame("b")->Parent->SplitterRect.center();
      to = press - QPoint(0, 60);
    }
    SendLeftMouse(bar, QEvent::MouseButtonPress, press, Qt::LeftButton);
    SendLeftMouse(bar, QEvent::MouseMove, to, Qt::LeftButton);
    QWidget* preview = TDockPreview::Window();
    ASSERT_NE(preview, nullptr);
    ASSERT_FALSE(TDockPreview::ShownRect().isEmpty());
    const QImage image = preview->grab().toImage();
    const QRgb dark = preview->palette().color(QPalette::Dark).rgb();
    const QRgb highlight = preview->palette().color(QPalette::Highlight).rgb();
    const QRgb a = image.pixel(0, 0), b = image.pixel(1, 0), c = image.pixel(0, 1), d = image.pixel(1, 1);
    if (hatched) {
      // A checkerboard: diagonal neighbours alike, side neighbours not, one of each pair dark.
      EXPECT_EQ(a, d);
      EXPECT_EQ(b, c);
      EXPECT_NE(a, b);
      EXPECT_TRUE(a == dark || b == dark);
      const QPoint inked = a == dark ? QPoint(0, 0) : QPoint(1, 0);
      const QPoint clear = a == dark ? QPoint(1, 0) : QPoint(0, 0);
      EXPECT_TRUE(preview->mask().contains(inked));
      EXPECT_FALSE(preview->mask().contains(clear));
    } else {
      for (const QRgb pixel : {a, b, c, d}) EXPECT_EQ(pixel, highlight);
      EXPECT_TRUE(preview->mask().isEmpty());
    }
    SendLeftMouse(bar, QEvent::MouseButtonRelease, to, Qt::NoButton);
    EXPECT_TRUE(TDockPreview::ShownRect().isEmpty());
  }
}

TEST_F(CoolDockBarFixture, TheSplitBarSizesTheBarWithinItsWindow) {
  ASSERT_TRUE(W("a")->ManualDock(bar));
  const QPoint split(bar->width() - 2, 300);
  SendLeftMouse(bar, QEvent::MouseButtonPress, split, Qt::LeftButton);
  SendLeftMouse(bar, QEvent::MouseMove, QPoint(250, 300), Qt::LeftButton);
  EXPECT_EQ(bar->width(), 252);
  SendLeftMouse(bar, QEvent::MouseMove, QPoint(5000, 300), Qt::LeftButton);
  SendLeftMouse(bar, QEvent::MouseButtonRelease, QPoint(5000, 300), Qt::NoButton);
  EXPECT_EQ(bar->width(), 800);
  EXPECT_EQ(bar->ContentSize().width(), 796);
}

TEST_F(CoolDockBarFixture, TheDropGoesBesideTheWindowUnderThePointerOnTheNearestEdgeOfItsFrame) {
  TDragDockObject object(W("c"));
  object.SetAutoFree(false);
  TDockDrag::Begin(&object, W("c")->mapToGlobal(QPoint(5, 5)));
  // An empty bar shows the window's undocked width from its outer edge.
  bar->PositionDockRect(&object);
  EXPECT_EQ(object.DockRect, QRect(bar->mapToGlobal(QPoint(0, 0)), QSize(150, 600)));
  ASSERT_TRUE(W("a")->ManualDock(bar));
  ASSERT_TRUE(W("b")->ManualDock(bar, W("a"), TAlign::Bottom));
  TCoolDockFrame* b = Frame("b");
  const QRect bounds = b->Bounds;
  struct Case {
    QPoint point;
    TAlign side;
    QRect rect;
  };
  const Case cases[] = {
      {bounds.topLeft() + QPoint(75, 5), TAlign::Top, QRect(bounds.left(), bounds.top(), 150, bounds.height() / 2)},
      {bounds.topLeft() + QPoint(145, 140), TAlign::Right, QRect(bounds.left() + 75, bounds.top(), 75, bounds.height())},
      {bounds.topLeft() + QPoint(2, 140), TAlign::Left, QRect(bounds.left(), bounds.top(), 75, bounds.height())},
  };
  for (const Case& c : cases) {
    TDockDrag::Begin(&object, bar->mapToGlobal(c.point));
    bar->PositionDockRect(&object);
    EXPECT_EQ(object.DropOnControl, W("b"));
    EXPECT_EQ(object.DropAlign, c.side);
    EXPECT_EQ(object.DockRect, QRect(bar->mapToGlobal(c.rect.topLeft()), c.rect.size()));
  }
  // Dropped there, the window goes to the right of b, under a.
  const QPoint over = bar->mapToGlobal(bounds.topLeft() + QPoint(145, 140));
  ASSERT_TRUE(TDockDrag::Over(&object, over, [] { return true; }));
  ASSERT_EQ(object.TargetSite(), static_cast<TDockControl*>(bar));
  TDockDrag::Finish(&object, over, true, true);
  EXPECT_EQ(W("c")->HostDockSite(), bar);
  ASSERT_TRUE(Frame("c"));
  EXPECT_EQ(Frame("c")->Parent, Frame("b")->Parent);
  EXPECT_EQ(Frame("c")->Parent->Orientation, TDockOrientation::SideBySide);
  EXPECT_EQ(W("c")->geometry(), QRect(77, bounds.top() + 12, 73, bounds.height() - 12));
}

TEST_F(CoolDockBarFixture, TheStoredArrangementComesBackAndABadOneChangesNothing) {
  DockThree();
  bar->Manager().Tree().MoveSplitter(Frame("b")->Parent, 222);
  bar->Manager().ApplyBounds();
  W("c")->hide();
  const std::string bytes = bar->SaveLayout();
  const QRect a = W("a")->geometry();

  // Another start: the windows float, the bar is empty as built.
  auto fresh = std::make_unique<QWidget>();
  fresh->setGeometry(0, 0, 800, 600);
  auto* other = new TCoolDockBar(fresh.get());
  other->SetAlign(TAlign::Left);
  other->setGeometry(0, 0, 0, 600);
  fresh->show();
  other->OnReloadDockedControl = [this](TCoolDockBar&, const std::string& name) -> TDockControl* {
    return windows.count(name) ? W(name) : nullptr;
  };
  for (const char* name : {"a", "b", "c"}) ASSERT_TRUE(W(name)->ManualFloat(QRect(500, 100, 150, 120)));
  W("c")->show();
  ASSERT_EQ(bar->width(), 0);

  for (size_t cut = 0; cut < bytes.size(); ++cut) {
    EXPECT_FALSE(other->LoadLayout(bytes.substr(0, cut))) << cut;
    EXPECT_EQ(other->width(), 0);
    EXPECT_EQ(other->Manager().Tree().Root(), nullptr);
  }
  ASSERT_TRUE(other->LoadLayout(bytes));
  EXPECT_EQ(other->width(), 154);
  for (const char* name : {"a", "b", "c"}) EXPECT_EQ(W(name)->HostDockSite(), other) << name;
  EXPECT_EQ(W("a")->geometry(), a);
  EXPECT_FALSE(W("c")->isVisibleTo(other));
  EXPECT_EQ(other->Manager().Tree().FrameOf(W("b"))->Parent->SplitterRect.top(), 222);
  EXPECT_EQ(other->SaveLayout(), bytes);
  windows.clear();
}

TEST_F(CoolDockBarFixture, AStoredWindowThatIsGoneIsSkippedAndAHugeWidthIsClamped) {
  DockThree();
  std::string bytes = bar->SaveLayout();
  // The stored width, 150, becomes 2^31 - 1.
  bytes.replace(4, 4, std::string("\xFF\xFF\xFF\x7F", 4));
  for (const char* name : {"a", "b", "c"}) ASSERT_TRUE(W(name)->ManualFloat(QRect(500, 100, 150, 120)));
  windows.erase("b");
  ASSERT_TRUE(bar->LoadLayout(bytes));
  EXPECT_EQ(bar->ContentSize().width(), 800);
  EXPECT_EQ(bar->width(), 804);
  ASSERT_TRUE(Frame("a") && Frame("c"));
  EXPECT_EQ(Frame("a")->Parent, Frame("c")->Parent);
  EXPECT_EQ(Frame("a")->Parent->Orientation, TDockOrientation::Stacked);
}

}  // namespace
}  // namespace qm
