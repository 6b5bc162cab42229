// Tabs dragged with the real mouse within a strip and onto a strip in another window.
#include "ui/FakeTab.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QGuiApplication>
#include <QTest>
#include <QWidget>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/gui/DragManager.h"
#include "platform/gui/MouseCapture.h"
#include "tests/ui/FakeTabFixture.h"

namespace qm {
namespace {

using Log = std::vector<std::string>;

// Two windows side by side, each with a strip of three tabs 44 pixels long at its top.
class FakeTabDrag : public testing::Test {
protected:
  void SetUp() override {
    for (int i = 0; i < 2; ++i) {
      QWidget& window = windows[i];
      // The windows cover x 50 to 300 and 400 to 650, which leaves a gap of 100 pixels where a tab
      // can be let go over neither.
      window.setGeometry(50 + 350 * i, 50, 250, 100);
      TFakeTab* strip = new TFakeTab(&window);
      strip->setObjectName(i == 0 ? "L" : "R");
      strip->SetTabWidth(test::kTabLength);
      strip->SetTabHeight(test::kDepth - TCustomFakeTab::kStripExtra);
      strip->resize(250, strip->height());
      strip->SetTabs({"a", "b", "c"});
      strip->SetTabDrag(true);
      Listen(*strip);
      strips[i] = strip;
      window.show();
      // The window must be on screen before mouse events are sent to it.
      ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    }
  }
  // A test that stops halfway can leave a drag, a pressed button or a capture behind. These are
  // shared by the whole program, so they are cleared here before the next test.
  void TearDown() override {
    if (TDragManager::Instance().DragSource()) QTest::keyClick(windows[0].windowHandle(), Qt::Key_Escape);
    if (QGuiApplication::mouseButtons() != Qt::NoButton)
      QTest::mouseRelease(windows[0].windowHandle(), Qt::LeftButton);
    TCaptureManager::Instance().ReleaseCapture();
  }

  static std::string Name(const QObject* object) {
    return object ? object->objectName().toStdString() : std::string("none");
  }
  void Listen(TFakeTab& strip) {
    // canDrag is the strip's question to its owner; setting it to false stops the drag before it
    // begins.
    strip.OnTabStartDrag = [this](TCustomFakeTab& sender, int index, bool& canDrag) {
      log.push_back(Name(&sender) + " start " + std::to_string(index));
      canDrag = allowDrag;
    };
    strip.OnTabDragDrop = [this](TCustomFakeTab& sender, int target, TCustomFakeTab& source, int index) {
      log.push_back(Name(&sender) + " drop at " + std::to_string(target) + " from " + Name(&source) + " " +
                    std::to_string(index));
      // Runs after the log line because onDrop may delete the source, whose name that line needs.
      if (onDrop) onDrop(sender, target, source, index);
    };
    strip.OnTabEndDrag = [this](TCustomFakeTab& sender, int index, QObject* target, int targetIndex) {
      log.push_back(Name(&sender) + " end " + std::to_string(index) + " on " + Name(target) + " at " +
                    std::to_string(targetIndex));
    };
  }
  // Presses in window `from`, moves past the drag distance, then over `to` at `along`, and
  // lets go there.
  void Drag(int from, int fromAlong, int to, int toAlong) {
    QWindow* source = windows[from].windowHandle();
    QTest::mousePress(source, Qt::LeftButton, {}, QPoint(fromAlong, 5));
    // Moves downwards, so the drag begins without changing the place along the strip.
    QTest::mouseMove(source, QPoint(fromAlong, 5 + QApplication::startDragDistance() + 2));
    // Mouse events keep going to the window where the button was pressed, so the target is given
    // in that window's coordinates: 120 along the right strip is x 470 in the left window.
    const QPoint target = windows[from].mapFromGlobal(windows[to].mapToGlobal(QPoint(toAlong, 5)));
    QTest::mouseMove(source, target);
    // Read before the release, since the mark is gone once the drag has ended.
    dropMarkSeen = strips[to]->DropIndex();
    QTest::mouseRelease(source, Qt::LeftButton, {}, target);
  }

  QWidget windows[2];
  TFakeTab* strips[2] = {};
  Log log;
  bool allowDrag = true;
  // -2 is neither a place nor the -1 for no mark, so it shows that no drag has run yet.
  int dropMarkSeen = -2;
  std::function<void(TCustomFakeTab&, int, TCustomFakeTab&, int)> onDrop;
};

TEST_F(FakeTabDrag, WithinAStripATabIsRefusedOnItselfAndJustBehindIt) {
  struct Row {
    const char* name;
    int from, to;  // along the strip
    Log expected;
    int mark;
  };
  // Tabs at 2, 46 and 90.
  const Row rows[] = {
      {"onto its own first half", 50, 60, {"L start 1", "L end 1 on none at -1"}, -1},
      {"onto its own second half", 50, 80, {"L start 1", "L end 1 on none at -1"}, -1},
      {"onto the first half of the next", 50, 95, {"L start 1", "L end 1 on none at -1"}, -1},
      {"onto the second half of the next", 50, 120, {"L start 1", "L drop at 3 from L 1", "L end 1 on L at 3"}, 3},
      {"before the first", 50, 10, {"L start 1", "L drop at 0 from L 1", "L end 1 on L at 0"}, 0},
      {"beyond the last", 10, 200, {"L start 0", "L drop at 3 from L 0", "L end 0 on L at 3"}, 3},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    log.clear();
    Drag(0, row.from, 0, row.to);
    EXPECT_EQ(log, row.expected);
    EXPECT_EQ(dropMarkSeen, row.mark);
    EXPECT_EQ(strips[0]->DropIndex(), -1);
    EXPECT_FALSE(TDragManager::Instance().DragSource());
  }
}

TEST_F(FakeTabDrag, ATabGoesToAnotherWindowsStripAnywhere) {
  struct Row {
    const char* name;
    int to;
    int target;
  };
  // Places 1 and 2 are accepted here, because in another strip they do put the tab somewhere new.
  for (const Row& row : {Row{"onto the same place", 50, 1}, Row{"behind it", 80, 2}, Row{"beyond the last", 220, 3}}) {
    SCOPED_TRACE(row.name);
    log.clear();
    Drag(0, 50, 1, row.to);
    const std::string at = std::to_string(row.target);
    EXPECT_EQ(log, (Log{"L start 1", "R drop at " + at + " from L 1", "L end 1 on R at " + at}));
    EXPECT_EQ(strips[1]->DropIndex(), -1);
    EXPECT_EQ(strips[0]->DropIndex(), -1);
  }
  // Between the windows nothing is dropped; below the tab band neither.
  log.clear();
  // 50 pixels left of the right window falls into the gap between the two.
  Drag(0, 50, 1, -50);
  EXPECT_EQ(log, (Log{"L start 1", "L end 1 on none at -1"}));
  log.clear();
  QWindow* source = windows[0].windowHandle();
  QTest::mousePress(source, Qt::LeftButton, {}, QPoint(50, 5));
  // 55 pixels down in one move also passes the drag distance, so the start is logged although no
  // strip is under the mouse.
  QTest::mouseMove(source, QPoint(50, 60));
  QTest::mouseRelease(source, Qt::LeftButton, {}, QPoint(50, 60));
  EXPECT_EQ(log, (Log{"L start 1", "L end 1 on none at -1"}));
}

TEST_F(FakeTabDrag, AStripThatRefusesTheStartOrTakesNoTabDragsStaysOutOfIt) {
  allowDrag = false;
  Drag(0, 50, 1, 120);
  // A refused start brings no end event either.
  EXPECT_EQ(log, (Log{"L start 1"}));
  allowDrag = true;
  log.clear();
  strips[1]->SetTabDrag(false);
  Drag(0, 50, 1, 120);
  // The source still gets its start and its end, but the other strip offers no place to drop.
  EXPECT_EQ(log, (Log{"L start 1", "L end 1 on none at -1"}));
  EXPECT_EQ(dropMarkSeen, -1);
}

TEST_F(FakeTabDrag, ADropThatClosesTheSourceStripEndsWithoutIt) {
  // The owner moves the source window's only page away and the emptied window goes.
  onDrop = [](TCustomFakeTab&, int, TCustomFakeTab& source, int) { delete &source; };
  Drag(0, 50, 1, 120);
  // No end line for L: the strip that would report it was deleted during the drop.
  EXPECT_EQ(log, (Log{"L start 1", "R drop at 3 from L 1"}));
  EXPECT_FALSE(TDragManager::Instance().DragSource());
  // strips[0] now points to a deleted object, so the window is asked for its children instead.
  EXPECT_EQ(windows[0].findChild<TFakeTab*>(), nullptr);
}

}  // namespace
}  // namespace qm
