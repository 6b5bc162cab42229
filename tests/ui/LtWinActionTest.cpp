/*
 * Drives the MDI window commands through Update and Execute against a real QMdiArea and checks
 * what becomes of the child windows. The fixture makes its frame the application's main form, and
 * a command that has no form of its own looks for its MDI area there. Update settles whether a
 * command is enabled, so the tests read Enabled after it, while the result of Execute tells
 * whether the command acted. Tiling is checked by walking the children in their expected order and
 * letting each one start where the one before ended.
 */
#include "ui/LtWinAction.h"

#include <gtest/gtest.h>

#include <QMdiArea>
#include <QMdiSubWindow>

#include <memory>
#include <vector>

#include "platform/gui/Application.h"
#include "ui/MDIFrame.h"
#include "ui/MDITile.h"

namespace qm {
namespace {

// A shown form that is an MDI frame: its client area fills it.
class FrameForm : public QWidget, public TMDIFrame {
public:
  // The form owns the area as its Qt parent, so the raw pointer needs no delete. The resize has to
  // come before setGeometry, because rect() is read once and the area does not follow later size
  // changes.
  FrameForm() : area_(new QMdiArea(this)) {
    resize(900, 600);
    area_->setGeometry(rect());
    show();
  }
  QMdiArea* MDIArea() const override { return area_; }

  QMdiSubWindow* AddChild() {
    // The area wraps the bare widget in a sub-window and owns it, so a test may keep the pointer
    // without freeing it. A child added to an area that is already visible stays hidden until it
    // is shown.
    QMdiSubWindow* child = area_->addSubWindow(new QWidget);
    child->resize(200, 150);
    child->show();
    return child;
  }

private:
  QMdiArea* area_;
};

// The commands as the main window has them, on the main form.
struct WindowCommands {
  TLtWinCascade cascade;
  TLtWinTileHorizontal tileHorizontal;
  TLtWinTileVertical tileVertical;
  TLtWinNext next;
  TLtWinPrev prev;

  std::vector<TLtWinAction*> All() { return {&cascade, &tileHorizontal, &tileVertical, &next, &prev}; }
  std::vector<bool> EnabledAfterUpdate() {
    std::vector<bool> enabled;
    for (TLtWinAction* action : All()) {
      action->Update();
      enabled.push_back(action->Enabled());
    }
    return enabled;
  }
};

class WindowCommandTest : public testing::Test {
protected:
  void SetUp() override { Application().SetMainForm(&frame); }
  // Runs while frame is still alive, since the fixture's members are destroyed after TearDown; the
  // application is thus not left pointing at a dead form.
  void TearDown() override { Application().SetMainForm(nullptr); }

  FrameForm frame;
  WindowCommands commands;
};

// One entry for each command that All() returns. A command added there needs both lengths changed,
// or the comparisons fail on size alone.
const std::vector<bool> kAllOn(5, true);
const std::vector<bool> kAllOff(5, false);

TEST_F(WindowCommandTest, TheyAreEnabledExactlyWhileTheMainFormHasAnMDIChild) {
  EXPECT_EQ(commands.EnabledAfterUpdate(), kAllOff);
  QMdiSubWindow* child = frame.AddChild();
  EXPECT_EQ(commands.EnabledAfterUpdate(), kAllOn);
  delete child;
  EXPECT_EQ(commands.EnabledAfterUpdate(), kAllOff);
  for (TLtWinAction* action : commands.All()) EXPECT_FALSE(action->Execute());
}

TEST_F(WindowCommandTest, AFormOtherThanTheOneTheyAreSetOnLeavesThemDisabled) {
  frame.AddChild();
  auto other = std::make_unique<FrameForm>();
  // The main form has a child at this point, so a command that ignored its own form would come out
  // enabled.
  commands.cascade.SetForm(other.get());
  commands.cascade.Update();
  EXPECT_FALSE(commands.cascade.Enabled()) << "the main form is not the command's form";
  // Destroying the form has to clear the command's reference by itself; no SetForm call does it
  // here.
  other.reset();
  EXPECT_EQ(commands.cascade.Form(), nullptr);
  commands.cascade.Update();
  EXPECT_TRUE(commands.cascade.Enabled()) << "without its form it serves the main form again";

  // A bare QWidget does not derive from TMDIFrame, so there is no MDI area to find, although frame
  // still has its child.
  QWidget plain;
  Application().SetMainForm(&plain);
  commands.cascade.Update();
  EXPECT_FALSE(commands.cascade.Enabled()) << "a main form that is no MDI frame";
}

// Tiled children, in tiling order (topmost first), cover the viewport without gap or overlap.
void ExpectTiled(const QMdiArea& area, const std::vector<QMdiSubWindow*>& order, TMDITileDirection direction) {
  const QRect viewport = area.viewport()->rect();
  // The place where the next child must start. QRect's bottom() and right() are the last pixel
  // inside, hence the + 1 when it moves on.
  int edge = 0;
  for (const QMdiSubWindow* child : order) {
    const QRect g = child->geometry();
    if (direction == TMDITileDirection::Horizontal) {
      EXPECT_EQ(g.left(), 0);
      EXPECT_EQ(g.width(), viewport.width());
      EXPECT_EQ(g.top(), edge);
      edge = g.bottom() + 1;
    } else {
      EXPECT_EQ(g.top(), 0);
      EXPECT_EQ(g.height(), viewport.height());
      EXPECT_EQ(g.left(), edge);
      edge = g.right() + 1;
    }
  }
  // The checks in the loop find gaps and overlaps between children; this one finds a strip left
  // over after the last.
  EXPECT_EQ(edge, direction == TMDITileDirection::Horizontal ? viewport.height() : viewport.width());
}

TEST_F(WindowCommandTest, TilingStacksOrSetsSideBySideTheTopmostFirst) {
  QMdiSubWindow* first = frame.AddChild();
  QMdiSubWindow* second = frame.AddChild();
  QMdiSubWindow* third = frame.AddChild();
  // Activating second raises it above third, so the order from the top is second, third, first,
  // which is neither the creation order nor its reverse.
  frame.MDIArea()->setActiveSubWindow(second);

  EXPECT_TRUE(commands.tileHorizontal.Execute());
  ExpectTiled(*frame.MDIArea(), {second, third, first}, TMDITileDirection::Horizontal);
  // The viewport is 900 x 600, so three stacked children get 600 / 3 = 200 in height, and side by
  // side 900 / 3 = 300 in width.
  EXPECT_EQ(second->height(), 200);
  EXPECT_TRUE(commands.tileVertical.Execute());
  ExpectTiled(*frame.MDIArea(), {second, third, first}, TMDITileDirection::Vertical);
  EXPECT_EQ(second->width(), 300);
}

TEST_F(WindowCommandTest, TilingRestoresAMaximisedChildAndLeavesAMinimisedOneAside) {
  QMdiSubWindow* minimised = frame.AddChild();
  QMdiSubWindow* lower = frame.AddChild();
  QMdiSubWindow* maximised = frame.AddChild();
  minimised->showMinimized();
  maximised->showMaximized();
  EXPECT_TRUE(commands.tileHorizontal.Execute());
  EXPECT_FALSE(maximised->isMaximized());
  EXPECT_TRUE(minimised->isMinimized());
  // The minimised child is left out of the order, so the other two must share the whole viewport
  // as if it were not there.
  ExpectTiled(*frame.MDIArea(), {maximised, lower}, TMDITileDirection::Horizontal);
}

TEST_F(WindowCommandTest, NextAndPreviousStepThroughTheChildrenAndCascadeStaggersThem) {
  QMdiSubWindow* first = frame.AddChild();
  QMdiSubWindow* second = frame.AddChild();
  frame.MDIArea()->setActiveSubWindow(first);
  EXPECT_TRUE(commands.next.Execute());
  EXPECT_EQ(frame.MDIArea()->currentSubWindow(), second);
  EXPECT_TRUE(commands.prev.Execute());
  EXPECT_EQ(frame.MDIArea()->currentSubWindow(), first);

  EXPECT_TRUE(commands.cascade.Execute());
  EXPECT_NE(first->pos(), second->pos());
  // Differing positions could come from a sideways shift alone; this asks for a step down as well.
  EXPECT_NE(first->pos().y(), second->pos().y());
}

}  // namespace
}  // namespace qm
