// A new MDI child filling the main window's client area, or kept within it.
#include <gtest/gtest.h>

#include <QMdiArea>
#include <QMdiSubWindow>
#include <QRect>
#include <QSize>
#include <QWidget>

#include "ide/options/EnvironmentOption.h"
#include "ide/windows/FitToMDIClient.h"
#include "platform/gui/Application.h"
#include "ui/MDIFrame.h"

namespace qm {
namespace {

class MainFormWithArea : public QWidget, public TMDIFrame {
public:
  MainFormWithArea() : area_(new QMdiArea(this)) {
    resize(640, 480);
    area_->setGeometry(0, 0, 500, 300);
  }
  QMdiArea* MDIArea() const override { return area_; }

private:
  QMdiArea* area_;
};

class FitToMDIClientTest : public testing::Test {
protected:
  void TearDown() override { Application().SetMainForm(nullptr); }

  // A child placed away from the origin, at its own size.
  QWidget* AddChild() {
    auto* child = new QWidget;
    // addSubWindow makes the subwindow the child's parent, which is why the tests read the
    // geometry of child->parentWidget().
    QMdiSubWindow* sub = main_.MDIArea()->addSubWindow(child);
    sub->setGeometry(30, 40, 120, 90);
    return child;
  }

  MainFormWithArea main_;
  TEnvironmentOption option_;
};

TEST_F(FitToMDIClientTest, FillsTheClientAreaWhenWindowsOpenAtFullSize) {
  Application().SetMainForm(&main_);
  option_.MaxSizeWindow = true;
  QWidget* child = AddChild();
  FitToMDIClient(*child, option_);
  // The expected size is that of the viewport, the part of the area that holds the subwindows, and
  // not the area's outer size.
  const QSize client = main_.MDIArea()->viewport()->size();
  EXPECT_EQ(child->parentWidget()->geometry(), QRect(QPoint(0, 0), client));
}

// The option and a main window are both needed. Each half of the test leaves out one of them and
// expects the bounds from AddChild unchanged.
TEST_F(FitToMDIClientTest, LeavesTheChildWithoutTheOptionOrWithoutAMainWindow) {
  QWidget* child = AddChild();
  option_.MaxSizeWindow = true;
  FitToMDIClient(*child, option_);
  EXPECT_EQ(child->parentWidget()->geometry(), QRect(30, 40, 120, 90)) << "no main window";
  Application().SetMainForm(&main_);
  option_.MaxSizeWindow = false;
  FitToMDIClient(*child, option_);
  EXPECT_EQ(child->parentWidget()->geometry(), QRect(30, 40, 120, 90)) << "option off";
}

// The position moves first and the size gives way only when it must. A window at 400 with width
// 200 ends at 600, 100 past the area's 500, so it moves to 300. One of 600 by 400 can't fit
// anywhere and becomes 500 by 300 at the origin.
TEST(KeepInsideMDIArea, MovesAWindowBackWithinTheAreaAsFarAsItsSizeAllows) {
  const QSize area(500, 300);
  struct TRow {
    const char* name;
    QRect placed;
    QRect kept;
  };
  const TRow rows[] = {
      {"inside stays", {30, 40, 120, 90}, {30, 40, 120, 90}},
      {"past the right edge", {400, 40, 200, 90}, {300, 40, 200, 90}},
      {"past the bottom edge", {30, 250, 120, 100}, {30, 200, 120, 100}},
      {"past both", {450, 280, 100, 50}, {400, 250, 100, 50}},
      {"larger than the area shrinks to it", {200, 100, 600, 400}, {0, 0, 500, 300}},
  };
  QWidget window;
  for (const TRow& row : rows) {
    SCOPED_TRACE(row.name);
    // One window serves all rows, so its bounds are set afresh before each call.
    window.setGeometry(row.placed);
    KeepInsideMDIArea(window, area);
    EXPECT_EQ(window.geometry(), row.kept);
  }
}

}  // namespace
}  // namespace qm
