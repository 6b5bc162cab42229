// The tab strip's selection and its notices, the keyboard and the mouse, scrolling by the held
// arrow buttons, hot tracking and hints.
#include "ui/FakeTab.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QHelpEvent>
#include <QEnterEvent>
#include <QKeyEvent>
#include <QTest>

#include <string>
#include <utility>
#include <vector>

#include "platform/gui/TickClock.h"
#include "tests/ui/FakeTabFixture.h"
#include "ui/PageButton.h"

namespace qm {
namespace {

using test::TStripHolder;

// What the strip told its owner, as "changing" and "change N".
class TNoticeLog {
public:
  // Both handlers hold a pointer to this log, so it has to stay at one address for as long as the
  // strip may raise notices.
  explicit TNoticeLog(TCustomFakeTab& strip) {
    strip.OnChanging = [this](TCustomFakeTab&, bool& allow) {
      // The entry is written before the answer is given, so a refused change still leaves
      // "changing" in the log.
      entries.push_back("changing");
      allow = allowChange;
    };
    strip.OnChange = [this](TCustomFakeTab& sender) {
      // The number is read from the strip while the notice runs, so "change 1" also proves that
      // the new index is already in place when OnChange is raised.
      entries.push_back("change " + std::to_string(sender.TabIndex()));
    };
  }
  // Hands over the entries and leaves the log empty, so each expectation covers only what happened
  // since the previous Take.
  std::vector<std::string> Take() { return std::exchange(entries, {}); }

  std::vector<std::string> entries;
  // The answer given to the strip's next questions; a test may switch it between two steps.
  bool allowChange = true;
};

using Notices = std::vector<std::string>;

// Follows the selection through adding, deleting, renaming and out-of-range indexes. Each step
// starts from the state the one before it left, so the order of the steps matters.
TEST(FakeTabSelection, TheFirstTabAddedIsSelectedAndANewLastTabReplacesADeletedOne) {
  TStripHolder holder;
  TFakeTab& strip = *holder.strip;
  EXPECT_EQ(strip.TabIndex(), -1);
  EXPECT_EQ(strip.ScrollTabIndex(), 0);
  EXPECT_TRUE(strip.PrevButton().isHidden());
  TNoticeLog log(strip);

  strip.AddTab("a.pl");
  EXPECT_EQ(strip.TabIndex(), 0);
  EXPECT_EQ(log.Take(), (Notices{"changing", "change 0"}));

  strip.SetTabs({"a", "b", "c", "d"});
  // Drops the notices of SetTabs, which this test does not check.
  log.Take();
  strip.SetTabIndex(1);
  EXPECT_EQ(log.Take(), (Notices{"changing", "change 1"}));
  strip.DeleteTab(0);  // a tab before the selection: the same number, now "c"
  EXPECT_EQ(strip.TabIndex(), 1);
  EXPECT_EQ(log.Take(), Notices{});

  // Three tabs are left, b, c and d, so index 2 is the last one. Deleting it below leaves no tab
  // 2, and the selection falls back to 1 with a full pair of notices.
  strip.SetTabIndex(2);
  log.Take();
  strip.DeleteTab(2);  // the selected last tab
  EXPECT_EQ(strip.TabIndex(), 1);
  EXPECT_EQ(log.Take(), (Notices{"changing", "change 1"}));
  strip.SetTabCaption(1, "renamed");  // the last tab stays selected and is re-selected
  EXPECT_EQ(log.Take(), (Notices{"changing", "change 1"}));
  // Renaming a tab that is not selected raises the same pair, because the selected tab is still
  // the last one.
  strip.SetTabCaption(0, "first");
  EXPECT_EQ(log.Take(), (Notices{"changing", "change 1"}));

  strip.SetTabIndex(1);  // the same tab again: asked, not changed
  EXPECT_EQ(log.Take(), (Notices{"changing"}));
  // An index past the end is asked about but leaves tab 1 selected without a change notice, while
  // a negative one clears the selection and is reported as -1. Together they make the three
  // entries checked below.
  strip.SetTabIndex(7);
  EXPECT_EQ(strip.TabIndex(), 1);
  strip.SetTabIndex(-5);
  EXPECT_EQ(strip.TabIndex(), -1);
  EXPECT_EQ(log.Take(), (Notices{"changing", "changing", "change -1"}));

  strip.ClearTabs();
  EXPECT_EQ(strip.TabIndex(), -1);
  EXPECT_TRUE(strip.PrevButton().isHidden());
}

// With the owner refusing, the setter, a mouse press and an arrow key must each ask once and leave
// tab 1 selected.
TEST(FakeTabSelection, ARefusalKeepsTheTabAgainstTheSetterTheMouseTheKeysAndAListChange) {
  TStripHolder holder;
  TFakeTab& strip = *holder.strip;
  strip.SetTabs({"a", "b", "c"});
  strip.SetTabIndex(1);
  TNoticeLog log(strip);
  log.allowChange = false;

  strip.SetTabIndex(0);
  EXPECT_EQ(strip.TabIndex(), 1);
  holder.Mouse(strip, QEvent::MouseButtonPress, QPoint(100, 5));  // tab 2
  holder.Mouse(strip, QEvent::MouseButtonRelease, QPoint(100, 5));
  EXPECT_EQ(strip.TabIndex(), 1);
  QTest::keyClick(&strip, Qt::Key_Right);
  EXPECT_EQ(strip.TabIndex(), 1);
  // Three attempts, three questions and no "change"; the mouse release adds no question of its
  // own.
  EXPECT_EQ(log.Take(), (Notices{"changing", "changing", "changing"}));

  strip.SetTabIndex(2);
  // The refusal must hold here, or the permitted change to tab 2 that follows would prove nothing.
  ASSERT_EQ(strip.TabIndex(), 1);
  log.allowChange = true;
  strip.SetTabIndex(2);
  log.allowChange = false;
  strip.SetTabCaption(2, "renamed");  // the re-selection of the last tab is refused
  EXPECT_EQ(strip.TabIndex(), 2);
}

// The keys that move the selection depend on the side the strip is on: left and right for a strip
// at the top, up and down for one at the right.
TEST(FakeTabSelection, ArrowKeysAlongTheStripMoveTheSelection) {
  struct Row {
    TTabPosition side;
    // The keys towards the first tab and towards the last, and one at right angles to the strip,
    // which must do nothing.
    Qt::Key back, on, across;
  };
  for (const Row& row : {Row{TTabPosition::Top, Qt::Key_Left, Qt::Key_Right, Qt::Key_Down},
                         Row{TTabPosition::Right, Qt::Key_Up, Qt::Key_Down, Qt::Key_Left}}) {
    TStripHolder holder(row.side);
    TFakeTab& strip = *holder.strip;
    strip.SetTabs({"a", "b", "c"});
    // At the first tab the back key stays at 0 and does not wrap round to the last.
    QTest::keyClick(&strip, row.back);
    EXPECT_EQ(strip.TabIndex(), 0);
    // Three presses for two steps: 0 to 1, 1 to 2, and the third finds no further tab and stays at
    // 2.
    QTest::keyClick(&strip, row.on);
    QTest::keyClick(&strip, row.on);
    QTest::keyClick(&strip, row.on);
    EXPECT_EQ(strip.TabIndex(), 2);
    QTest::keyClick(&strip, row.across);
    EXPECT_EQ(strip.TabIndex(), 2);
    QTest::keyClick(&strip, row.back);
    EXPECT_EQ(strip.TabIndex(), 1);
  }
}

TEST(FakeTabSelection, APressSelectsTheTabUnderItOrFocusesTheStripOnTheSelectedOne) {
  TStripHolder holder;
  TFakeTab& strip = *holder.strip;
  strip.SetTabs(test::Captions(6));
  // The page below the strip has the focus.
  QWidget* page = new QWidget(holder.host.get());
  page->setFocusPolicy(Qt::StrongFocus);
  page->show();
  holder.host->activateWindow();
  // A widget has the keyboard focus only in an active window, so the wait has to come before the
  // page is given the focus.
  ASSERT_TRUE(QTest::qWaitForWindowActive(holder.host.get()));
  page->setFocus();
  ASSERT_TRUE(page->hasFocus());
  // The first press lands on tab 1, which is not selected yet: it selects the tab and leaves the
  // focus with the page.
  holder.Mouse(strip, QEvent::MouseButtonPress, QPoint(50, 5));
  EXPECT_EQ(strip.TabIndex(), 1);
  EXPECT_FALSE(strip.hasFocus());
  holder.Mouse(strip, QEvent::MouseButtonRelease, QPoint(50, 5));
  // The same point again, now on the selected tab, so this press moves the focus to the strip. The
  // check below waits, as the focus may arrive through the event loop.
  holder.Mouse(strip, QEvent::MouseButtonPress, QPoint(50, 5));
  holder.Mouse(strip, QEvent::MouseButtonRelease, QPoint(50, 5));
  EXPECT_EQ(strip.TabIndex(), 1);
  EXPECT_TRUE(QTest::qWaitFor([&] { return strip.hasFocus(); }));
  // Below the band, and the right button, select nothing.
  holder.Mouse(strip, QEvent::MouseButtonPress, QPoint(100, 19));
  // The left button would select tab 2 at this point, so only the choice of button keeps the
  // selection at 1.
  holder.Mouse(strip, QEvent::MouseButtonPress, QPoint(100, 5), Qt::RightButton);
  EXPECT_EQ(strip.TabIndex(), 1);
  // The first 2 pixels of a scrolled strip belong to the tab before the first one shown.
  strip.SetScrollTabIndex(3);
  // With tab 3 shown first, x = 1 counts as tab 2. Selecting it also scrolls the strip back to 2,
  // so the selected tab comes into view.
  holder.Mouse(strip, QEvent::MouseButtonPress, QPoint(1, 5));
  EXPECT_EQ(strip.TabIndex(), 2);
  EXPECT_EQ(strip.ScrollTabIndex(), 2);
}

TEST(FakeTabScroll, AHeldButtonScrollsAtOnceAfterHalfASecondAndThenEvery50Ms) {
  // Time moves only when the test calls Advance, so the repeat delays can be checked to the
  // millisecond.
  TManualTickClock clock;
  TStripHolder holder;
  TFakeTab& strip = *holder.strip;
  strip.SetTabs(test::Captions(10));  // scrolls up to 7
  TPageButton& next = strip.NextButton();
  const QPoint inside(5, 5), outside(30, 5);
  // The press itself scrolls one tab, from 0 to 1, before time has passed.
  holder.Mouse(next, QEvent::MouseButtonPress, inside);
  EXPECT_TRUE(next.Pushed());
  EXPECT_EQ(strip.ScrollTabIndex(), 1);
  // One millisecond short of the first delay and then exactly on it; the 49 and 1 below do the
  // same for the 50 ms repeat.
  clock.Advance(499);
  EXPECT_EQ(strip.ScrollTabIndex(), 1);
  clock.Advance(1);
  EXPECT_EQ(strip.ScrollTabIndex(), 2);
  clock.Advance(49);
  EXPECT_EQ(strip.ScrollTabIndex(), 2);
  clock.Advance(1);
  EXPECT_EQ(strip.ScrollTabIndex(), 3);
  // Off the button the repeats pause; back on it they go on at 50 ms.
  holder.Mouse(next, QEvent::MouseMove, outside);
  EXPECT_FALSE(next.Pushed());
  EXPECT_TRUE(next.Tracking());
  // Ten repeats would fit into this time, yet none may happen while the pointer is off the button.
  clock.Advance(500);
  EXPECT_EQ(strip.ScrollTabIndex(), 3);
  holder.Mouse(next, QEvent::MouseMove, inside);
  EXPECT_TRUE(next.Pushed());
  // Two repeats of 50 ms take the index from 3 to 5; a new half-second delay would have left it at
  // 3.
  clock.Advance(100);
  EXPECT_EQ(strip.ScrollTabIndex(), 5);
  clock.Advance(1000);  // held at the end: no further
  EXPECT_EQ(strip.ScrollTabIndex(), 7);
  holder.Mouse(next, QEvent::MouseButtonRelease, inside);
  EXPECT_FALSE(next.Tracking());
  EXPECT_EQ(next.RepeatInterval(), 0u);

  TPageButton& prev = strip.PrevButton();
  holder.Mouse(prev, QEvent::MouseButtonPress, inside);
  // The press scrolls from 7 to 6, the repeat at 500 ms to 5 and the one at 550 ms to 4.
  clock.Advance(550);
  EXPECT_EQ(strip.ScrollTabIndex(), 4);
  holder.Mouse(prev, QEvent::MouseButtonRelease, inside);
  // After the release the clock runs on without another step.
  clock.Advance(1000);
  EXPECT_EQ(strip.ScrollTabIndex(), 4);
}

// Hands a press to the button itself, as Qt gives a disabled widget's presses to its parent.
class TOpenButton : public TPageButton {
public:
  using TPageButton::mousePressEvent;
};

TEST(FakeTabScroll, ADisabledButtonOrAnotherButtonDoesNotClick) {
  TManualTickClock clock;
  TOpenButton button;
  int clicks = 0;
  button.OnClick = [&] { ++clicks; };
  test::TStripHolder holder;
  // The button is still enabled here, so this press tests the right mouse button alone.
  holder.Mouse(button, QEvent::MouseButtonPress, QPoint(3, 3), Qt::RightButton);
  button.setEnabled(false);
  QMouseEvent press(QEvent::MouseButtonPress, QPointF(3, 3), QPointF(3, 3), Qt::LeftButton, Qt::LeftButton,
                    Qt::NoModifier);
  // Called directly because a press sent through Qt would not reach the handler of a disabled
  // widget.
  button.mousePressEvent(&press);
  // Long enough for the half-second delay and repeats after it, so a press that wrongly started
  // them would show up in clicks.
  clock.Advance(1000);
  EXPECT_EQ(clicks, 0);
  EXPECT_FALSE(button.Tracking());
}

TEST(FakeTabHot, TheTabUnderTheMouseIsHotWhileHotTrackingIsOn) {
  TStripHolder holder;
  TFakeTab& strip = *holder.strip;
  strip.SetTabs(test::Captions(3));
  holder.Mouse(strip, QEvent::MouseMove, QPoint(50, 5), Qt::NoButton);
  EXPECT_EQ(strip.HotIndex(), -1);  // not tracking
  strip.SetHotTrack(true);
  // Hot tracking does not pick up a resting pointer by itself in this test; the enter event
  // carries the position that makes tab 1 hot.
  QEnterEvent enter(QPointF(50, 5), QPointF(50, 5), QPointF(strip.mapToGlobal(QPoint(50, 5))));
  QApplication::sendEvent(&strip, &enter);
  EXPECT_TRUE(strip.MouseInside());
  EXPECT_EQ(strip.HotIndex(), 1);
  holder.Mouse(strip, QEvent::MouseMove, QPoint(100, 5), Qt::NoButton);
  EXPECT_EQ(strip.HotIndex(), 2);
  // Beyond the third tab, so no tab is hot although the pointer is still on the strip.
  holder.Mouse(strip, QEvent::MouseMove, QPoint(160, 5), Qt::NoButton);
  EXPECT_EQ(strip.HotIndex(), -1);
  // Makes tab 0 hot first, so that the leave event has something to clear.
  holder.Mouse(strip, QEvent::MouseMove, QPoint(10, 5), Qt::NoButton);
  QEvent leave(QEvent::Leave);
  QApplication::sendEvent(&strip, &leave);
  EXPECT_FALSE(strip.MouseInside());
  EXPECT_EQ(strip.HotIndex(), -1);
}

TEST(FakeTabHot, TheOwnerWritesTheHintOfTheTabUnderThePointer) {
  TStripHolder holder;
  TFakeTab& strip = *holder.strip;
  strip.SetTabs({"a.pl", "b.pl"});
  std::vector<int> asked;
  strip.OnHint = [&](TCustomFakeTab& sender, THintInfo& info, bool& canShow) {
    const int tab = sender.IndexOfTabAt(info.CursorPos.x(), info.CursorPos.y());
    asked.push_back(tab);
    // The strip asks its owner even where there is no tab, and the owner then declines the hint.
    if (tab < 0) canShow = false;
    info.HintStr = QStringLiteral("hint");
  };
  // The first point is on tab 1, the second lies past both tabs; hence the 1 and -1 expected
  // below.
  for (QPoint point : {QPoint(50, 5), QPoint(150, 5)}) {
    QHelpEvent help(QEvent::ToolTip, point, strip.mapToGlobal(point));
    QApplication::sendEvent(&strip, &help);
  }
  EXPECT_EQ(asked, (std::vector<int>{1, -1}));
}

}  // namespace
}  // namespace qm
