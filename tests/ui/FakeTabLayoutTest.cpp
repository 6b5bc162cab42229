// The tab strip's measuring, button placement, scroll range and hit test on its four sides.
#include "ui/FakeTab.h"

#include <gtest/gtest.h>

#include <QFontMetrics>

#include "platform/gui/ImageList.h"
#include "tests/ui/FakeTabFixture.h"
#include "ui/PageButton.h"

namespace qm {
namespace {

using test::kAcross;
using test::kButton;
using test::kDepth;
using test::StripPoint;
using test::TStripHolder;

// Checks the strip's geometry by whole-number answers, without comparing pixels. The measuring
// tests use bare strips and work out what they expect from font metrics, while the other tests go
// through TStripHolder, whose fixed tab and button sizes let the numbers be written out. The
// results build on one another: tab lengths decide whether the buttons appear, the buttons shorten
// the room, the room limits the scroll index, and the scroll index shifts what a point hits. A
// changed constant in the fixture therefore moves numbers in several tables.
constexpr TTabPosition kSides[] = {TTabPosition::Top, TTabPosition::Bottom, TTabPosition::Left, TTabPosition::Right};

// Labels failures in the loops that repeat one set of checks for several sides. The final return
// serves a value outside the four cases.
const char* SideName(TTabPosition side) {
  switch (side) {
    case TTabPosition::Top: return "top";
    case TTabPosition::Bottom: return "bottom";
    case TTabPosition::Left: return "left";
    case TTabPosition::Right: return "right";
  }
  return "";
}

// Expected lengths come from the strip's own font, so they hold whichever font the machine
// supplies. At the starting settings a tab is its caption, a margin of 2 at both ends and 2 more,
// hence 6 for an empty caption. The total adds a lead of 2 and a frame of 4 per tab, here 14 for
// three tabs.
TEST(FakeTabMeasure, TabsAreMeasuredFromCaptionImageMarginAndSpacing) {
  TFakeTab strip;
  strip.SetTabs({"a.pl", "長い名前のファイル.pm", ""});
  const QFontMetrics metrics(strip.font());
  const int textHeight = metrics.ascent() + metrics.descent();
  EXPECT_EQ(strip.StripDepth(), textHeight + 2 * 2 + 6);
  EXPECT_EQ(strip.TabLength(0), metrics.horizontalAdvance(QStringLiteral("a.pl")) + 2 * 2 + 2);
  EXPECT_EQ(strip.TabLength(1), metrics.horizontalAdvance(QStringLiteral("長い名前のファイル.pm")) + 6);
  EXPECT_EQ(strip.TabLength(2), 6);
  EXPECT_EQ(strip.TotalLength(), 2 + strip.TabLength(0) + strip.TabLength(1) + strip.TabLength(2) + 3 * 4);
  EXPECT_EQ(strip.height(), strip.StripDepth() + strip.BorderWidth());

  TImageList images;
  // The unequal sides tell width from height: a top strip takes 16 along and 40 across, a side
  // strip the reverse.
  images.SetSize(16, 40);
  strip.SetImages(&images);
  strip.SetSpacing(3);
  strip.SetMargin(-5);  // counts as 0
  EXPECT_EQ(strip.Margin(), 0);
  EXPECT_EQ(strip.TabLength(0), metrics.horizontalAdvance(QStringLiteral("a.pl")) + 16 + 3 + 2);
  EXPECT_EQ(strip.StripDepth(), std::max(textHeight, 40) + 6);
  // A side strip measures the images turned, and turns its font with the side.
  EXPECT_FALSE(strip.HasRotatedFont());
  strip.SetTabPosition(TTabPosition::Right);
  EXPECT_EQ(strip.RotatedEscapement(), -900);
  strip.SetTabPosition(TTabPosition::Left);
  EXPECT_EQ(strip.RotatedEscapement(), 900);
  EXPECT_EQ(strip.TabLength(2), 40 + 3 + 2);
  EXPECT_EQ(strip.StripDepth(), std::max(textHeight, 16) + 6);
  EXPECT_EQ(strip.width(), strip.StripDepth() + strip.BorderWidth());
  strip.SetMinTabWidth(100);
  // The minimum lifts the empty tab from 45 to 100.
  EXPECT_EQ(strip.TabLength(2), 100);
  strip.SetTabWidth(30);
  // A fixed width wins over the caption and over the minimum of 100, which is still set. With the
  // frame a tab takes 34, so the total is 104.
  EXPECT_EQ(strip.TabLength(1), 30);
  EXPECT_EQ(strip.TotalLength(), 2 + 3 * 34);
  strip.SetTabPosition(TTabPosition::Bottom);
  EXPECT_FALSE(strip.HasRotatedFont());
}

// The strip is declared outside the inner block and so outlives the list. Leaving the block
// destroys the list while the strip still refers to it, and the strip must then drop the pointer
// and measure without images again.
TEST(FakeTabMeasure, AStripFollowsItsImageListAndForgetsItWhenItGoes) {
  TFakeTab strip;
  strip.SetTabs({"a"});
  const int without = strip.TabLength(0);
  {
    TImageList images;
    strip.SetImages(&images);
    // An image adds its width and the starting spacing of 1.
    EXPECT_EQ(strip.TabLength(0), without + 16 + 1);
    images.SetSize(30, 60);
    EXPECT_EQ(strip.TabLength(0), without + 30 + 1);
    // A lower bound, as margin and font height may add to the depth.
    EXPECT_GE(strip.StripDepth(), 60 + 6);
    TFakeTab other;
    other.SetImages(&images);
    other.SetImages(nullptr);  // the list no longer tells it
    images.SetSize(20, 20);
    EXPECT_EQ(strip.TabLength(0), without + 20 + 1);
  }
  EXPECT_EQ(strip.Images(), nullptr);
  EXPECT_EQ(strip.TabLength(0), without);
  strip.PaintedImage();  // draws from no list
}

// The two buttons of 16 take the last 32 of 200 pixels, so they start at 168 and 184. Across, they
// stand 1 pixel in from the tab side: at 1 on top and left strips, and at 22 - 16 - 1 = 5 on
// bottom and right ones, where coordinates start at the page side.
TEST(FakeTabLayout, ButtonsStandAtTheFarEndOfEachSide) {
  struct Row {
    TTabPosition side;
    QPoint prev, next;
  };
  const Row rows[] = {
      {TTabPosition::Top, {168, 1}, {184, 1}},
      {TTabPosition::Bottom, {168, 5}, {184, 5}},
      {TTabPosition::Left, {1, 168}, {1, 184}},
      {TTabPosition::Right, {5, 168}, {5, 184}},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(SideName(row.side));
    TStripHolder holder(row.side);
    TFakeTab& strip = *holder.strip;
    EXPECT_TRUE(strip.PrevButton().isHidden());
    strip.SetTabs(test::Captions(4));  // 178 pixels fit into 200
    EXPECT_TRUE(strip.PrevButton().isHidden());
    // A fifth tab brings the total to 2 + 5 x 44 = 222, more than 200.
    strip.AddTab("more");
    EXPECT_FALSE(strip.PrevButton().isHidden());
    EXPECT_FALSE(strip.NextButton().isHidden());
    EXPECT_EQ(strip.PrevButton().pos(), row.prev);
    EXPECT_EQ(strip.NextButton().pos(), row.next);
    EXPECT_EQ(strip.PrevButton().size(), QSize(kButton, kButton));
    const bool side = row.side == TTabPosition::Left || row.side == TTabPosition::Right;
    EXPECT_EQ(strip.PrevButton().Kind(), side ? TPageButtonKind::Up : TPageButtonKind::Left);
    EXPECT_EQ(strip.NextButton().Kind(), side ? TPageButtonKind::Down : TPageButtonKind::Right);
    EXPECT_EQ(side ? strip.width() : strip.height(), kAcross);
    // Growing the strip until everything fits hides them and scrolls back.
    strip.SetScrollTabIndex(2);
    // The total of 222 fits into 300. The index was moved to 2 first, so that a return to 0 can be
    // seen.
    holder.SetLength(300);
    EXPECT_TRUE(strip.PrevButton().isHidden());
    EXPECT_EQ(strip.ScrollTabIndex(), 0);
  }
}

TEST(FakeTabLayout, TheScrollIndexStopsWhereTheRemainingTabsFit) {
  // 200 pixels less two buttons leave 168: the last three tabs (2 + 3 x 44 = 134) fit, four do not.
  TStripHolder holder;
  TFakeTab& strip = *holder.strip;
  strip.SetTabs(test::Captions(6));
  struct Row {
    int set, expected;
  };
  // Values below 0 go to 0 and values past the limit go to 3; the closing 1 shows that the index
  // also moves back from the limit.
  for (const Row& row : {Row{-3, 0}, Row{2, 2}, Row{3, 3}, Row{4, 3}, Row{9, 3}, Row{1, 1}}) {
    SCOPED_TRACE(row.set);
    strip.SetScrollTabIndex(row.set);
    EXPECT_EQ(strip.ScrollTabIndex(), row.expected);
  }
  // A strip shorter than one tab scrolls to the last tab.
  holder.SetLength(60);
  // The room is 60 - 32 = 28, less than the 46 that one tab needs with the lead.
  strip.SetScrollTabIndex(9);
  EXPECT_EQ(strip.ScrollTabIndex(), 5);
  // Removing tabs keeps the index in range.
  holder.SetLength(200);
  strip.SetScrollTabIndex(3);
  // Five tabs still need the buttons, and the limit falls to 2. A single tab fits without them,
  // which brings the index to 0.
  strip.SetTabs(test::Captions(5));
  EXPECT_EQ(strip.ScrollTabIndex(), 2);
  strip.SetTabs(test::Captions(1));
  EXPECT_EQ(strip.ScrollTabIndex(), 0);
}

TEST(FakeTabLayout, SelectingAHiddenTabScrollsItIntoView) {
  TStripHolder holder;
  TFakeTab& strip = *holder.strip;
  strip.SetTabs(test::Captions(8));
  // Tabs 3 to 6 would need 2 + 4 x 44 = 178, more than the 168 beside the buttons.
  strip.SetTabIndex(6);  // behind the buttons: it becomes the last one shown (tabs 4 to 6 fit)
  EXPECT_EQ(strip.ScrollTabIndex(), 4);
  strip.SetTabIndex(3);  // one before the first shown comes to the front
  EXPECT_EQ(strip.ScrollTabIndex(), 3);
  strip.SetTabIndex(5);  // already in view
  EXPECT_EQ(strip.ScrollTabIndex(), 3);
}

// Tabs whose lengths the test sets.
class TSizedStrip : public TFakeTab {
public:
  using TFakeTab::TFakeTab;
  // Lengths are given without the frame: 100 here takes 104 on the strip. An index past the end of
  // the vector falls back to ordinary measuring.
  int GetTabWidth(const TCanvas& canvas, int index) const override {
    return index < static_cast<int>(lengths.size()) ? lengths[static_cast<size_t>(index)]
                                                    : TFakeTab::GetTabWidth(canvas, index);
  }
  std::vector<int> lengths;
};

TEST(FakeTabLayout, ASelectedLastTabThatGrowsStaysInView) {
  TStripHolder holder;
  // The host owns this second strip too. Its buttons need the fixed style set again, since the
  // holder styled just those of its own strip. The holder declares the style before the host, so
  // the style is destroyed after the buttons using it.
  auto* strip = new TSizedStrip(holder.host.get());
  for (TPageButton* button : {&strip->PrevButton(), &strip->NextButton()}) button->setStyle(holder.style.get());
  strip->resize(200, strip->height());
  strip->lengths = {40, 40, 40, 40};
  strip->SetTabs(test::Captions(4));
  strip->SetTabIndex(3);
  ASSERT_TRUE(strip->PrevButton().isHidden());
  // 2 + 44 + 44 + 104 = 194 leave no room beside the buttons for tab 1: tabs 2 and 3 are shown.
  strip->lengths[3] = 100;
  // Writing to the vector tells the strip nothing; the caption change is what has the tab measured
  // again.
  strip->SetTabCaption(3, "grown");
  EXPECT_FALSE(strip->PrevButton().isHidden());
  EXPECT_EQ(strip->TabIndex(), 3);
  EXPECT_EQ(strip->ScrollTabIndex(), 2);
  // A selected tab longer than the room stands first.
  strip->lengths[3] = 300;
  strip->SetTabCaption(3, "longer");
  EXPECT_EQ(strip->ScrollTabIndex(), 3);
}

TEST(FakeTabHitTest, FourSidesScrolledAndInInsertMode) {
  struct Row {
    const char* name;
    int scroll;
    int along, across;
    bool insert;
    int expected;
    int from, to;  // the rectangle along; from == to == -1: none
  };
  // Six tabs of 44 from along position 2; the band is 18 deep where the pointer counts.
  const Row rows[] = {
      {"lead, unscrolled", 0, 1, 5, false, -1, -1, -1},
      {"lead, unscrolled, insert", 0, 2, 5, true, 0, 2, 46},
      {"first pixel of the first tab", 0, 3, 5, false, 0, 2, 46},
      {"first half of the first tab, insert", 0, 23, 5, true, 0, 2, 46},
      {"second half of the first tab, insert", 0, 24, 5, true, 1, 46, 90},
      {"last pixel of the first tab", 0, 45, 5, false, 0, 2, 46},
      {"first pixel of the second tab", 0, 46, 5, false, 1, 46, 90},
      {"deepest pixel of the band", 0, 46, 17, false, 1, 46, 90},
      {"page edge", 0, 46, 18, false, -1, -1, -1},
      {"lead, scrolled", 2, 0, 5, false, 1, 2, 46},
      {"lead, scrolled, insert", 2, 0, 5, true, 2, 2, 46},
      {"first tab shown, scrolled", 2, 3, 5, false, 2, 2, 46},
      {"last tab, scrolled", 2, 170, 5, false, 5, 134, 178},
      {"second half of the last tab, insert", 3, 120, 5, true, 6, 134, 134},
      {"beyond the last tab", 3, 140, 5, false, -1, -1, -1},
      {"beyond the last tab, insert", 3, 140, 5, true, 6, 134, 134},
  };
  // The rows are given along and across, and StripPoint turns them into client coordinates, so one
  // table serves four sides. Across 5 on the bottom strip becomes y = 22 - 1 - 5 = 16.
  for (TTabPosition side : kSides) {
    TStripHolder holder(side);
    TFakeTab& strip = *holder.strip;
    strip.SetTabs(test::Captions(6));
    for (const Row& row : rows) {
      SCOPED_TRACE(std::string(SideName(side)) + ": " + row.name);
      strip.SetScrollTabIndex(row.scroll);
      ASSERT_EQ(strip.ScrollTabIndex(), row.scroll);
      const QPoint point = StripPoint(strip, row.along, row.across);
      // Starts as a rectangle that no row expects, so a miss has to clear it.
      QRect rect(-9, -9, 1, 1);
      EXPECT_EQ(strip.TabAtPoint(point.x(), point.y(), rect, row.insert), row.expected);
      if (!row.insert) {
        EXPECT_EQ(strip.IndexOfTabAt(point.x(), point.y()), row.expected);
      }
      // A null rectangle means no hit. An insertion behind the last tab gives a rectangle of
      // length 0 but full depth, which is empty yet not null and still tells the place.
      if (row.from < 0) {
        EXPECT_TRUE(rect.isNull());
        continue;
      }
      const bool vertical = side == TTabPosition::Left || side == TTabPosition::Right;
      // On bottom and right strips the page edge comes first in client coordinates, so the band
      // starts at 22 - 20 = 2. The rectangle spans all 20 of the band, although a point counts in
      // 18 of them.
      const int acrossFrom = side == TTabPosition::Bottom || side == TTabPosition::Right ? kAcross - kDepth : 0;
      const QRect expected = vertical ? QRect(acrossFrom, row.from, kDepth, row.to - row.from)
                                      : QRect(row.from, acrossFrom, row.to - row.from, kDepth);
      EXPECT_EQ(rect, expected);
    }
  }
}

TEST(FakeTabHitTest, AStripWithoutTabsHitsNothingButTakesAnInsertion) {
  TStripHolder holder;
  TFakeTab& strip = *holder.strip;
  // Shared by the turns of the loop: the insertion fills it, and the plain hit test of the next
  // turn must clear it again.
  QRect rect;
  for (int along : {0, 2, 3, 50}) {
    SCOPED_TRACE(along);
    EXPECT_EQ(strip.TabAtPoint(along, 5, rect, false), -1);
    EXPECT_TRUE(rect.isNull());
    EXPECT_EQ(strip.TabAtPoint(along, 5, rect, true), 0);
    EXPECT_EQ(rect, QRect(2, 0, 0, kDepth));
  }
}

}  // namespace
}  // namespace qm
