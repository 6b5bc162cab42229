// The tab strip's pixels: the band, the page edge and each kind of tab frame on all four
// sides with a pinned palette, captions (turned on the side strips), hot and owner-drawn tabs,
// and the drop mark of a tab drag.
#include "ui/FakeTab.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QEnterEvent>
#include <QIcon>
#include <QImage>
#include <QPixmap>
#include <QTest>

#include <string>
#include <vector>

#include "platform/gui/Canvas.h"
#include "platform/gui/ImageList.h"
#include "tests/gui/PixelProbe.h"
#include "tests/ui/FakeTabFixture.h"

namespace qm {
namespace {

using test::TStripHolder;

// Compares the strip's painted image with known colours, pixel by pixel or by the bounds and the
// difference of whole areas. A test sets up a holder, in most cases pins the palette, changes the
// strip's state and takes PaintedImage; the pictures are then probed directly, searched by
// InkBounds or compared with an earlier picture. Pinning gives the parts of the frame colours that
// differ from one another, so a wrong edge shows up as a wrong colour. Coordinates rest on the
// fixture's sizes: tabs of 44 from position 2, a band 20 deep and 2 more for the page side.
constexpr TColor kBand = RGB(0, 0, 255);
constexpr TColor kFace = RGB(192, 192, 192);
constexpr TColor kHigh = RGB(255, 255, 255);
constexpr TColor kLight = RGB(224, 224, 224);
constexpr TColor kShadow = RGB(128, 128, 128);
constexpr TColor kDark = RGB(64, 64, 64);
constexpr TColor kInk = RGB(0, 0, 0);
constexpr TColor kHot = RGB(255, 0, 0);

// TColor holds red in its lowest byte and QRgb holds blue there, so the outer bytes change places:
// kHot, 0x0000FF, becomes 0xFFFF0000. The alpha that qRgb adds is masked off where pixels are
// compared.
QRgb Rgb(TColor color) { return qRgb(color & 0xFF, (color >> 8) & 0xFF, (color >> 16) & 0xFF); }

// Call this before taking a picture: without it the colours are the strip's own defaults and the
// probes have nothing fixed to match.
void PinPalette(TCustomFakeTab& strip) {
  strip.SetColor(kBand);
  strip.SetTabColor(kFace);
  strip.SetHighLightColor(kHigh);
  strip.SetLightColor(kLight);
  strip.SetShadowColor(kShadow);
  strip.SetDarkShadowColor(kDark);
  strip.SetFontColor(kInk);
  strip.SetHotTrackColor(kHot);
  // Whole-pixel glyphs, so that ink is the caption colour itself.
  QFont font = strip.font();
  font.setStyleStrategy(QFont::NoAntialias);
  strip.setFont(font);
}

// Short codes keep the probe tables readable. An unlisted letter yields the ink colour, which the
// frame pictures must not contain, so a mistyped code fails instead of passing unnoticed.
TColor ColorOf(char code) {
  switch (code) {
    case 'C': return kBand;
    case 'T': return kFace;
    case 'H': return kHigh;
    case 'L': return kLight;
    case 'S': return kShadow;
    case 'D': return kDark;
  }
  return kInk;
}

// The position is in client pixels of the whole strip, not along and across, so each side has a
// table of its own.
struct Probe {
  int x, y;
  char color;
  const char* what;
};

// Four tabs 40 long without captions, the second selected: the first is drawn as the selected
// tab's left neighbour, the third as its right neighbour, the fourth plain.
TEST(FakeTabPaint, EveryFrameKindOnEverySide) {
  // The selected tab is drawn 2 pixels beyond its place at both ends, from 44 to 91 instead of 46
  // to 89, and 2 pixels taller. It thereby hides the near edges of both neighbours, which is why
  // these count as frame kinds of their own.
  struct Side {
    TTabPosition position;
    const char* name;
    std::vector<Probe> probes;
  };
  // The light does not turn with the strip: left and top edges are highlighted and right and
  // bottom edges dark on all four sides. The page edge follows the same rule, light on top and
  // left strips and dark on bottom and right ones. The selected tab interrupts that edge with its
  // face colour.
  const Side sides[] = {
      {TTabPosition::Top,
       "top",
       {{0, 5, 'C', "lead"},           {2, 2, 'C', "chamfered corner"}, {3, 3, 'H', "chamfer"},
        {2, 10, 'H', "left edge"},     {3, 10, 'L', "inner left edge"}, {10, 2, 'H', "top edge"},
        {10, 3, 'L', "inner top edge"}, {10, 10, 'T', "face"},          {43, 10, 'T', "face under the selected"},
        {44, 10, 'H', "selected left"}, {45, 10, 'L', "selected inner left"},
        {60, 0, 'H', "selected top"},  {60, 1, 'L', "selected inner top"},
        {91, 10, 'D', "selected right"}, {90, 10, 'S', "selected inner right"},
        {60, 19, 'T', "selected joins the page"}, {60, 10, 'T', "selected face"},
        {92, 2, 'H', "right neighbour top"}, {100, 3, 'L', "right neighbour inner top"},
        {133, 10, 'D', "right neighbour right"}, {132, 10, 'S', "right neighbour inner right"},
        {100, 10, 'T', "right neighbour face"}, {134, 10, 'H', "plain left"}, {135, 10, 'L', "plain inner left"},
        {177, 10, 'D', "plain right"}, {176, 10, 'S', "plain inner right"},
        {150, 18, 'H', "page edge"},   {150, 19, 'L', "inner page edge"}, {150, 20, 'T', "border"},
        {190, 5, 'C', "band"}}},
      {TTabPosition::Bottom,
       "bottom",
       {{10, 21, 'C', "band beside the tab"}, {2, 10, 'H', "left edge"}, {3, 10, 'L', "inner left edge"},
        {10, 19, 'D', "bottom edge"},         {10, 18, 'S', "inner bottom edge"}, {10, 10, 'T', "face"},
        {44, 10, 'H', "selected left"},       {45, 10, 'L', "selected inner left"},
        {91, 10, 'D', "selected right"},      {90, 10, 'S', "selected inner right"},
        {60, 21, 'D', "selected bottom"},     {60, 20, 'S', "selected inner bottom"},
        {60, 2, 'T', "selected joins the page"}, {60, 3, 'T', "selected covers the edge"},
        {133, 10, 'D', "right neighbour right"}, {132, 10, 'S', "right neighbour inner right"},
        {100, 19, 'D', "right neighbour bottom"}, {100, 18, 'S', "right neighbour inner bottom"},
        {100, 10, 'T', "right neighbour face"}, {134, 10, 'H', "plain left"}, {177, 10, 'D', "plain right"},
        {150, 3, 'D', "page edge"},           {150, 2, 'S', "inner page edge"}, {150, 0, 'T', "border"},
        {190, 10, 'C', "band"}}},
      {TTabPosition::Left,
       "left",
       {{0, 10, 'C', "band beside the tab"}, {10, 2, 'H', "top edge"}, {10, 3, 'L', "inner top edge"},
        {2, 10, 'H', "left edge"},           {3, 10, 'L', "inner left edge"}, {10, 10, 'T', "face"},
        {10, 44, 'H', "selected top"},       {10, 45, 'L', "selected inner top"},
        {0, 60, 'H', "selected left"},       {1, 60, 'L', "selected inner left"},
        {10, 91, 'D', "selected bottom"},    {10, 90, 'S', "selected inner bottom"},
        {19, 60, 'T', "selected joins the page"}, {18, 60, 'T', "selected covers the edge"},
        {2, 100, 'H', "right neighbour left"}, {3, 100, 'L', "right neighbour inner left"},
        {10, 133, 'D', "right neighbour bottom"}, {10, 132, 'S', "right neighbour inner bottom"},
        {10, 100, 'T', "right neighbour face"}, {10, 190, 'C', "band"}, {18, 190, 'H', "page edge"},
        {19, 190, 'L', "inner page edge"},   {21, 190, 'T', "border"}}},
      {TTabPosition::Right,
       "right",
       {{21, 10, 'C', "band beside the tab"}, {10, 2, 'H', "top edge"}, {10, 3, 'L', "inner top edge"},
        {19, 10, 'D', "right edge"},          {18, 10, 'S', "inner right edge"}, {10, 10, 'T', "face"},
        {3, 10, 'D', "page edge beside the tab"}, {10, 44, 'H', "selected top"},
        {10, 45, 'L', "selected inner top"},  {21, 60, 'D', "selected right"},
        {20, 60, 'S', "selected inner right"}, {10, 91, 'D', "selected bottom"},
        {10, 90, 'S', "selected inner bottom"}, {2, 60, 'T', "selected joins the page"},
        {3, 60, 'T', "selected covers the edge"}, {19, 100, 'D', "right neighbour right"},
        {18, 100, 'S', "right neighbour inner right"}, {10, 133, 'D', "right neighbour bottom"},
        {10, 132, 'S', "right neighbour inner bottom"}, {10, 100, 'T', "right neighbour face"},
        {10, 190, 'C', "band"}, {3, 190, 'D', "page edge"}, {2, 190, 'S', "inner page edge"},
        {0, 190, 'T', "border"}}},
  };
  for (const Side& side : sides) {
    TStripHolder holder(side.position);
    TFakeTab& strip = *holder.strip;
    PinPalette(strip);
    strip.SetTabs({"", "", "", ""});
    strip.SetTabIndex(1);
    const QImage& image = strip.PaintedImage();
    // Checked before the probes, whose coordinates take for granted that the image and the client
    // area are the same size.
    ASSERT_EQ(image.size(), strip.size());
    for (const Probe& probe : side.probes) {
      SCOPED_TRACE(std::string(side.name) + ": " + probe.what);
      EXPECT_EQ(image.pixel(probe.x, probe.y) & 0xFFFFFF, Rgb(ColorOf(probe.color)) & 0xFFFFFF)
          << "at " << probe.x << "," << probe.y;
    }
    // Nothing but the palette: no caption, image or focus frame.
    EXPECT_EQ(test::CountPixels(image, image.rect(),
                                [](QRgb p) {
                                  for (char code : {'C', 'T', 'H', 'L', 'S', 'D'})
                                    if ((p & 0xFFFFFF) == (Rgb(ColorOf(code)) & 0xFFFFFF)) return false;
                                  return true;
                                }),
              0);
  }
}

// Where ink of a colour lies in the image.
QRect InkBounds(const QImage& image, QRgb color, const QRect& area) {
  // Starts null, and uniting a null rectangle with a pixel gives just that pixel. If the colour is
  // not found the result stays null. The area must lie within the image, since its pixels are read
  // without a check; callers pass the image's rectangle or clip to it.
  QRect bounds;
  for (int y = area.top(); y <= area.bottom(); ++y)
    for (int x = area.left(); x <= area.right(); ++x)
      if ((image.pixel(x, y) & 0xFFFFFF) == (color & 0xFFFFFF)) bounds |= QRect(x, y, 1, 1);
  return bounds;
}

TEST(FakeTabPaint, CaptionsStandInsideTheirTabsAndRunAlongTheStrip) {
  struct Row {
    TTabPosition side;
    const char* name;
    int32_t escapement;
  };
  for (const Row& row : {Row{TTabPosition::Top, "top", 0}, Row{TTabPosition::Bottom, "bottom", 0},
                         Row{TTabPosition::Left, "left", 900}, Row{TTabPosition::Right, "right", -900}}) {
    SCOPED_TRACE(row.name);
    // Longer than the usual 200, as the tabs take their measured lengths here.
    TStripHolder holder(row.side, 400);
    TFakeTab& strip = *holder.strip;
    PinPalette(strip);
    // A width and height of 0 undo the fixed sizes set by the holder, so that the tabs are
    // measured from their captions.
    strip.SetTabWidth(0);
    strip.SetTabHeight(0);
    strip.SetTabs({"WWWW", "MMMMMM"});
    EXPECT_EQ(strip.RotatedEscapement(), row.escapement);
    EXPECT_EQ(strip.HasRotatedFont(), row.escapement != 0);
    const QImage& image = strip.PaintedImage();
    const bool vertical = row.escapement != 0;
    int start = 2;
    for (int tab = 0; tab < 2; ++tab) {
      SCOPED_TRACE(tab);
      // TabLength leaves out the frame, so 4 is added to reach the start of the next tab.
      const int end = start + strip.TabLength(tab) + 4;
      QRect tabRect;
      const int across = strip.StripDepth();
      // The band lies against the tab side. On bottom and right strips that is the far edge of the
      // client area, so its position is counted back from the height or width.
      switch (row.side) {
        case TTabPosition::Top: tabRect = QRect(start, 0, end - start, across); break;
        case TTabPosition::Bottom: tabRect = QRect(start, strip.height() - across, end - start, across); break;
        case TTabPosition::Left: tabRect = QRect(0, start, across, end - start); break;
        case TTabPosition::Right: tabRect = QRect(strip.width() - across, start, across, end - start); break;
      }
      // The search reaches 3 pixels beyond the tab, so that ink straying over the frame is found
      // and fails the check below; a search inside the tab alone would miss it. Clipping keeps it
      // within the image.
      const QRect ink = InkBounds(image, Rgb(kInk), image.rect() & tabRect.adjusted(-3, -3, 3, 3));
      ASSERT_FALSE(ink.isEmpty());
      // The 2 pixels taken off all round are the frame, which the caption must not touch.
      EXPECT_TRUE(tabRect.adjusted(2, 2, -2, -2).contains(ink)) << "ink " << ink.x() << "," << ink.y() << " "
                                                                << ink.width() << "x" << ink.height();
      // The text runs along the strip.
      if (vertical)
        EXPECT_GT(ink.height(), ink.width());
      else
        EXPECT_GT(ink.width(), ink.height());
      start = end;
    }
  }
}

TEST(FakeTabPaint, TheHotCaptionTakesTheHotColourAndOwnerDrawingReplacesTheContents) {
  TStripHolder holder;
  TFakeTab& strip = *holder.strip;
  PinPalette(strip);
  strip.SetTabs({"abc", "def"});
  strip.SetTabWidth(60);
  strip.SetHotTrack(true);
  // The event is sent directly, so the outcome does not hang on where the real pointer is. With a
  // width of 60 the tabs take 64 each, from 2 and from 66, and position 70 is in the second.
  QEnterEvent enter(QPointF(70, 5), QPointF(70, 5), QPointF(strip.mapToGlobal(QPoint(70, 5))));
  QApplication::sendEvent(&strip, &enter);
  ASSERT_EQ(strip.HotIndex(), 1);
  // Taken by value, because the strip is painted again below with owner drawing.
  const QImage hot = strip.PaintedImage();
  EXPECT_GT(test::CountColor(hot, QRect(66, 0, 64, 20), Rgb(kHot)), 0);
  // The hot colour replaces the ink altogether in this tab, while the other tab keeps it.
  EXPECT_EQ(test::CountColor(hot, QRect(66, 0, 64, 20), Rgb(kInk)), 0);
  EXPECT_GT(test::CountColor(hot, QRect(2, 0, 64, 20), Rgb(kInk)), 0);

  struct Drawn {
    int index;
    QRect rect;
    bool active;
  };
  std::vector<Drawn> drawn;
  // Records what the strip passes in and fills the rectangle with a colour found nowhere else in
  // the palette, so that the filled area can be counted.
  strip.OnDrawTab = [&](TCustomFakeTab&, TCanvas& canvas, int index, const QRect& rect, bool active) {
    drawn.push_back({index, rect, active});
    canvas.FillRect(rect, RGB(0, 255, 0));
  };
  strip.SetOwnerDraw(true);
  const QImage owned = strip.PaintedImage();
  // Two entries in all: one call per tab for the one picture, and none from switching owner
  // drawing on.
  ASSERT_EQ(drawn.size(), 2u);
  // The selected tab's contents stand 2 pixels higher, in its taller frame.
  EXPECT_EQ(drawn[0].rect, QRect(4, 2, 60, 14));
  EXPECT_TRUE(drawn[0].active);
  // The contents lie 2 pixels inside the tab, at 66 + 2 = 68, and are 60 long. Their depth is the
  // band's 20 less the 6 of kStripExtra.
  EXPECT_EQ(drawn[1].rect, QRect(68, 4, 60, 14));
  EXPECT_FALSE(drawn[1].active);
  // The second tab is still the hot one, yet no caption is drawn beneath or beside the owner's
  // fill.
  EXPECT_EQ(test::CountColor(owned, owned.rect(), Rgb(kHot)), 0);
  // Exactly both rectangles, 1680 pixels: nothing is painted over the owner's work afterwards, and
  // none of it is cut off.
  EXPECT_EQ(test::CountColor(owned, owned.rect(), qRgb(0, 255, 0)), 2 * 60 * 14);
}

TEST(FakeTabPaint, TheFocusFrameSurroundsTheSelectedTabsContents) {
  TStripHolder holder;
  TFakeTab& strip = *holder.strip;
  PinPalette(strip);
  strip.SetTabs({"", ""});
  // Taken before the strip has the focus. As the tabs have no captions, whatever differs later
  // comes from the focus alone.
  const QImage before = strip.PaintedImage();
  holder.host->activateWindow();
  strip.setFocus();
  // Activating a window may take effect only once events have been processed, so the test waits
  // instead of asking at once.
  ASSERT_TRUE(QTest::qWaitFor([&] { return strip.hasFocus(); }));
  const QImage focused = strip.PaintedImage();
  // The contents rectangle (4, 2)-(44, 16) grown by 1 along and moved down by 1 at the top.
  const QRegion changed = test::ChangedRegion(before, focused);
  EXPECT_FALSE(changed.isEmpty());
  // This spans columns 3 to 44 and rows 3 to 15. The next checks fix the left and right ends
  // exactly, while top and bottom are merely bounded.
  EXPECT_TRUE(QRect(3, 3, 42, 13).contains(changed.boundingRect()));
  EXPECT_EQ(changed.boundingRect().left(), 3);
  EXPECT_EQ(changed.boundingRect().right(), 44);
}

// The pixmap has the size given to the image list below, so the image needs no scaling and its
// bounds can be stated exactly.
QIcon SolidIcon(QColor color) {
  QPixmap pixmap(8, 8);
  pixmap.fill(color);
  return QIcon(pixmap);
}

TEST(FakeTabPaint, ImagesStandBeforeTheCaptionAlongTheStrip) {
  TImageList images;
  images.SetSize(8, 8);
  images.Add(SolidIcon(Qt::red));
  images.Add(SolidIcon(Qt::green));
  struct Row {
    TTabPosition side;
    const char* name;
    QRect first, second;  // where the two tabs' images stand; the first tab is selected
  };
  // An image stands 3 pixels in from the end of the contents where the caption begins, and is
  // centred across their 14 pixels. For the first tab on top that is x = 4 + 3 = 7 and y = 2 + (14
  // - 8) / 2 = 5. On the left strip text runs upwards, so counting starts at the bottom: 44 - 3 -
  // 8 = 33. The selected tab's image sits 2 pixels further out than its neighbour's.
  const Row rows[] = {
      {TTabPosition::Top, "top: before the caption, centred across", QRect(7, 5, 8, 8), QRect(51, 7, 8, 8)},
      {TTabPosition::Left, "left: at the bottom, centred across", QRect(5, 33, 8, 8), QRect(7, 77, 8, 8)},
      {TTabPosition::Right, "right: at the top, centred across", QRect(9, 7, 8, 8), QRect(7, 51, 8, 8)},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    TStripHolder holder(row.side);
    TFakeTab& strip = *holder.strip;
    PinPalette(strip);
    strip.SetImages(&images);
    strip.SetTabs({"", ""});
    const QImage& image = strip.PaintedImage();
    EXPECT_EQ(InkBounds(image, qRgb(255, 0, 0), image.rect()), row.first);
    EXPECT_EQ(InkBounds(image, qRgb(0, 255, 0), image.rect()), row.second);
  }
  // The owner picks each tab's image; it starts from the tab's own index.
  TStripHolder holder;
  TFakeTab& strip = *holder.strip;
  strip.SetImages(&images);
  strip.SetTabs({"", "", ""});
  std::vector<int> offered;
  // The image number is passed in and out. Swapping 0 and 1 must swap the colours, and 7 lies
  // beyond the two images in the list, so the third tab shows none; an image there would widen the
  // bounds found below.
  strip.OnGetImageIndex = [&](TCustomFakeTab&, int tab, int& image) {
    offered.push_back(image);
    image = tab == 0 ? 1 : (tab == 1 ? 0 : 7);
  };
  strip.SetColor(RGB(0, 0, 255));
  const QImage& swapped = strip.PaintedImage();
  // One question per tab, in tab order.
  EXPECT_EQ(offered, (std::vector<int>{0, 1, 2}));
  EXPECT_EQ(InkBounds(swapped, qRgb(0, 255, 0), swapped.rect()), QRect(7, 5, 8, 8));
  EXPECT_EQ(InkBounds(swapped, qRgb(255, 0, 0), swapped.rect()), QRect(51, 7, 8, 8));
}

TEST(FakeTabDrop, ADraggedTabIsRefusedOnItsOwnPlaceAndMarksWhereItWouldGo) {
  TStripHolder holder;
  TFakeTab& strip = *holder.strip;
  PinPalette(strip);
  strip.SetTabs({"", "", ""});
  // The picture without a mark, against which the later ones are compared.
  const QImage plain = strip.PaintedImage();
  struct Row {
    const char* name;
    int along;
    int expected;
  };
  // Tabs at 2, 46 and 90 (44 each); source tab 1.
  const Row rows[] = {
      {"first half of itself", 50, -1},
      {"second half of itself (just behind it)", 70, -1},
      {"first half of the next", 92, -1},
      {"second half of the next", 120, 3},
      {"first half of the one before", 10, 0},
      {"beyond the last", 150, 3},
  };
  strip.SetTabDrag(true);
  // The last row leaves the drop place at 3, and the picture taken after the loop depends on that.
  // A row added at the end would move the mark.
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    EXPECT_EQ(strip.TabDragOver(strip, 1, QPoint(row.along, 5), false), row.expected);
    EXPECT_EQ(strip.DropIndex(), row.expected);
  }
  // The mark: a bar 4 wide around the end of the last tab, inverted over the tab band.
  const QImage marked = strip.PaintedImage();
  EXPECT_TRUE(test::SamePixels(test::ChangedRegion(plain, marked), QRegion(132, 0, 4, 20)));
  // A repaint keeps it; leaving the strip takes it away.
  strip.SetTabColor(RGB(1, 2, 3));
  // The colour changes and changes back, so the strip has to draw anew and can still be compared
  // with the plain picture. As the mark is an inversion, applying it twice to the same pixels
  // would wipe it out.
  strip.SetTabColor(kFace);
  EXPECT_TRUE(test::SamePixels(test::ChangedRegion(plain, strip.PaintedImage()), QRegion(132, 0, 4, 20)));
  // Leaving still returns the place under the pointer, but DropIndex no longer holds it.
  EXPECT_EQ(strip.TabDragOver(strip, 1, QPoint(150, 5), true), 3);
  EXPECT_EQ(strip.DropIndex(), -1);
  EXPECT_EQ(strip.PaintedImage(), plain);

  // A tab of another strip may go anywhere, its place included; without tab drags nowhere.
  TFakeTab other;
  // Position 50 gave -1 for the strip's own tab 1. From another strip the same index is no reason
  // to refuse, and the mark lies around the start of tab 1, from 46 - 2 = 44.
  EXPECT_EQ(strip.TabDragOver(other, 1, QPoint(50, 5), false), 1);
  EXPECT_TRUE(test::SamePixels(test::ChangedRegion(plain, strip.PaintedImage()), QRegion(44, 0, 4, 20)));
  strip.SetTabDrag(false);
  EXPECT_EQ(strip.TabDragOver(other, 1, QPoint(50, 5), false), -1);
}

// The palette needs no pinning, as inverting changes a pixel whatever its colour. The bar is 4
// along, from 46 - 2 = 44, and covers the 20 pixels of the band, which starts at x = 2 beside the
// page side.
TEST(FakeTabDrop, TheMarkLiesAcrossASideStrip) {
  TStripHolder holder(TTabPosition::Right);
  TFakeTab& strip = *holder.strip;
  strip.SetTabs({"", ""});
  strip.SetTabDrag(true);
  const QImage plain = strip.PaintedImage();
  TFakeTab other;
  EXPECT_EQ(strip.TabDragOver(other, 0, test::StripPoint(strip, 50, 5), false), 1);
  EXPECT_TRUE(test::SamePixels(test::ChangedRegion(plain, strip.PaintedImage()), QRegion(2, 44, 20, 4)));
}

}  // namespace
}  // namespace qm
