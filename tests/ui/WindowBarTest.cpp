/*
 * Checks a bar with one button per window: how wide and high it makes itself, and how its selected
 * button and an MDI area's active window follow each other. The sizing tests use a plain bar with
 * loose widgets and no area. The fixture puts each content widget into a frame of the area,
 * activates the frame and then gives the bar the content, so the area works with frames and the
 * bar with contents. Clicks go through real mouse events at a button's rectangle, so the bar has
 * to be fitted to a size before them.
 */
#include "ui/WindowBar.h"

#include <gtest/gtest.h>

#include <limits>
#include <memory>
#include <vector>

#include <QMdiArea>
#include <QMdiSubWindow>
#include <QTest>

#include "platform/gui/HintInfo.h"

namespace qm {
namespace {

// An MDI area with its windows, each a plain widget with a caption, and a bar over them.
class WindowBarMDIFixture : public ::testing::Test {
protected:
  void SetUp() override {
    area_.resize(600, 400);
    area_.show();
    bar_ = std::make_unique<TMDIWindowBar>();
    // The area is joined to the bar before any window exists, so activations from the first window
    // on reach the bar.
    bar_->SetMDIForm(&area_);
  }

  // Adds a window as the active one, so after two calls the second has the selected button. The
  // area takes over the frame, and the frame the content, so the returned pointer must not be
  // deleted by the test.
  QWidget* AddWindow(const QString& caption) {
    auto* content = new QWidget;
    content->setWindowTitle(caption);
    QMdiSubWindow* frame = area_.addSubWindow(content);
    frame->resize(200, 150);
    frame->show();
    area_.setActiveSubWindow(frame);
    bar_->AddWindow(content);
    return content;
  }

  // The frame is the content's parent, since addSubWindow wraps a plain widget. A widget outside
  // an area gives null.
  static QMdiSubWindow* Frame(QWidget* window) { return qobject_cast<QMdiSubWindow*>(window->parentWidget()); }

  void Click(int index) {
    const QPoint at = bar_->TabRect(index).center();
    QTest::mousePress(bar_.get(), Qt::LeftButton, {}, at);
    QTest::mouseRelease(bar_.get(), Qt::LeftButton, {}, at);
  }

  // Declared before the bar, so the bar is destroyed first, while the area it is joined to still
  // exists.
  QMdiArea area_;
  std::unique_ptr<TMDIWindowBar> bar_;
};

TEST(WindowBarWidths, ButtonsShareTheRowUpToTheWidestAndAnEmptyBarTakesNoHeight) {
  struct Row {
    const char* name;
    int tabs;
    bool vertical;
    int maxWidth;
    int width;
    int rows;  // the bar's height in button rows
    int tabWidth;
    int fittedRows;  // 0: height 0
  };
  // A column is the bar's width over the number of columns: 400 / 5 = 80 for one row and 400 / 3 =
  // 133 when five buttons stand in two rows, and the buttons are 3 narrower, 77 and 130. MaxWidth
  // then caps the result. Nine buttons on 60 would be thinner than the minimum, so they wrap two
  // to a row and need five rows. A width of -1 stands for the bar's own minimum.
  const Row rows[] = {
      {"five on 400 one row high", 5, false, 160, 400, 1, 77, 1},
      {"five on 400 with a narrower widest", 5, false, 60, 400, 1, 60, 1},
      {"two on 400 each the widest", 2, false, 160, 400, 1, 160, 1},
      {"five on 400 two rows high", 5, false, 160, 400, 2, 130, 2},
      {"no buttons", 0, false, 160, 400, 1, 160, 0},
      {"no buttons, vertical", 0, true, 160, 100, 1, 100, 0},
      {"vertical: one per row as wide as the bar", 3, true, 160, 120, 1, 120, 3},
      {"never narrower than an icon's button", 9, false, 160, 60, 1, -1, 5},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    TWindowBar bar;
    // Declared after the bar, so the widgets are freed while the bar still has buttons for them,
    // and it must cope with that at the end of each round.
    std::vector<std::unique_ptr<QWidget>> windows;
    for (int i = 0; i < row.tabs; ++i) {
      windows.push_back(std::make_unique<QWidget>());
      bar.AddWindow(windows.back().get());
    }
    bar.SetVertical(row.vertical);
    bar.SetMaxWidth(row.maxWidth);
    const int step = bar.TabHeight() + TCustomWindowBar::kButtonGap;
    // There is a gap between rows but none after the last, hence one gap less than the number of
    // steps.
    const int height = row.rows * step - TCustomWindowBar::kButtonGap;
    const int expected = row.tabWidth < 0 ? bar.MinButtonWidth() : row.tabWidth;
    EXPECT_EQ(bar.TabWidthFor(row.width, height), expected);
    const int fitted = row.fittedRows == 0 ? 0 : row.fittedRows * step - TCustomWindowBar::kButtonGap;
    EXPECT_EQ(bar.FittedHeight(row.width, height), fitted);
    bar.FitToSize(row.width, height);
    EXPECT_EQ(bar.size(), QSize(row.width, fitted));
  }
}

TEST(WindowBarWidths, AWindowAddedTwiceKeepsOneButtonAndRemovingAnUnknownOneDoesNothing) {
  TWindowBar bar;
  QWidget first;
  QWidget second;
  bar.AddWindow(&first);
  bar.AddWindow(&first);
  // The second widget was not added; the bar must leave the first one's button alone.
  bar.RemoveWindow(&second);
  ASSERT_EQ(bar.GetTabCount(), 1);
  EXPECT_EQ(bar.GetTabWindow(0), &first);
  EXPECT_EQ(bar.GetTabWindow(1), nullptr);
  {
    // Freed at the end of this block without a RemoveWindow call.
    QWidget gone;
    bar.AddWindow(&gone);
    EXPECT_EQ(bar.GetTabCount(), 2);
  }
  // A window freed without being removed leaves no button behind.
  EXPECT_EQ(bar.GetTabCount(), 1);
}

TEST_F(WindowBarMDIFixture, AClickOnTheSelectedButtonMinimisesItsWindowAndTheNextRestoresIt) {
  QWidget* first = AddWindow("first.pl");
  QWidget* second = AddWindow("second.pl");
  bar_->FitToSize(400, 100);
  ASSERT_EQ(bar_->TabIndex(), 1);

  Click(0);
  EXPECT_EQ(bar_->TabIndex(), 0);
  EXPECT_EQ(area_.currentSubWindow(), Frame(first));

  Click(0);
  EXPECT_TRUE(Frame(first)->isMinimized());
  // Which button is selected now is left open, as it depends on what the area activates after the
  // minimising; it just must not be the minimised window's.
  EXPECT_NE(bar_->TabIndex(), 0);

  Click(0);
  EXPECT_FALSE(Frame(first)->isMinimized());
  EXPECT_EQ(bar_->TabIndex(), 0);
  EXPECT_EQ(area_.currentSubWindow(), Frame(first));
  EXPECT_FALSE(Frame(second)->isMinimized());
}

TEST_F(WindowBarMDIFixture, TheBarFollowsTheActiveWindowAndSelectsNothingForAMinimisedOne) {
  QWidget* first = AddWindow("first.pl");
  QWidget* second = AddWindow("second.pl");
  EXPECT_EQ(bar_->TabIndex(), 1);
  // Activated through the area, without a word to the bar, which has to notice by itself.
  area_.setActiveSubWindow(Frame(first));
  EXPECT_EQ(bar_->TabIndex(), 0);
  bar_->RemoveWindow(first);
  // The remaining button moves down to index 0, so an index held from before a removal may name
  // another window.
  EXPECT_EQ(bar_->GetTabWindow(0), second);
  Frame(second)->showMinimized();
  // Asks the bar to look at the area again. The first window is still in the area but has no
  // button any more, and the second is minimised, so there is nothing to select.
  bar_->UpdateActiveTab();
  EXPECT_EQ(bar_->TabIndex(), -1);
}

TEST_F(WindowBarMDIFixture, OnlyACutCaptionHasItsFullCaptionAsAHintThatStaysOverTheButton) {
  AddWindow("a.pl");
  const QString longCaption = QString("/home/user/scripts/") + QString(60, 'x') + ".pl";
  AddWindow(longCaption);
  bar_->FitToSize(400, bar_->TabHeight());
  THintInfo info;
  EXPECT_FALSE(bar_->TabHint(0, info));
  // A false answer must leave the hint untouched; a text left behind would show for a caption that
  // already fits.
  EXPECT_TRUE(info.HintStr.isEmpty());
  ASSERT_TRUE(bar_->TabHint(1, info));
  EXPECT_EQ(info.HintStr, longCaption);
  // The hint belongs to the button's whole rectangle, and with the largest possible timeout it
  // stays as long as the pointer does.
  EXPECT_EQ(info.CursorRect, bar_->TabRect(1));
  EXPECT_EQ(info.HideTimeout, std::numeric_limits<int>::max());
  // There is no third button, and an index past the end is answered with false.
  EXPECT_FALSE(bar_->TabHint(2, info));
}

}  // namespace
}  // namespace qm
