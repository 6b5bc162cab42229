#include "platform/gui/DockControl.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QPointer>
#include <QTest>
#include <QWidget>

#include <optional>
#include <string>
#include <vector>

#include "platform/gui/DockDrag.h"
#include "platform/gui/DockManager.h"
#include "platform/gui/DockPreview.h"
#include "platform/gui/DragDockObject.h"
#include "platform/gui/DragManager.h"
#include "platform/gui/FloatHostTracker.h"
#include "platform/gui/MouseCapture.h"

namespace qm {
namespace {

using DockLog = std::vector<std::string>;

std::string DockName(const TDockControl* control);

// A dock site that writes down what it hears and can veto.
class DockTestSite : public QWidget, public TDockControl {
public:
  DockTestSite(std::string name, DockLog& log, QWidget* parent)
      : QWidget(parent), TDockControl(this), name(std::move(name)), log_(log) {
    DockSite = true;
    OnGetSiteInfo = TGetSiteInfoEvent::Of<&DockTestSite::SiteInfo>(this);
    OnDockOver = TDockOverEvent::Of<&DockTestSite::Over>(this);
    OnDockDrop = TDockDropEvent::Of<&DockTestSite::Drop>(this);
    OnUnDock = TUnDockEvent::Of<&DockTestSite::UnDock>(this);
  }

  const std::string name;
  bool canDock = true;
  bool allowUndock = true;
  bool accepts = true;
  // Pixels added to the influence rectangle on every side.
  int widen = 0;

private:
  void SiteInfo(TDockControl* /*sender*/, TDockControl* /*client*/, QRect& influence, QPoint /*mouse*/, bool& can) {
    influence.adjust(-widen, -widen, widen, widen);
    can = canDock;
  }
  void Over(TDockControl* /*sender*/, TDragDockObject* /*source*/, QPoint /*point*/, TDragState state, bool& accept) {
    // Moves come in numbers that depend on the platform's mouse events: only the changes count.
    if (state == TDragState::Enter) log_.push_back(name + " enter");
    if (state == TDragState::Leave) log_.push_back(name + " leave");
    accept = accepts;
  }
  void Drop(TDockControl* /*sender*/, TDragDockObject* /*source*/, QPoint /*point*/) {
    log_.push_back(name + " drop");
  }
  void UnDock(TDockControl* /*sender*/, TDockControl* /*client*/, TDockControl* newTarget, bool& allow) {
    log_.push_back(name + " undock to " + DockName(newTarget));
    allow = allowUndock;
  }

  DockLog& log_;
};

// The window a floating pane goes into.
class DockTestHost : public QWidget, public TDockControl {
public:
  DockTestHost() : QWidget(nullptr, Qt::Tool), TDockControl(this) {}
};

// A pane that is dragged to dock, from a press on it.
class DockTestPane : public QWidget, public TDockControl {
public:
  DockTestPane(DockLog& log, QWidget* parent) : QWidget(parent), TDockControl(this), log_(log) {
    DragKind = TDragKind::Dock;
    resize(60, 30);
    OnStartDock = TStartDockEvent::Of<&DockTestPane::StartDock>(this);
    OnEndDock = TEndDockEvent::Of<&DockTestPane::EndDock>(this);
  }

  bool immediate = false;

protected:
  void mousePressEvent(QMouseEvent* /*event*/) override { BeginDrag(immediate, -1); }

private:
  void StartDock(TDockControl* /*sender*/, TDragDockObject*& /*object*/) { log_.push_back("pane start"); }
  void EndDock(TDockControl* /*sender*/, TDockControl* target, QPoint /*point*/) {
    log_.push_back("pane end " + DockName(target));
  }

  DockLog& log_;
};

std::string DockName(const TDockControl* control) {
  if (!control) return "none";
  if (const auto* site = dynamic_cast<const DockTestSite*>(control)) return site->name;
  if (dynamic_cast<const DockTestHost*>(control)) return "host";
  return "other";
}

// A dock manager that writes down what its site asks of it.
class DockTestManager : public TDockManager {
public:
  explicit DockTestManager(DockLog& log) : log_(log) {}
  void BeginUpdate() override {}
  void EndUpdate() override {}
  QRect GetControlBounds(TDockControl* /*control*/) const override { return {}; }
  void InsertControl(TDockControl* control, TAlign insertAt, TDockControl* dropControl) override {
    log_.push_back("insert " + DockName(control) + " " + std::to_string(static_cast<int>(insertAt)) + " beside " +
                   (dropControl ? "a client" : "none"));
  }
  void LoadFromStream(TStream& /*stream*/) override {}
  void PaintSite(TCanvas& /*canvas*/) override {}
  void PositionDockRect(TDockControl* /*client*/, TDockControl* /*dropControl*/, TAlign /*dropAlign*/,
                        QRect& dockRect) override {
    dockRect = QRect(1, 2, 3, 4);
  }
  void RemoveControl(TDockControl* control) override { log_.push_back("remove " + DockName(control)); }
  void ResetBounds(bool /*force*/) override {}
  void SaveToStream(TStream& /*stream*/) override {}
  void SetReplacingControl(TDockControl* /*control*/) override {}

private:
  DockLog& log_;
};

// Two windows: the left one holds site A (its left 200 pixels) with the pane docked at its
// origin; the right one is filled by site B. Floating panes go into DockTestHost windows.
class DockDrag : public testing::Test {
protected:
  void SetUp() override {
    left.setGeometry(50, 50, 300, 150);
    a = new DockTestSite("A", log, &left);
    a->setGeometry(0, 0, 200, 150);
    right.setGeometry(500, 50, 300, 150);
    b = new DockTestSite("B", log, &right);
    b->setGeometry(0, 0, 300, 150);
    pane = new DockTestPane(log, a);
    ASSERT_TRUE(pane->ManualDock(a));
    pane->FloatHostFactory = [this](TDockControl&) -> TDockControl* {
      ++hostsMade;
      return new DockTestHost;
    };
    left.show();
    right.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&left));
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&right));
    log.clear();
  }
  void TearDown() override {
    if (TDragManager::Instance().DragSource()) QTest::keyClick(left.windowHandle(), Qt::Key_Escape);
    if (QGuiApplication::mouseButtons() != Qt::NoButton) QTest::mouseRelease(left.windowHandle(), Qt::LeftButton);
    TCaptureManager::Instance().ReleaseCapture();
    TFloatHostTracker::Instance().Cancel();
    TFloatHostTracker::Instance().SetPointerSource({});
    TFloatHostTracker::Instance().SetOriginSource({});
    // A pane that floats lives in a window of its own.
    if (pane && pane->HostDockSite() != a && pane->HostDockSite() != b) delete pane->window();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  }

  static void Press(QWidget& window, QPoint point) {
    QTest::mousePress(window.windowHandle(), Qt::LeftButton, {}, point);
  }
  static void Move(QWidget& window, QPoint point) { QTest::mouseMove(window.windowHandle(), point); }
  static void Release(QWidget& window, QPoint point) {
    QTest::mouseRelease(window.windowHandle(), Qt::LeftButton, {}, point);
  }
  QRect PaneOnScreen() const { return QRect(pane->mapToGlobal(QPoint(0, 0)), pane->size()); }

  // The pane floated at (600, 300), its tracker asking the test instead of the X server where
  // the pointer is (inside the pane, the button up) and where the window lies.
  TFloatHostTracker& FloatAskingTheTest() {
    TFloatHostTracker& tracker = TFloatHostTracker::Instance();
    tracker.SetPointerSource([this] { return pointer; });
    tracker.SetOriginSource([this](const QWidget*) { return std::optional<QPoint>(origin); });
    EXPECT_TRUE(pane->ManualFloat(QRect(600, 300, 60, 30)));
    return tracker;
  }
  TPointerState pointer{true, QPoint(610, 305), false};
  QPoint origin{600, 300};
  bool AllLetGo() const {
    return !TDragManager::Instance().DragSource() && !TCaptureManager::Instance().GetCapture() &&
           !QGuiApplication::overrideCursor() && TDockPreview::ShownRect().isEmpty();
  }

  DockLog log;
  QWidget left;
  QWidget right;
  DockTestSite* a = nullptr;
  DockTestSite* b = nullptr;
  QPointer<DockTestPane> pane;
  int hostsMade = 0;
};

TEST_F(DockDrag, ThePaneMovesLiveToTheSiteUnderThePointerWithTheNoticesInOrder) {
  QWidget* const widget = pane;
  Press(left, {10, 10});
  Move(right, {100, 50});
  // The site's rectangle: its origin with the pane's size; not floating.
  EXPECT_EQ(TDockPreview::ShownRect(), QRect(500, 50, 60, 30));
  auto* object = dynamic_cast<TDragDockObject*>(TDragManager::Instance().DragObject());
  ASSERT_NE(object, nullptr);
  EXPECT_EQ(object->TargetSite(), b);
  EXPECT_FALSE(object->Floating);
  Release(right, {100, 50});
  EXPECT_EQ(log, (DockLog{"pane start", "B enter", "B leave", "A undock to B", "B drop", "pane end B"}));
  EXPECT_EQ(pane.data(), widget);
  EXPECT_EQ(pane->parentWidget(), b);
  EXPECT_EQ(pane->HostDockSite(), b);
  EXPECT_TRUE(a->DockClients().empty());
  EXPECT_EQ(b->DockClients(), std::vector<TDockControl*>{pane});
  EXPECT_TRUE(pane->isVisible());
  EXPECT_TRUE(AllLetGo());
}

TEST_F(DockDrag, TheSitesInfluenceAndVetoDecideBetweenDockingAndFloating) {
  struct Row {
    const char* name;
    bool canDock;
    int widen;
    QPoint release;  // in the right window, whose left edge is B's
    bool docks;
  };
  const Row rows[] = {
      {"over the site", true, 0, {100, 50}, true},
      {"within the default ten pixels", true, 0, {-8, 50}, true},
      {"beyond them", true, 0, {-14, 50}, false},
      {"within a widened influence", true, 40, {-30, 50}, true},
      {"vetoed", false, 0, {100, 50}, false},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    ASSERT_TRUE(pane->ManualDock(a));
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    log.clear();
    b->canDock = row.canDock;
    b->widen = row.widen;
    Press(left, {10, 10});
    Move(right, row.release);
    const QPoint pointer = right.mapToGlobal(row.release);
    // Floating, the pane is held where it was grabbed (10, 10 into it).
    const QRect floating(pointer - QPoint(10, 10), QSize(60, 30));
    EXPECT_EQ(TDockPreview::ShownRect(), row.docks ? QRect(500, 50, 60, 30) : floating);
    Release(right, row.release);
    if (row.docks) {
      EXPECT_EQ(pane->HostDockSite(), b);
      EXPECT_EQ(log.back(), "pane end B");
    } else {
      ASSERT_NE(pane->HostDockSite(), nullptr);
      EXPECT_TRUE(pane->HostDockSite()->IsFloatHost());
      EXPECT_TRUE(pane->Floating());
      EXPECT_EQ(pane->window()->geometry(), floating);
      EXPECT_EQ(log, (DockLog{"pane start", "A undock to host", "pane end host"}));
    }
    EXPECT_TRUE(AllLetGo());
  }
}

TEST_F(DockDrag, EscapeOrALostCaptureCancelsAndLeavesThePaneWhereItWas) {
  for (const bool escape : {true, false}) {
    SCOPED_TRACE(escape ? "escape" : "capture lost");
    log.clear();
    Press(left, {10, 10});
    Move(right, {100, 50});
    EXPECT_FALSE(TDockPreview::ShownRect().isEmpty());
    if (escape)
      QTest::keyClick(right.windowHandle(), Qt::Key_Escape);
    else
      TCaptureManager::Instance().ReleaseCapture();
    EXPECT_TRUE(AllLetGo());
    Release(right, {100, 50});
    EXPECT_EQ(log, (DockLog{"pane start", "B enter", "B leave", "pane end none"}));
    EXPECT_EQ(pane->HostDockSite(), a);
    EXPECT_EQ(pane->parentWidget(), a);
  }
}

TEST_F(DockDrag, TheOldSiteCanRefuseToLetThePaneGo) {
  a->allowUndock = false;
  Press(left, {10, 10});
  Move(right, {100, 50});
  Release(right, {100, 50});
  EXPECT_EQ(log, (DockLog{"pane start", "B enter", "B leave", "A undock to B", "pane end none"}));
  EXPECT_EQ(pane->HostDockSite(), a);
  EXPECT_TRUE(AllLetGo());
}

TEST_F(DockDrag, NothingShowsBeforeTheThresholdAndAnImmediateDragShowsAtOnce) {
  Press(left, {10, 10});
  Move(left, {11, 11});
  EXPECT_TRUE(TDockPreview::ShownRect().isEmpty());
  Release(left, {11, 11});
  EXPECT_EQ(pane->HostDockSite(), a);
  EXPECT_EQ(log, (DockLog{"pane start", "pane end none"}));
  log.clear();
  pane->immediate = true;
  Press(left, {10, 10});
  // Over its own site: the site's rectangle.
  EXPECT_EQ(TDockPreview::ShownRect(), QRect(50, 50, 60, 30));
  Release(left, {10, 10});
  EXPECT_EQ(pane->HostDockSite(), a);
}

TEST_F(DockDrag, ThePreviewIsAFrameThatTakesNeitherPointerNorFocus) {
  TDockPreview::Show(QRect(100, 100, 80, 40), false);
  QWidget* preview = TDockPreview::Window();
  ASSERT_NE(preview, nullptr);
  EXPECT_TRUE(preview->windowFlags().testFlag(Qt::WindowTransparentForInput));
  EXPECT_TRUE(preview->windowFlags().testFlag(Qt::WindowDoesNotAcceptFocus));
  EXPECT_TRUE(preview->windowFlags().testFlag(Qt::WindowStaysOnTopHint));
  // No compositing manager here: only the frame belongs to the window.
  const QRegion mask = preview->mask();
  EXPECT_TRUE(mask.contains(QPoint(0, 0)));
  EXPECT_TRUE(mask.contains(QPoint(79, 39)));
  EXPECT_FALSE(mask.contains(QPoint(40, 20)));
  // A splitter's line is solid.
  TDockPreview::ShowBar(QRect(100, 100, 4, 80));
  EXPECT_TRUE(preview->mask().isEmpty());
  EXPECT_EQ(TDockPreview::ShownRect(), QRect(100, 100, 4, 80));
  TDockPreview::Hide();
  EXPECT_TRUE(TDockPreview::ShownRect().isEmpty());
}

TEST_F(DockDrag, SiteChoicePrefersTheInnermostAndSkipsHiddenDisabledAndTheFloatingWindow) {
  auto* inner = new DockTestSite("inner", log, b);
  inner->setGeometry(100, 0, 100, 150);
  inner->show();
  const QPoint overInner = right.mapToGlobal(QPoint(150, 50));
  EXPECT_EQ(TDockDrag::FindSite(pane, overInner), inner);
  inner->setEnabled(false);
  EXPECT_EQ(TDockDrag::FindSite(pane, overInner), b);
  inner->setEnabled(true);
  inner->hide();
  EXPECT_EQ(TDockDrag::FindSite(pane, overInner), b);
  // Not the pane's own insides, nor the window it floats in.
  auto* withinPane = new DockTestSite("within", log, pane);
  withinPane->setGeometry(0, 0, 60, 30);
  withinPane->show();
  EXPECT_EQ(TDockDrag::FindSite(pane, pane->mapToGlobal(QPoint(5, 5))), a);
  ASSERT_TRUE(pane->ManualFloat(QRect(600, 300, 60, 30)));
  auto* inHost = new DockTestSite("in host", log, pane->window());
  inHost->setGeometry(0, 0, 60, 30);
  EXPECT_EQ(TDockDrag::FindSite(pane, QPoint(610, 310)), nullptr);
}

TEST_F(DockDrag, ASiteHiddenByAToolWindowAtThePointerTakesNothing) {
  QWidget cover(&right, Qt::Tool);
  cover.setGeometry(550, 60, 100, 60);
  auto* onCover = new DockTestSite("cover", log, &cover);
  onCover->setGeometry(0, 0, 100, 60);
  cover.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&cover));
  const QPoint overCover(600, 90);
  EXPECT_EQ(TDockDrag::FindSite(pane, overCover), onCover);
  onCover->canDock = false;
  // B lies below the vetoing tool window: it is not where the pointer is.
  EXPECT_EQ(TDockDrag::FindSite(pane, overCover), nullptr);
  EXPECT_EQ(TDockDrag::FindSite(pane, QPoint(700, 150)), b);
}

TEST_F(DockDrag, ManualDockAndManualFloatMoveTheLiveWidgetAndTellTheDockManager) {
  DockTestManager manager(log);
  b->UseDockManager = true;
  b->DockManager = &manager;
  QWidget* const widget = pane;
  ASSERT_TRUE(pane->ManualDock(b, nullptr, TAlign::Left));
  EXPECT_EQ(pane.data(), widget);
  EXPECT_EQ(pane->parentWidget(), b);
  EXPECT_EQ(log, (DockLog{"A undock to B", "insert other 3 beside none"}));

  log.clear();
  ASSERT_TRUE(pane->ManualFloat(QRect(600, 300, 60, 30)));
  EXPECT_EQ(hostsMade, 1);
  TDockControl* host = pane->HostDockSite();
  ASSERT_NE(host, nullptr);
  EXPECT_TRUE(host->IsFloatHost());
  EXPECT_EQ(pane->window()->geometry(), QRect(600, 300, 60, 30));
  EXPECT_TRUE(pane->window()->isVisible());
  EXPECT_EQ(log, (DockLog{"B undock to host", "remove other"}));

  // Floating again moves the host it floats in.
  ASSERT_TRUE(pane->ManualFloat(QRect(650, 320, 60, 30)));
  EXPECT_EQ(hostsMade, 1);
  EXPECT_EQ(pane->HostDockSite(), host);
  EXPECT_EQ(pane->window()->pos(), QPoint(650, 320));

  // Docked into the host it floats in, it stays there and so does the host.
  QPointer<QWidget> hostWindow = pane->window();
  ASSERT_TRUE(pane->ManualDock(host));
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  ASSERT_FALSE(hostWindow.isNull());
  EXPECT_EQ(pane->HostDockSite(), host);

  // Docked back, the empty host goes.
  ASSERT_TRUE(pane->ManualDock(a));
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  EXPECT_TRUE(hostWindow.isNull());
  EXPECT_EQ(pane.data(), widget);
  b->DockManager = nullptr;
}

TEST_F(DockDrag, APaneDeletedWhileFloatingTakesItsEmptyHostAlong) {
  ASSERT_TRUE(pane->ManualFloat(QRect(600, 300, 60, 30)));
  QPointer<QWidget> hostWindow = pane->window();
  delete pane.data();
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  EXPECT_TRUE(hostWindow.isNull());
  // A site that goes takes its clients along and leaves no dangling site behind.
  auto* other = new DockTestPane(log, nullptr);
  ASSERT_TRUE(other->ManualDock(b));
  QPointer<DockTestPane> otherRef = other;
  delete b;
  b = nullptr;
  EXPECT_TRUE(otherRef.isNull());
  for (TDockControl* site : TDockControl::AllDockSites()) EXPECT_NE(site->DragWidget(), nullptr);
}

TEST_F(DockDrag, WithoutAFloatHostThePaneFloatsAsAToolWindowOfItsOwn) {
  pane->FloatHostFactory = nullptr;
  ASSERT_TRUE(pane->ManualFloat(QRect(600, 300, 60, 30)));
  EXPECT_EQ(pane->HostDockSite(), nullptr);
  EXPECT_TRUE(pane->isWindow());
  EXPECT_EQ(pane->windowType(), Qt::Tool);
  EXPECT_EQ(pane->parentWidget(), &left);
  EXPECT_TRUE(pane->Floating());
  EXPECT_EQ(pane->geometry(), QRect(600, 300, 60, 30));
  ASSERT_TRUE(pane->ManualDock(b));
  EXPECT_FALSE(pane->isWindow());
  EXPECT_EQ(pane->parentWidget(), b);
}

TEST_F(DockDrag, AHostMovedWithTheButtonDownPreviewsTheSiteAndDocksOnRelease) {
  TPointerState pointer{true, QPoint(700, 100), true};
  TFloatHostTracker& tracker = TFloatHostTracker::Instance();
  tracker.SetPointerSource([&] { return pointer; });
  ASSERT_TRUE(pane->ManualFloat(QRect(600, 300, 60, 30)));
  QWidget* hostWindow = pane->window();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(hostWindow));
  log.clear();
  // The window manager moves the host; its move events come from the platform.
  hostWindow->windowHandle()->setPosition(620, 310);
  QCoreApplication::processEvents();
  ASSERT_EQ(tracker.TrackedHost(), pane->HostDockSite());
  EXPECT_EQ(TDockPreview::ShownRect(), QRect(500, 50, 60, 30));
  pointer.Pos = QPoint(700, 600);  // over nothing: the window itself shows where it floats
  tracker.Poll();
  EXPECT_TRUE(TDockPreview::ShownRect().isEmpty());
  pointer.Pos = QPoint(700, 100);
  tracker.Poll();
  pointer.LeftButton = false;
  tracker.Poll();
  EXPECT_EQ(tracker.TrackedHost(), nullptr);
  EXPECT_EQ(pane->HostDockSite(), b);
  EXPECT_EQ(log, (DockLog{"pane start", "B enter", "B leave", "B enter", "B leave", "B drop", "pane end B"}));
  EXPECT_TRUE(TDockPreview::ShownRect().isEmpty());
}

TEST_F(DockDrag, APointerOnTheHostFollowsAMoveTheWindowManagerReportsOnlyAtItsEnd) {
  TFloatHostTracker& tracker = FloatAskingTheTest();
  QWidget* hostWindow = pane->window();
  TDockControl* host = pane->HostDockSite();
  log.clear();
  // The pointer leaves the client area for the caption: the server is asked from now on.
  QEvent leave(QEvent::Leave);
  QCoreApplication::sendEvent(hostWindow, &leave);
  EXPECT_EQ(tracker.WatchedHost(), host);
  tracker.Poll();
  pointer.LeftButton = true;
  tracker.Poll();  // pressed, the window still in place
  EXPECT_EQ(tracker.TrackedHost(), nullptr);
  pointer.Pos = QPoint(700, 100);
  origin = QPoint(690, 95);
  tracker.Poll();
  EXPECT_EQ(tracker.TrackedHost(), host);
  EXPECT_EQ(TDockPreview::ShownRect(), QRect(500, 50, 60, 30));
  pointer.LeftButton = false;
  tracker.Poll();
  EXPECT_EQ(pane->HostDockSite(), b);
  EXPECT_EQ(log, (DockLog{"pane start", "B enter", "B leave", "B drop", "pane end B"}));
  EXPECT_EQ(tracker.WatchedHost(), nullptr);
}

// The window manager may report where it put the window only after the button came up: a press
// where the last move let go, the pointer never moved, is followed all the same.
TEST_F(DockDrag, APressWhereTheLastMoveLetGoIsFollowedBeforeTheWindowManagerReportsThePlace) {
  TFloatHostTracker& tracker = FloatAskingTheTest();
  TDockControl* host = pane->HostDockSite();
  QEvent leave(QEvent::Leave);
  QCoreApplication::sendEvent(pane->window(), &leave);
  tracker.Poll();
  pointer.LeftButton = true;
  tracker.Poll();
  // Moved over nothing and let go there.
  pointer.Pos = QPoint(710, 605);
  origin = QPoint(700, 600);
  tracker.Poll();
  ASSERT_EQ(tracker.TrackedHost(), host);
  pointer.LeftButton = false;
  tracker.Poll();
  ASSERT_EQ(tracker.TrackedHost(), nullptr);
  ASSERT_EQ(pane->HostDockSite(), host);
  tracker.Poll();
  EXPECT_EQ(tracker.WatchedHost(), host);
  pointer.LeftButton = true;
  tracker.Poll();
  pointer.Pos = QPoint(700, 100);
  origin = QPoint(690, 95);
  tracker.Poll();
  EXPECT_EQ(tracker.TrackedHost(), host);
  pointer.LeftButton = false;
  tracker.Poll();
  EXPECT_EQ(pane->HostDockSite(), b);
}

// A quick move by the caption can be over before the tracker first looks with the button down,
// the pointer then held still over the site: the first look already follows, on the way there
// from the desktop and again on the way back.
TEST_F(DockDrag, AQuickMoveOverBeforeTheFirstLookWithTheButtonDownIsFollowed) {
  TFloatHostTracker& tracker = FloatAskingTheTest();
  TDockControl* host = pane->HostDockSite();
  log.clear();
  // Pressed and moved between the pointer leaving for the caption and the first look.
  QEvent leave(QEvent::Leave);
  QCoreApplication::sendEvent(pane->window(), &leave);
  pointer = {true, QPoint(700, 100), true};
  origin = QPoint(690, 105);
  tracker.Poll();
  ASSERT_EQ(tracker.TrackedHost(), host);
  EXPECT_EQ(TDockPreview::ShownRect(), QRect(500, 50, 60, 30));
  // Over nothing and let go: it stays floating there, still watched.
  pointer.Pos = QPoint(710, 605);
  origin = QPoint(700, 600);
  tracker.Poll();
  pointer.LeftButton = false;
  tracker.Poll();
  ASSERT_EQ(tracker.TrackedHost(), nullptr);
  ASSERT_EQ(pane->HostDockSite(), host);
  tracker.Poll();
  ASSERT_EQ(tracker.WatchedHost(), host);
  // Pressed again and moved over B between two looks.
  pointer = {true, QPoint(700, 100), true};
  origin = QPoint(690, 105);
  tracker.Poll();
  ASSERT_EQ(tracker.TrackedHost(), host);
  pointer.LeftButton = false;
  tracker.Poll();
  EXPECT_EQ(pane->HostDockSite(), b);
  EXPECT_EQ(log, (DockLog{"pane start", "B enter", "B leave", "pane end none", "pane start", "B enter", "B leave",
                          "B drop", "pane end B"}));
}

TEST_F(DockDrag, APointerThatLeavesTheHostWithoutPressingStopsTheAsking) {
  TPointerState pointer{true, QPoint(610, 305), false};
  TFloatHostTracker& tracker = TFloatHostTracker::Instance();
  tracker.SetPointerSource([&] { return pointer; });
  ASSERT_TRUE(pane->ManualFloat(QRect(600, 300, 60, 30)));
  QEvent leave(QEvent::Leave);
  QCoreApplication::sendEvent(pane->window(), &leave);
  ASSERT_NE(tracker.WatchedHost(), nullptr);
  pointer.Pos = QPoint(900, 600);
  tracker.Poll();
  EXPECT_EQ(tracker.WatchedHost(), nullptr);
  // Back into the client area, likewise.
  QCoreApplication::sendEvent(pane->window(), &leave);
  QEvent enter(QEvent::Enter);
  QCoreApplication::sendEvent(pane->window(), &enter);
  EXPECT_EQ(tracker.WatchedHost(), nullptr);
}

TEST_F(DockDrag, APaneFloatingOnItsOwnDocksWhenTheWindowManagerMovesIt) {
  pane->FloatHostFactory = nullptr;
  TPointerState pointer{true, QPoint(700, 100), true};
  TFloatHostTracker& tracker = TFloatHostTracker::Instance();
  tracker.SetPointerSource([&] { return pointer; });
  ASSERT_TRUE(pane->ManualFloat(QRect(600, 300, 60, 30)));
  ASSERT_TRUE(QTest::qWaitForWindowExposed(pane));
  log.clear();
  pane->windowHandle()->setPosition(620, 310);
  QCoreApplication::processEvents();
  ASSERT_EQ(tracker.TrackedHost(), pane);
  EXPECT_EQ(TDockPreview::ShownRect(), QRect(500, 50, 60, 30));
  pointer.LeftButton = false;
  tracker.Poll();
  EXPECT_EQ(pane->HostDockSite(), b);
  EXPECT_FALSE(pane->isWindow());
  EXPECT_EQ(log, (DockLog{"pane start", "B enter", "B leave", "B drop", "pane end B"}));
}

TEST_F(DockDrag, AHostSizedByItsLeftOrTopBorderIsNotTakenForAMove) {
  TPointerState pointer{true, QPoint(700, 100), true};
  QPoint origin(600, 300);
  TFloatHostTracker& tracker = TFloatHostTracker::Instance();
  tracker.SetPointerSource([&] { return pointer; });
  tracker.SetOriginSource([&](const QWidget*) { return std::optional<QPoint>(origin); });
  ASSERT_TRUE(pane->ManualFloat(QRect(600, 300, 60, 30)));
  QWidget* hostWindow = pane->window();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(hostWindow));
  // Reported as it goes: the left border dragged moves and sizes the window at once.
  hostWindow->windowHandle()->setGeometry(QRect(580, 300, 80, 30));
  QCoreApplication::processEvents();
  EXPECT_EQ(tracker.TrackedHost(), nullptr);
  EXPECT_TRUE(TDockPreview::ShownRect().isEmpty());
  // Found by asking: the window's place changes, and so does its size.
  pointer.LeftButton = false;
  QEvent leave(QEvent::Leave);
  QCoreApplication::sendEvent(hostWindow, &leave);
  tracker.Poll();
  pointer.LeftButton = true;
  tracker.Poll();
  hostWindow->resize(100, 30);
  origin = QPoint(560, 300);
  tracker.Poll();
  EXPECT_EQ(tracker.TrackedHost(), nullptr);
  EXPECT_TRUE(pane->Floating());
}

TEST_F(DockDrag, AHostMovedWithoutTheButtonOrWithAVetoStaysFloating) {
  TPointerState pointer{true, QPoint(700, 100), false};
  TFloatHostTracker& tracker = TFloatHostTracker::Instance();
  tracker.SetPointerSource([&] { return pointer; });
  ASSERT_TRUE(pane->ManualFloat(QRect(600, 300, 60, 30)));
  QWidget* hostWindow = pane->window();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(hostWindow));
  hostWindow->windowHandle()->setPosition(620, 310);
  QCoreApplication::processEvents();
  EXPECT_EQ(tracker.TrackedHost(), nullptr);
  pointer.LeftButton = true;
  b->canDock = false;
  hostWindow->windowHandle()->setPosition(640, 320);
  QCoreApplication::processEvents();
  ASSERT_NE(tracker.TrackedHost(), nullptr);
  EXPECT_TRUE(TDockPreview::ShownRect().isEmpty());
  pointer.LeftButton = false;
  tracker.Poll();
  EXPECT_TRUE(pane->Floating());
  EXPECT_EQ(pane->window(), hostWindow);
}

}  // namespace
}  // namespace qm
